#pragma once
#include "engine/prefs/Prefs.hpp"
#include "game/menu/bonus/Constants.hpp"
#include "game/shell/Constant.hpp"

namespace game::testing {

// The save of a player who has been here before: the privacy notice answered, the welcome bonus taken
// and the daily bonus not due, so nothing opens over the menu by itself.
inline void saveAReturningPlayer() {
    engine::Prefs::setInt("ConsentAccepted", 1);
    engine::Prefs::setInt(Constant::WelcomeBonus, 1);
    Constants::SetDailyBonusDontShowAgain(0);
}

} // namespace game::testing
