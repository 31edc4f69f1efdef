#include "engine/audio/AudioSource.hpp"
#include "engine/core/SceneManager.hpp"
#include "game/scenes/GameScenes.hpp"
#include "game/scenes/SceneMusic.hpp"
#include "game/scenes/ServicesObjects.hpp"
#include "game/presentation/UiKit.hpp"
#include "game/shell/GameState.hpp"
#include "game/shell/Loading.hpp"
#include "game/shell/QualityHandler.hpp"
#include "game/presentation/SaveNotice.hpp"
#include "game/presentation/SoundBank.hpp"
#include "game/shell/Constant.hpp"
#include "game/shell/Splash.hpp"
#include "game/shell/SplashVideo.hpp"

namespace game {

void buildIntroScene(engine::Scene& scene) {
    scene.createObject("SplashVideo")->addComponent<SplashVideo>();
    auto* state = scene.createObject("GameState");
    state->addComponent<GameState>();
    scene.createObject("QualityHandler")->addComponent<QualityHandler>();
    SaveNotice::build(scene);
}

void buildSplashScene(engine::Scene& scene) {
    auto* c = ui::canvas(scene, "SplashCanvas");
    ui::image(c, "Background", {{0.5f, 0.5f}, {0, 0}, {1280, 720}}, engine::Color::rgb(24, 26, 32));
    ui::label(c, "Logo", {{0.5f, 0.55f}, {0, 0}, {900, 140}}, "BRAKESTORM", 84, true);
    ui::label(c, "Tagline", {{0.5f, 0.4f}, {0, 0}, {900, 60}}, "Big wheels. Bigger wrecks.", 30);
    buildServicesObjects(scene);
    scene.createObject("Splash")->addComponent<Splash>();
    // The menu's music is made while the splash shows, so it starts with the menu.
    engine::AudioSystem::prepare(SoundBank::clip(sceneMusic(Constant::HomeScreen)));
}

void buildLoadingScene(engine::Scene& scene) {
    auto* c = ui::canvas(scene, "LoadingCanvas");
    ui::image(c, "Background", {{0.5f, 0.5f}, {0, 0}, {1280, 720}}, engine::Color::rgb(24, 26, 32));
    ui::label(c, "Title", {{0.5f, 0.55f}, {0, 0}, {800, 80}}, "LOADING", 48, true);
    auto* fill = ui::bar(c, "LoadingBar", {{0.5f, 0.35f}, {0, 0}, {720, 34}}, ui::palette::primary);
    fill->fillAmount = 0.0f;
    // The next scene's music is made while this one shows.
    if (auto music = sceneMusic(Loading::nextScene()); !music.empty()) engine::AudioSystem::prepare(SoundBank::clip(music));
    auto* loading = scene.createObject("Loading")->addComponent<Loading>();
    loading->LoadingFiller = fill;
}

} // namespace game
