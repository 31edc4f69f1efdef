#include "game/scenes/GamePlayRig.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/Camera.hpp"
#include "game/level/LevelTrucks.hpp"
#include "game/level/PlayerSpawner.hpp"
#include "game/scenes/GamePlayHudLayout.hpp"
#include "vehicle/ChaseCamera.hpp"

namespace game {

GamePlayRig GamePlayRig::build(engine::Scene& scene, glm::vec3 spawn, float yaw, const PlayerSeat& seat) {
    GamePlayRig rig;
    auto* cam = scene.createObject("MainCamera");
    cam->tag = "MainCamera";
    glm::quat facing = engine::quatFromEuler({0.0f, yaw, 0.0f});
    cam->transform.localPosition = spawn + facing * glm::vec3(0, 4.0f, -9.0f);
    cam->transform.localRotation = facing;
    cam->addComponent<engine::Camera>()->farClip = 600.0f;
    rig.chase = cam->addComponent<vehicle::ChaseCamera>();

    rig.spawner = scene.createObject("PlayerSpawner")->addComponent<PlayerSpawner>();
    for (int i = 0; i < LevelTrucks::kPlayerTrucks; ++i) {
        rig.spawner->_player_cars.push_back(LevelTrucks::player(i));
        rig.spawner->_spawnPos.push_back({spawn, facing});
    }
    rig.spawner->ChaseCamera = rig.chase;
    rig.spawner->seat = seat;
    return rig;
}

void GamePlayRig::connect(const GamePlayHudParts& hud) const {
    spawner->drivingButtons = hud.drivingButtons;
    spawner->dashboard = hud.dashboard;
}

void GamePlayRig::reportHealthTo(GamePlayHud& hud) const { spawner->playerHealth = healthReportsTo(hud); }

} // namespace game
