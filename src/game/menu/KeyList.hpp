#pragma once
#include "engine/input/InputBindings.hpp"

#include <string>
#include <vector>

namespace game {

// The controls: one table of what the player does with the keys and gamepad buttons and axes that do
// it. The window's bindings, the settings panel's key list and the README's controls table all come
// from it.
struct KeyList {
    struct Control {
        std::string action;
        std::vector<engine::InputBinding> bindings;
    };
    // A control as the player reads it: what it does, its keys and its gamepad buttons.
    struct Row {
        std::string action, keyboard, gamepad;
    };

    static const std::vector<Control>& controls();
    static const std::vector<Row>& rows();
    // Every control's bindings, in the table's order.
    static std::vector<engine::InputBinding> bindings();
    // Hands the bindings to the window.
    static void install();
    // The README's controls table: a header and one line a row.
    static std::string markdownTable();
};

} // namespace game
