#pragma once
#include "engine/core/Prefab.hpp"
#include "game/level/data/ArenaLevelData.hpp"

namespace engine {
class Component;
class GameObject;
} // namespace engine

namespace game {

class GarageDoor;

// Turns an arena level's data into its template: the wave controller with the opponents of every wave
// (inactive until their wave), one garage-intro set per later wave and the props on the floor. The
// arena's garage camera and door are the scene's, handed in.
class ArenaLevelContent {
public:
    struct Arena {
        engine::GameObject* GarageCamera = nullptr;
        GarageDoor* GarageDoorAnimation = nullptr;
        // The level's opening cut scene, which brings the first wave on.
        engine::GameObject* cutScene = nullptr;
        // The caption of the garage intro (a text under it), hidden until an intro shows it.
        engine::GameObject* waveCaption = nullptr;
    };

    // The level's template, built when the level loader places it.
    static engine::Prefab prefab(const ArenaLevelData& data, Arena arena);
    static void build(engine::GameObject& root, const ArenaLevelData& data, const Arena& arena);
};

} // namespace game
