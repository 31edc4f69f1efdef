#pragma once
#include "game/hud/GamePlayHud.hpp"
#include "game/vehicles/HealthScript.hpp"

#include <string>

namespace engine {
class Scene;
}

namespace vehicle {
class Dashboard;
class DrivingButtons;
} // namespace vehicle

namespace game {

class LevelLoader;
class LevelSession;
struct LevelRequest;
class ReverseTime;
class WaveCounter;

// What differs between the gameplay scenes' interfaces.
struct GamePlayHudOptions {
    // An arena level's objective and cut scene (a stunt course has neither), and its score panels.
    GamePlayHud::ArenaOpening opening;
    bool scorePanels = false;
    // The line the story panel types under the objective, or the caption of a level without one.
    std::string story;
    // Title shown at the top centre ("LEVEL 3", "STUNT 2").
    std::string levelTitle;
    // The sound bank's piece the level plays.
    std::string music = "gamePlayMusic";
};

struct GamePlayHudParts {
    GamePlayHud* hud = nullptr;
    vehicle::DrivingButtons* drivingButtons = nullptr;
    vehicle::Dashboard* dashboard = nullptr;
    WaveCounter* waveCounter = nullptr;
};

// The level's session, made from `request` first of all: the rest of the scene is built for it.
LevelSession& beginLevelSession(engine::Scene& scene, const LevelRequest& request);
// Builds the gameplay interface: the HUD object "HUD" (tag "Menu") with its controls, health bar, score
// panels, countdown and every dialog, wired to a GamePlayHud that shows `session`; the music and crowd
// sources beside it.
GamePlayHudParts buildGamePlayHud(engine::Scene& scene, LevelSession& session, const GamePlayHudOptions& options);

// What the player's truck reports, bound to the HUD: the health bar, and on a wreck the revive offer
// (the first time) or the failed dialog.
HealthScript::Reports healthReportsTo(GamePlayHud& hud);
// The HUD's opening brings on the first wave of the arena level that `loader` placed.
void connectFirstWave(GamePlayHud& hud, const LevelLoader& loader);
// The top row's wave read-out follows the session's waves.
void connectWaveCounter(WaveCounter& counter, const LevelSession& session);
// The revive offer's countdown holds while the HUD's revive video is on screen and fails the level
// when it runs out.
void connectReviveCountdown(ReverseTime& countdown, GamePlayHud& hud);

} // namespace game
