#pragma once
#include <string>
#include <vector>

namespace game {

// The controls as the player reads them: what a key does, on the keyboard and on a gamepad. The
// settings panel's key list shows these rows and the README's controls table says the same.
struct KeyList {
    struct Row {
        std::string action, keyboard, gamepad;
    };
    static const std::vector<Row>& rows();
};

} // namespace game
