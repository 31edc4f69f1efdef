#include "game/shell/GameState.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/prefs/Prefs.hpp"
#include "game/shell/Constant.hpp"

#include <algorithm>

namespace game {
namespace {
// A counter from a damaged or edited save is held to what the game can mean: 1 (only the first level
// open) to one past the last level (all of them won). Written back, so every reader sees the same.
void holdInRange(const std::string& key, int last) {
    using engine::Prefs;
    int saved = Prefs::getInt(key, 0);
    if (saved == 0) return; // absent: the repair below writes 1
    int held = std::clamp(saved, 1, last + 1);
    if (held == saved) return;
    engine::logError("saved settings: " + key + " " + std::to_string(saved) + " is out of 1.." + std::to_string(last + 1) +
                     "; using " + std::to_string(held));
    Prefs::setInt(key, held);
}
} // namespace

void GameState::awake() {
    using engine::Prefs;
    Prefs::Transaction firstRun;
    holdInRange(Constant::level, Constant::kArenaLevels);
    holdInRange(Constant::stuntLevel, Constant::kStuntLevels);
    if (Prefs::getInt(Constant::stuntLevel, 0) == 0) Prefs::setInt(Constant::stuntLevel, 1);
    if (Prefs::getInt(Constant::level, 0) == 0) Prefs::setInt(Constant::level, 1);
}

void GameState::onEnable() { engine::SceneManager::dontDestroyOnLoad(&gameObject()); }

} // namespace game
