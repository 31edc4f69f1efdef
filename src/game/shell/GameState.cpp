#include "game/shell/GameState.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/prefs/Prefs.hpp"
#include "game/shell/Constant.hpp"

namespace game {

void GameState::awake() {
    using engine::Prefs;
    Prefs::Transaction firstRun;
    Constant::currentLevel = Prefs::getInt(Constant::level, 0);
    Constant::currentStuntLevel = Prefs::getInt(Constant::stuntLevel, 0);
    if (Constant::currentStuntLevel == 0) {
        Prefs::setInt(Constant::stuntLevel, 1);
        Constant::currentStuntLevel = Prefs::getInt(Constant::stuntLevel, 0);
    }
    if (Constant::currentLevel == 0) {
        Prefs::setInt(Constant::level, 1);
        Constant::currentLevel = Prefs::getInt(Constant::level, 0);
    }
    Constant::NumberOfLeveUnlock = Prefs::getInt(Constant::level, 0) % 10;
}

void GameState::onEnable() { engine::SceneManager::dontDestroyOnLoad(&gameObject()); }

} // namespace game
