#pragma once
#include "engine/input/Input.hpp"

namespace engine {

class Button;

// Keys bound to buttons (Button::shortcuts): a key going down presses the topmost reachable button
// bound to it, going up clicks that same button, just as a pointer press and release over it would.
class UiShortcuts {
public:
    // The button a press of `key` would work now, if any.
    static Button* target(Key key);
    // Handles this frame's key edges (called with the pointer handling, before the game's update).
    static void process();
    static void reset();
};

} // namespace engine
