#pragma once
#include "engine/input/InputBindings.hpp"

#include <string>
#include <vector>

namespace game {

// The controls: one table of what the player does with the keys and gamepad buttons and axes that do
// it, as the game ships them. The window's bindings (through the player's changes, KeyBindings), the
// settings panel's key list and the README's controls table all come from it.
struct KeyList {
    struct Control {
        std::string id;  // what the player's changed keys are saved under
        std::string action;
        std::vector<engine::InputBinding> bindings;
        // How many keys a key list saved before player 2 had keys of their own (0: as many as now):
        // those saves still read, player 2's keys the table's.
        size_t keysSavedAlone = 0;
    };
    // A control as the player reads it: what it does, the keys player 1 and player 2 press for it
    // (a key of nobody's, as Escape, on both) and its gamepad buttons.
    struct Row {
        std::string action, player1, player2, gamepad;
    };

    static const std::vector<Control>& controls();
    static const std::vector<Row>& rows();
    // Each control's keys the player may change (changeable()), in the table's order.
    using Keys = std::vector<std::vector<std::string>>;
    static Keys defaultKeys();
    // Every control's bindings, in the table's order, with `keys` in the changeable keys' places.
    static std::vector<engine::InputBinding> bindings();
    static std::vector<engine::InputBinding> bindings(const Keys& keys);
    // How a key or button reads in the key list ("Left arrow", "d-pad up"); empty for one kept off
    // it (the phone's back key, the keypad's Enter).
    static std::string shownName(const std::string& name);
    // A keyboard key the key list shows, which the player may put on another key.
    static bool changeable(const engine::InputBinding& b);
    // The seat a changeable key drives for: KeyBindings::keys(control)[slot]'s (kNoSeat for a key of nobody's).
    static int seatOf(size_t control, size_t slot);
    // The README's controls table: a header and one line a row.
    static std::string markdownTable();
};

} // namespace game
