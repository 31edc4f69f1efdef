#pragma once
#include "engine/input/Input.hpp"

#include <string>
#include <vector>

namespace engine {

// What a gamepad axis does: steer, gas, brake, or move the focus (the stick pushed well over).
enum class PadAxis { Steer, Gas, Brake, FocusX, FocusY };

// One control put on one key, button or axis, by the name the window system gives it (a keyboard
// key's name such as "Escape" or "Left", a gamepad button's or axis's such as "b", "leftstick" or
// "righttrigger").
struct InputBinding {
    enum class Source { Keyboard, PadButton, PadAxis };
    Source source = Source::Keyboard;
    std::string name;
    Key key = Key::Count;           // for a keyboard key or a pad button
    PadAxis axis = PadAxis::Steer;  // for a pad axis
    // The player a keyboard key drives for (kNoSeat: nobody's, as Escape); a pad's buttons and axes
    // drive for the seat the pad sits at.
    int seat = kNoSeat;
};

// The bindings the window turns its events with, handed over by the game from its table of controls.
class InputBindings {
public:
    static void set(std::vector<InputBinding> bindings);
    static const std::vector<InputBinding>& all();
    // Goes up with every set(), so a reader can tell that its copy is stale.
    static int version();
};

} // namespace engine
