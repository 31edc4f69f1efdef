#pragma once
#include "game/level/data/ArenaPlan.hpp"
#include "game/hud/GamePlayHud.hpp"

namespace engine {
class Component;
class GameObject;
class Scene;
} // namespace engine

namespace game {

class GarageDoor;

// An arena built from its plan: floor (with its pit), walls along the outline, the obstacles, stands
// with their crowd, floodlights, the arena's own dressing, and the garage with its roller door and
// intro camera in the middle of the north wall.
struct ArenaSet {
    engine::GameObject* root = nullptr;
    engine::GameObject* GarageCamera = nullptr;
    GarageDoor* GarageDoorAnimation = nullptr;

    static ArenaSet build(engine::Scene& scene, const ArenaPlan& plan);

    // Each arena's day and night skies (the HUD's, by level) and its own, kept where the HUD sets none.
    struct Skies {
        SkyMaterial day, night, own;
    };
    static Skies skies(const ArenaPlan& plan);
};

} // namespace game
