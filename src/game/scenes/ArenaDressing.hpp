#pragma once
#include "game/level/data/ArenaPlan.hpp"

namespace engine {
class GameObject;
class Scene;
} // namespace engine

namespace game {

// What stands round an arena beyond its walls and gives it its character: the yard's container stacks
// and crane, the pit's scrap heaps and fire baskets. Nothing here is solid or on the floor plan.
struct ArenaDressing {
    static void dress(engine::Scene& scene, engine::GameObject& root, const ArenaPlan& plan);
};

} // namespace game
