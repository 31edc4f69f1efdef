#pragma once

namespace engine {

class Button;

// Keyboard and gamepad use of the interface: Tab moves the focus to the next button that a click
// could reach (one covered by a dialog is skipped), the arrows and the stick move it to the nearest
// button that way, Enter presses the focused one.
class UiFocus {
public:
    static Button* focused();
    static void setFocused(Button* b);
    // Whether a click at the centre of the button would reach it.
    static bool reachable(Button* b);
    // Handles this frame's Tab, arrows, stick and Enter (called with the pointer handling, before the
    // game's update).
    static void process();
    static void reset();
};

} // namespace engine
