#include "game/shell/LevelLoader.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"
#include "game/shell/Constant.hpp"
#include "game/shell/Loading.hpp"
#include "game/shell/LevelSession.hpp"

#include <string>

namespace game {

void LevelLoader::awake() {
    const LevelSession* level = engine::alive(session) ? session : LevelSession::of(scene());
    const bool arena = level && level->arena();
    const bool stunt = level && level->stunt();
    if (!arena && !stunt) return;
    if ((arena && !chosen.arenaTemplate) || (stunt && !chosen.stuntObject)) {
        const std::string why = chosen.unplayable.empty() ? "has no content" : chosen.unplayable;
        engine::logError("LevelLoader: level " + std::to_string(level->level()) + " " + why + "; returning to the menu");
        Loading::open(Constant::HomeScreen);
        return;
    }
    if (arena) placed_ = scene().instantiate(chosen.arenaTemplate, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    if (stunt) {
        chosen.stuntObject->setActive(true);
        placed_ = chosen.stuntObject;
    }
}

} // namespace game
