// The arena scene: the arena set, the chosen level's content, the player's truck under the chase
// camera, the opening cut scene of level 1 and the gameplay interface.
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/Camera.hpp"
#include "game/level/ArenaLevelContent.hpp"
#include "game/level/ArenaLevelData.hpp"
#include "game/level/LevelTrucks.hpp"
#include "game/level/PlayerSpawner.hpp"
#include "game/presentation/SoundManager.hpp"
#include "game/scenes/ArenaSet.hpp"
#include "game/scenes/GameScenes.hpp"
#include "game/scenes/GamePlayHudLayout.hpp"
#include "game/scenes/OpeningCutScene.hpp"
#include "game/shell/Constant.hpp"
#include "game/shell/LevelLoader.hpp"
#include "vehicle/ChaseCamera.hpp"

namespace game {

namespace {
constexpr int kArenaLevels = 30;

vehicle::ChaseCamera* mainCamera(engine::Scene& scene, glm::vec3 behind) {
    auto* cam = scene.createObject("MainCamera");
    cam->tag = "MainCamera";
    cam->transform.localPosition = behind + glm::vec3(0, 4.0f, -9.0f);
    cam->addComponent<engine::Camera>()->farClip = 600.0f;
    return cam->addComponent<vehicle::ChaseCamera>();
}

void playerSpawner(engine::Scene& scene, vehicle::ChaseCamera* chase, glm::vec3 at, float yaw) {
    auto* spawner = scene.createObject("PlayerSpawner")->addComponent<PlayerSpawner>();
    for (int i = 0; i < LevelTrucks::kPlayerTrucks; ++i) {
        spawner->_player_cars.push_back(LevelTrucks::player(i));
        spawner->_spawnPos.push_back({at, engine::quatFromEuler({0.0f, yaw, 0.0f})});
    }
    spawner->ChaseCamera = chase;
}
} // namespace

void buildGamePlayScene(engine::Scene& scene) {
    // The scene's own sky: dusk, kept by the last episode's levels.
    engine::RenderSettings::current() = *ArenaSet::duskSky();
    SoundManager::createIn(scene);
    ArenaSet arena = ArenaSet::build(scene);
    auto* chase = mainCamera(scene, ArenaLevelData::kPlayerSpawn);

    const int level = Constant::Selected_Level;
    std::string story;
    engine::GameObject* cutScene = nullptr;
    if (Constant::isArena() && level >= 1 && level <= kArenaLevels) {
        std::string error;
        if (auto data = ArenaLevelData::load(ArenaLevelData::pathOf(level), error)) {
            story = data->story;
            if (level == 1) cutScene = buildOpeningCutScene(scene, *data);
        } else {
            engine::logError(error);
        }
    }

    auto* loader = scene.createObject("LevelLoader")->addComponent<LevelLoader>();
    for (int i = 1; i <= kArenaLevels; ++i)
        loader->levelsArray.push_back({ArenaLevelContent::prefab(i, {arena.GarageCamera, arena.GarageDoorAnimation, cutScene}), nullptr});
    playerSpawner(scene, chase, ArenaLevelData::kPlayerSpawn, 0.0f);

    auto* hud = buildGamePlayHud(scene, {ArenaSet::daySky(), ArenaSet::nightSky(), story, "LEVEL " + std::to_string(level)});
    hud->Cutscene = cutScene;
}

} // namespace game
