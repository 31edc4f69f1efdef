#pragma once
#include "engine/core/Component.hpp"

namespace engine {
class Animator;
class GameObject;
class Wiring;
} // namespace engine

namespace game {

class AnimationEventScript;

// Called by the cut scene's clips: stops the figure and fades out.
class CutSceneHandler : public engine::Component {
public:
    engine::Animator* RobotAnim = nullptr;
    engine::GameObject* Fader = nullptr;
    // The clips' other cues, which hand the level over at the end.
    AnimationEventScript* Events = nullptr;

    void RobotStop();
    // The film is over, played to its end or skipped at any moment: whatever its cues do by the end is
    // done now (the cues already passed are not done twice).
    void PlayOut();
    void requiredReferences(engine::Wiring& wiring) const override;
};

} // namespace game
