#pragma once
#include "game/level/GamePlayHud.hpp"

#include <string>

namespace engine {
class Scene;
}

namespace vehicle {
class Dashboard;
class DrivingButtons;
} // namespace vehicle

namespace game {

// What differs between the gameplay scenes' interfaces.
struct GamePlayHudOptions {
    SkyMaterial daySky;
    SkyMaterial nightSky;
    // The line the story panel types under the objective, or the caption of a level without one.
    std::string story;
    // Title shown at the top centre ("LEVEL 3", "STUNT 2").
    std::string levelTitle;
};

struct GamePlayHudParts {
    GamePlayHud* hud = nullptr;
    vehicle::DrivingButtons* drivingButtons = nullptr;
    vehicle::Dashboard* dashboard = nullptr;
};

// Builds the gameplay interface: the HUD object "HUD" (tag "Menu") with its controls, health bar, score
// panels, countdown and every dialog, wired to a GamePlayHud; the music and crowd sources beside it.
GamePlayHudParts buildGamePlayHud(engine::Scene& scene, const GamePlayHudOptions& options);

} // namespace game
