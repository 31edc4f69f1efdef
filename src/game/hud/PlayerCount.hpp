#pragma once
#include "engine/core/Component.hpp"

namespace game {

// How many play in the scene that holds it, told to the input while it lives: with two, each seat
// reads only its own keys and gamepad; once it goes, one player has every key again.
class PlayerCount : public engine::Component {
public:
    int players = 2;

    void onEnable() override;
    void onDestroy() override;
};

} // namespace game
