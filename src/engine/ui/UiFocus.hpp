#pragma once

namespace engine {

class Button;

// Keyboard and gamepad use of the interface: Tab moves the focus to the next button that a click
// could reach (one covered by a dialog is skipped), Enter presses the focused one.
class UiFocus {
public:
    static Button* focused();
    static void setFocused(Button* b);
    // Handles this frame's Tab and Enter (called with the pointer handling, before the game's update).
    static void process();
    static void reset();
};

} // namespace engine
