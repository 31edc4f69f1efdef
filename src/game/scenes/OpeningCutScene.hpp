#pragma once
#include "game/level/data/ArenaLevelData.hpp"

namespace engine {
class GameObject;
class Scene;
} // namespace engine

namespace game {

// The opening cut scene of the first arena level (hidden until the HUD plays it): a camera flight over
// the arena while the first wave drives out of the garage, a flag marshal, and the hand-over to the
// drivable trucks at its end. The clips call CutSceneHandler and AnimationEventScript at their cues.
engine::GameObject* buildOpeningCutScene(engine::Scene& scene, const ArenaLevelData& level);

} // namespace game
