#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Prefab.hpp"
#include "game/shell/LevelRequest.hpp"
#include "game/vehicles/HealthScript.hpp"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <vector>

namespace engine {
class Wiring;
}

namespace vehicle {
class ChaseCamera;
class Dashboard;
class DrivingButtons;
} // namespace vehicle

namespace game {

// Puts the seat's truck into the gameplay scene when the scene is created, so it exists before any
// component starts, seats the seat's driver in its cab as `Driver<N>`, and hands it to the chase camera.
class PlayerSpawner : public engine::Component {
public:
    struct SpawnPoint {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };

    std::vector<engine::Prefab> _player_cars;
    std::vector<SpawnPoint> _spawnPos;
    // The truck and driver of the player, from the level's request.
    PlayerSeat seat;
    vehicle::ChaseCamera* ChaseCamera = nullptr;
    // The scene's driving controls and speed read-out, handed to the spawned truck (they may be hidden
    // when it starts, behind the stunt countdown).
    vehicle::DrivingButtons* drivingButtons = nullptr;
    vehicle::Dashboard* dashboard = nullptr;
    // Handed to the spawned truck's health, where the scene's interface follows it.
    HealthScript::Reports playerHealth;

    void SpawnPlayer(int SelectedCar);
    engine::GameObject* spawned() const { return spawned_; }
    // Seats driver `driver` in the cab of `truck` as `Driver<N>` (driver 0 for one there is none of).
    static void seatDriver(engine::GameObject& truck, int driver);

    void awake() override;

    void requiredReferences(engine::Wiring& wiring) const override;

private:
    engine::GameObject* spawned_ = nullptr;
};

} // namespace game
