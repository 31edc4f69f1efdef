#pragma once
#include "game/level/GamePlayHud.hpp"

namespace engine {
class Component;
class GameObject;
class Scene;
} // namespace engine

namespace game {

class GarageDoor;

// The arena every arena level is fought in: dirt floor, hazard-striped walls, stands with their crowd,
// floodlight towers, and the garage with its roller door and intro camera.
struct ArenaSet {
    engine::GameObject* root = nullptr;
    engine::GameObject* GarageCamera = nullptr;
    GarageDoor* GarageDoorAnimation = nullptr;

    static ArenaSet build(engine::Scene& scene);

    // The three skies of the arena: day and night for the first two episodes, dusk for the last.
    static SkyMaterial daySky();
    static SkyMaterial nightSky();
    static SkyMaterial duskSky();
};

} // namespace game
