#include "game/scenes/GameScenes.hpp"

#include "engine/core/SceneManager.hpp"
#include "game/menu/KeyBindings.hpp"
#include "game/presentation/GamePictures.hpp"

#include <iterator>

namespace game {

void registerGameScenes() {
    using engine::SceneManager;
    // The scenes draw with the game's own pictures; the window reads the keys by the game's controls.
    GamePictures::addToLibrary();
    KeyBindings::install();
    void (*const builders[])(engine::Scene&) = {buildIntroScene,    buildSplashScene,        buildMainMenuScene,
                                                 buildLoadingScene,  buildGamePlayScene,      buildGamePlayStuntScene,
                                                 buildGamePlayFreeScene, buildGamePlayTwoScene};
    static_assert(std::size(builders) == std::size(kSceneNames));
    for (int i = 0; i < int(std::size(builders)); ++i) SceneManager::registerScene(kSceneNames[i], i, builders[i]);
}

} // namespace game
