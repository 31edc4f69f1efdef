#include "game/shell/LevelLoader.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"
#include "game/shell/Constant.hpp"

#include <string>

namespace game {

void LevelLoader::awake() {
    int i = Constant::Selected_Level - 1;
    bool arena = Constant::isArena();
    bool stunt = Constant::isStunt();
    if (!arena && !stunt) return;
    auto goHome = [](const std::string& why) {
        engine::logError("LevelLoader: level " + std::to_string(Constant::Selected_Level) + " " + why + "; returning to the menu");
        Constant::CurrentScene = Constant::HomeScreen;
        engine::SceneManager::loadScene(Constant::LoadingScreen);
    };
    // A level that does not exist, or whose content could not be built, is not played: its truck would
    // stand over nothing, with no finish and no fall volume.
    if (i < 0 || i >= int(levelsArray.size())) return goHome("does not exist (" + std::to_string(levelsArray.size()) + " levels)");
    auto& entry = levelsArray[size_t(i)];
    if ((arena && !entry.arenaTemplate) || (stunt && !entry.stuntObject)) return goHome("has no content (its data could not be read)");
    if (arena && entry.arenaTemplate)
        placed_ = scene().instantiate(entry.arenaTemplate, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    if (stunt && entry.stuntObject) {
        entry.stuntObject->setActive(true);
        placed_ = entry.stuntObject;
    }
}

} // namespace game
