#pragma once
#include "engine/core/Component.hpp"

namespace engine {
class Animator;
class GameObject;
} // namespace engine

namespace game {

// Called by the cut scene's clips: stops the figure and fades out.
class CutSceneHandler : public engine::Component {
public:
    engine::Animator* RobotAnim = nullptr;
    engine::GameObject* Fader = nullptr;

    void RobotStop();
};

} // namespace game
