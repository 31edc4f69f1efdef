#pragma once

namespace engine {

class Button;

// Keyboard and gamepad use of the interface. Tab moves the focus to the next button that a click could
// reach (one covered by a dialog or off the screen is skipped, so a dialog keeps the focus inside
// itself), the arrows and the stick move it to the nearest button that way, Enter presses the focused
// one; left and right step a focused slider (Button::onStep) instead.
// A button marked Button::focusFirst takes the focus when it comes into reach (its screen or dialog
// opened), keeping where the focus was; when the focused button goes away (its dialog closed, its
// screen left), the focus goes back to the latest button it was on that can be reached again.
class UiFocus {
public:
    static Button* focused();
    static void setFocused(Button* b);
    // Whether a click at the centre of the button would reach it, were that on the screen (a shortcut
    // key works a button still sliding in); the focus goes only to buttons whose centre is on it.
    static bool reachable(Button* b);
    // Handles this frame's Tab, arrows, stick and Enter (called with the pointer handling, before the
    // game's update).
    static void process();
    static void reset();
};

} // namespace engine
