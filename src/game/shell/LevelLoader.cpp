#include "game/shell/LevelLoader.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"
#include "game/shell/Constant.hpp"

#include <string>

namespace game {

void LevelLoader::awake() {
    bool arena = Constant::isArena();
    bool stunt = Constant::isStunt();
    if (!arena && !stunt) return;
    if ((arena && !chosen.arenaTemplate) || (stunt && !chosen.stuntObject)) {
        const std::string why = chosen.unplayable.empty() ? "has no content" : chosen.unplayable;
        engine::logError("LevelLoader: level " + std::to_string(Constant::Selected_Level) + " " + why + "; returning to the menu");
        Constant::CurrentScene = Constant::HomeScreen;
        engine::SceneManager::loadScene(Constant::LoadingScreen);
        return;
    }
    if (arena) placed_ = scene().instantiate(chosen.arenaTemplate, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    if (stunt) {
        chosen.stuntObject->setActive(true);
        placed_ = chosen.stuntObject;
    }
}

} // namespace game
