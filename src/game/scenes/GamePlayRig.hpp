#pragma once
#include <glm/glm.hpp>

namespace engine {
class Scene;
}

namespace vehicle {
class ChaseCamera;
}

namespace game {

class GamePlayHud;
class PlayerSpawner;
struct PlayerSeat;
struct GamePlayHudParts;

// What every gameplay scene has around the player: the main chase camera (tag "MainCamera") and the
// spawner with one template and spawn point per truck.
struct GamePlayRig {
    vehicle::ChaseCamera* chase = nullptr;
    PlayerSpawner* spawner = nullptr;

    // The spawner puts `seat`'s truck and driver at `spawn`.
    static GamePlayRig build(engine::Scene& scene, glm::vec3 spawn, float yaw, const PlayerSeat& seat);
    // Hands the interface's driving controls and speed read-out to the truck the spawner creates.
    void connect(const GamePlayHudParts& hud) const;
    // The arena's HUD also follows the player's health: the bar, the revive offer, the failed dialog.
    void reportHealthTo(GamePlayHud& hud) const;
};

} // namespace game
