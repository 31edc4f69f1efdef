#include "game/scenes/SceneMusic.hpp"

#include "game/level/data/ArenaLevelData.hpp"
#include "game/level/data/ArenaPlan.hpp"
#include "game/shell/Constant.hpp"
#include "game/shell/LevelRequest.hpp"

#include <algorithm>

namespace game {

std::string arenaMusic(const ArenaPlan& plan) {
    if (plan.name == "SteelYard" || plan.name == "IronPit") return "gamePlayMusic" + plan.name;
    return "gamePlayMusic";
}

std::string sceneMusic(const std::string& sceneName) {
    if (sceneName == Constant::HomeScreen) return "menuMusic";
    if (const LevelRequest& next = LevelRequest::submitted(); sceneName == Constant::GameplayScreen && next.mode == PlayMode::Arena) {
        // The loading screen prepares the arena's music while the level's scene is built.
        const int level = next.level;
        std::string error;
        auto data = ArenaLevelData::ofLevel(level, error);
        const ArenaPlan* plan = data ? ArenaPlan::named(data->arena) : nullptr;
        return arenaMusic(plan ? *plan : ArenaPlan::ofEpisode((std::max(level, 1) - 1) / 10 + 1));
    }
    if (sceneName.rfind("GamePlay", 0) == 0) return "gamePlayMusic";
    return "";
}

} // namespace game
