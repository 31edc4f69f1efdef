#pragma once
#include "game/presentation/SplitScreen.hpp"

namespace engine {
class Scene;
}

namespace game {

class MatchHud;
class MatchReferee;
class WaveCounter;

struct MatchHudParts {
    MatchHud* hud = nullptr;
    // The co-op wave row (hidden in versus).
    WaveCounter* waveCounter = nullptr;
};

// Builds the two-player match's interface, "MatchHUD" (tag "Menu"): each seat's badge, health bar and
// speed on its half, the score or wave row, the countdown, pause and the results, its buttons calling
// `referee`.
MatchHudParts buildMatchHud(engine::Scene& scene, MatchReferee& referee, SplitLayout layout = SplitLayout::SideBySide);

} // namespace game
