// The arena scene: the level's arena, the chosen level's content, the player's truck under the chase
// camera, the opening cut scene of level 1 and the gameplay interface.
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

#include <algorithm>
#include <optional>

namespace game {

namespace {
constexpr int kArenaLevels = Constant::kArenaLevels;

// The caption over the garage camera's picture during a wave intro.
engine::GameObject* waveCaption(engine::Scene& scene) {
    auto* canvas = ui::canvas(scene, "WaveIntro", 12);
    auto* band = ui::panel(canvas, "WaveCaption", {{0.5f, 1.0f}, {0, -150}, {420, 96}});
    auto* text = ui::label(band, "Caption", {{0.5f, 0.5f}, {0, 0}, {400, 90}}, "WAVE 2", 56, true);
    text->color = ui::palette::gold;
    band->setActive(false);
    return band;
}
} // namespace

void buildGamePlayScene(engine::Scene& scene) {
    const int level = Constant::Selected_Level;
    std::optional<ArenaLevelData> data;
    if (Constant::isArena() && level >= 1 && level <= kArenaLevels) {
        std::string error;
        data = ArenaLevelData::load(ArenaLevelData::pathOf(level), error);
        if (!data) engine::logError(error);
    }
    // The level's own arena; a level that cannot be read still gets its episode's until the loader
    // sends the player home.
    const ArenaPlan* plan = data ? ArenaPlan::named(data->arena) : nullptr;
    if (!plan) plan = &ArenaPlan::ofEpisode((std::clamp(level, 1, kArenaLevels) - 1) / 10 + 1);
    auto skies = ArenaSet::skies(*plan);
    engine::RenderSettings::current() = *skies.own;
    SoundManager::createIn(scene);
    ArenaSet arena = ArenaSet::build(scene, *plan);
    auto rig = GamePlayRig::build(scene, ArenaLevelData::kPlayerSpawn, 0.0f);

    std::string story;
    engine::GameObject* cutScene = nullptr;
    if (data) {
        story = data->story;
        if (level == 1) cutScene = buildOpeningCutScene(scene, *data);
    }

    auto* caption = waveCaption(scene);
    auto* loader = scene.createObject("LevelLoader")->addComponent<LevelLoader>();
    for (int i = 1; i <= kArenaLevels; ++i)
        loader->levelsArray.push_back(
            {ArenaLevelContent::prefab(i, {arena.GarageCamera, arena.GarageDoorAnimation, cutScene, caption}), nullptr});

    auto hud = buildGamePlayHud(scene, {skies.day, skies.night, story, "LEVEL " + std::to_string(level), arenaMusic(*plan)});
    hud.hud->Cutscene = cutScene;
    if (auto* film = cutScene ? cutScene->getComponent<CutSceneHandler>() : nullptr)
        hud.hud->levelStart.playOutCutScene = [film] {
            if (engine::alive(film)) film->PlayOut();
        };
    rig.connect(hud);
    rig.reportHealthTo(*hud.hud);
    connectFirstWave(*hud.hud, *loader);
    connectWaveCounter(*hud.waveCounter, *loader);
}

} // namespace game
