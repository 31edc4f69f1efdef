#pragma once

namespace engine {
class Scene;
}

namespace game {

// The scenes' names in build order (--scene takes them; --help and the man page list them).
inline constexpr const char* kSceneNames[] = {"Intro", "Splash", "MainMenu", "Loading", "GamePlay", "GamePlayStunt",
                                             "GamePlayFree", "GamePlayTwo"};

// Registers every scene of the game under its name and build position, and the game's own pictures
// they draw with.
void registerGameScenes();

// One builder per scene (each in its own file).
void buildIntroScene(engine::Scene& scene);
void buildSplashScene(engine::Scene& scene);
void buildMainMenuScene(engine::Scene& scene);
void buildLoadingScene(engine::Scene& scene);
void buildGamePlayScene(engine::Scene& scene);
void buildGamePlayStuntScene(engine::Scene& scene);
void buildGamePlayFreeScene(engine::Scene& scene);
void buildGamePlayTwoScene(engine::Scene& scene);

} // namespace game
