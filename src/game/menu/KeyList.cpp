/*
 * Holds the table of controls shown to the player. It is display text only: changing a row here
 * does not rebind a key.
 */
#include "game/menu/KeyList.hpp"

namespace game {

const std::vector<KeyList::Row>& KeyList::rows() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // returned reference.
    static const std::vector<Row> list{
        {"Steer", "Left/Right arrows or A/D", "left stick, d-pad"},
        {"Gas / brake and reverse", "Up/Down arrows or W/S", "right / left trigger"},
        {"Handbrake", "Space", "X"},
        {"Pause, and resume", "P", "Start"},
        {"Rear-view mirror", "C", "Y"},
        {"Repair", "R", "left shoulder"},
        {"Back in the menus (close the dialog or a full-screen test advert, leave the screen)", "Escape", "B"},
        {"Back key in a level (the second press closes the pause dialog)", "Escape", "B"},
        {"Move the focus between buttons", "arrows, Tab", "left stick, d-pad, right shoulder"},
        {"Press the focused button", "Enter", "A"},
        {"Full screen", "F11", "—"},
    };
    return list;
}

} // namespace game
