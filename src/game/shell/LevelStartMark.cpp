#include "game/shell/LevelStartMark.hpp"

#include "engine/prefs/Prefs.hpp"
#include "game/shell/Constant.hpp"

namespace game {

void LevelStartMark::set() { engine::Prefs::setInt(Constant::LevelStarted, 1); }

bool LevelStartMark::take() {
    if (engine::Prefs::getInt(Constant::LevelStarted) != 1) return false;
    engine::Prefs::setInt(Constant::LevelStarted, 0);
    return true;
}

} // namespace game
