// The arena scene: the level's arena under its sky, the chosen level's content, the player's truck under
// the chase camera, the level's opening cut scene where it has one, and the gameplay interface.
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "game/level/CutSceneHandler.hpp"
#include "game/level/build/ArenaLevelContent.hpp"
#include "game/level/data/ArenaLevelData.hpp"
#include "game/presentation/SoundManager.hpp"
#include "game/scenes/ArenaSet.hpp"
#include "game/scenes/GameScenes.hpp"
#include "game/scenes/GamePlayHudLayout.hpp"
#include "game/scenes/SceneMusic.hpp"
#include "game/scenes/GamePlayRig.hpp"
#include "game/scenes/OpeningCutScene.hpp"
#include "game/presentation/UiKit.hpp"
#include "game/shell/Constant.hpp"
#include "game/shell/LevelLoader.hpp"
#include "game/shell/LevelSession.hpp"

#include <algorithm>
#include <memory>
#include <optional>

namespace game {

namespace {

// The caption over the garage camera's picture during a wave intro.
engine::GameObject* waveCaption(engine::Scene& scene) {
    auto* canvas = ui::canvas(scene, "WaveIntro", 12);
    auto* band = ui::panel(canvas, "WaveCaption", {{0.5f, 1.0f}, {0, -150}, {420, 96}});
    auto* text = ui::label(band, "Caption", {{0.5f, 0.5f}, {0, 0}, {400, 90}}, "WAVE 2", 56, true);
    text->color = ui::palette::gold;
    band->setActive(false);
    return band;
}

// The sky the level's data asks for, of its arena's skies.
SkyMaterial levelSky(const ArenaSet::Skies& skies, ArenaLevelData::Sky sky) {
    switch (sky) {
    case ArenaLevelData::Sky::Day: return skies.day;
    case ArenaLevelData::Sky::Night: return skies.night;
    case ArenaLevelData::Sky::Arena: break;
    }
    return skies.own;
}
} // namespace

void buildGamePlayScene(engine::Scene& scene) {
    LevelSession& session = beginLevelSession(scene, LevelRequest::submitted());
    const int level = session.level();
    // The level's file is read here once; a level that cannot be read leaves the loader without content,
    // and the loader sends the player home.
    std::string unplayable;
    std::optional<ArenaLevelData> data;
    if (session.arena()) {
        data = ArenaLevelData::ofLevel(level, unplayable);
        if (data)
            for (const auto& p : data->problems()) engine::logError(p);
    }
    if (data) session.setArenaData(std::make_shared<const ArenaLevelData>(*data));
    // The level's own arena; a level that cannot be read still gets its episode's until the loader
    // sends the player home.
    const ArenaPlan* plan = data ? ArenaPlan::named(data->arena) : nullptr;
    if (!plan) plan = &ArenaPlan::ofEpisode((std::max(level, 1) - 1) / 10 + 1);
    auto skies = ArenaSet::skies(*plan);
    engine::RenderSettings::current() = *skies.own;
    SoundManager::createIn(scene);
    ArenaSet arena = ArenaSet::build(scene, *plan);
    auto rig = GamePlayRig::build(scene, ArenaLevelData::kPlayerSpawn, 0.0f, session.seat());

    GamePlayHudOptions options;
    options.levelTitle = "LEVEL " + std::to_string(level);
    options.music = arenaMusic(*plan);
    engine::GameObject* cutScene = nullptr;
    if (data) {
        options.opening = {data->objective, data->openingCutScene};
        options.scorePanels = data->scorePanels;
        options.story = data->story;
        if (data->openingCutScene) cutScene = buildOpeningCutScene(scene, *data);
    }

    auto* caption = waveCaption(scene);
    auto* loader = scene.createObject("LevelLoader")->addComponent<LevelLoader>();
    loader->session = &session;
    if (data)
        loader->chosen.arenaTemplate = ArenaLevelContent::prefab(*data, {arena.GarageCamera, arena.GarageDoorAnimation, cutScene, caption});
    else
        loader->chosen.unplayable = unplayable;

    auto hud = buildGamePlayHud(scene, session, options);
    hud.hud->Cutscene = cutScene;
    if (auto* film = cutScene ? cutScene->getComponent<CutSceneHandler>() : nullptr)
        hud.hud->levelStart.playOutCutScene = [film] {
            if (engine::alive(film)) film->PlayOut();
        };
    rig.connect(hud);
    rig.reportHealthTo(*hud.hud);
    connectFirstWave(*hud.hud, *loader);
    connectWaveCounter(*hud.waveCounter, session);
    // The level's sky goes on last, over the arena's own the set was built under.
    if (data) engine::RenderSettings::current() = *levelSky(skies, data->sky);
}

} // namespace game
