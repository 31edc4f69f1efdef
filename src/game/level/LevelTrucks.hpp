#pragma once
#include "engine/core/Prefab.hpp"

namespace engine {
class Scene;
}

namespace game {

// The trucks of the gameplay scenes: the vehicle layer's templates with what level play adds, a flat
// shadow under each truck and, on the player's, the radar.
class LevelTrucks {
public:
    static constexpr int kPlayerTrucks = 5;
    // Opponents pull hard off the line: a ram from a short run-up still lands at speed.
    static constexpr float kOpponentEngineForce = 12000.0f;

    static engine::Prefab player(int index);
    static engine::Prefab opponent(int look, float startingHealth);

    // The level starts: every truck of the scene, those of later waves included, accepts control.
    static void giveControl(engine::Scene& scene);
};

} // namespace game
