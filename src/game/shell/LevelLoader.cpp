#include "game/shell/LevelLoader.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"
#include "game/shell/Constant.hpp"

namespace game {

void LevelLoader::awake() {
    int i = Constant::Selected_Level - 1;
    bool arena = Constant::isArena();
    bool stunt = Constant::isStunt();
    if (!arena && !stunt) return;
    if (i < 0 || i >= int(levelsArray.size())) {
        // A level that does not exist: go home instead of reading past the table.
        engine::logError("LevelLoader: level " + std::to_string(Constant::Selected_Level) + " does not exist (" +
                         std::to_string(levelsArray.size()) + " levels); returning to the menu");
        Constant::CurrentScene = Constant::HomeScreen;
        engine::SceneManager::loadScene(Constant::LoadingScreen);
        return;
    }
    auto& entry = levelsArray[size_t(i)];
    if (arena && entry.arenaTemplate)
        placed_ = scene().instantiate(entry.arenaTemplate, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    if (stunt && entry.stuntObject) {
        entry.stuntObject->setActive(true);
        placed_ = entry.stuntObject;
    }
}

} // namespace game
