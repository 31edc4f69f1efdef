#pragma once
#include "engine/core/Component.hpp"

#include <vector>

namespace engine {
class Transform;
class Wiring;
}

namespace game {

// The menu camera behind the backdrop: a damped chase camera that moves on to the next truck every
// few seconds. A switch jumps to the new truck; only heading and height glide.
class SmoothFollowMainMenu : public engine::Component {
public:
    std::vector<engine::Transform*> target;
    float distance = 20.0f;
    float height = 12.0f;
    float heightDamping = 2.0f;
    float rotationDamping = 3.0f;
    float targetSwitchTime = 5.0f;
    engine::Transform* extraTarget = nullptr;
    int lerpSpeed = 8;
    float localHeight = 0.0f;
    int minFactor = 10;
    float Speed = 5.0f;

    // Puts extraTarget in the place of the first target.
    void switchTarget();
    int currentTargetIndex() const { return targetIndex; }

    void start() override;
    void update() override;
    void lateUpdate() override;

    void requiredReferences(engine::Wiring& wiring) const override;

private:
    int targetIndex = 0;
    float switchTime = 0.0f;
};

// Angle interpolation the short way round the circle, in degrees.
float lerpAngle(float from, float to, float t);

} // namespace game
