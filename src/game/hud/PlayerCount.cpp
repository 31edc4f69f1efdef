#include "game/hud/PlayerCount.hpp"

#include "engine/input/Input.hpp"

namespace game {

void PlayerCount::onEnable() { engine::Input::setPlayers(players); }

void PlayerCount::onDestroy() { engine::Input::setPlayers(1); }

} // namespace game
