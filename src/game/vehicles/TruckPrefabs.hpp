#pragma once
#include "engine/core/Prefab.hpp"

namespace game {

// Templates of the game's trucks with every game component wired: the package's truck model and
// controller, plus health, dents, and for opponents the ramming rule. Each copy owns its meshes.
class TruckPrefabs {
public:
    static constexpr float kPlayerHealth = 1000.0f;
    static constexpr float kOpponentHealth = 300.0f;

    // Player truck `index` (0..4), tag "Player".
    static engine::Prefab player(int index, float startingHealth = kPlayerHealth);
    // Opponent in look `look` (any integer, wraps), tag "Enemy".
    static engine::Prefab opponent(int look, float startingHealth = kOpponentHealth);
    // A model without physics for garages and cut scenes.
    static engine::Prefab showcase(int index);
};

} // namespace game
