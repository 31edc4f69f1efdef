#include "game/scenes/GameScenes.hpp"

#include "engine/core/SceneManager.hpp"
#include "game/menu/KeyList.hpp"
#include "game/presentation/GamePictures.hpp"

namespace game {

void registerGameScenes() {
    using engine::SceneManager;
    // The scenes draw with the game's own pictures; the window reads the keys by the game's controls.
    GamePictures::addToLibrary();
    KeyList::install();
    SceneManager::registerScene("Intro", 0, buildIntroScene);
    SceneManager::registerScene("Splash", 1, buildSplashScene);
    SceneManager::registerScene("MainMenu", 2, buildMainMenuScene);
    SceneManager::registerScene("Loading", 3, buildLoadingScene);
    SceneManager::registerScene("GamePlay", 4, buildGamePlayScene);
    SceneManager::registerScene("GamePlayStunt", 5, buildGamePlayStuntScene);
    SceneManager::registerScene("GamePlayFree", 6, buildGamePlayFreeScene);
}

} // namespace game
