#pragma once
#include "engine/core/Component.hpp"

#include <glm/glm.hpp>

namespace engine {
class GameObject;
}

namespace vehicle {

// Follows a truck from behind and a little above, with damping on heading and height, and pulls in
// rather than look through a wall.
class ChaseCamera : public engine::Component {
public:
    engine::GameObject* target = nullptr;
    float distance = 9.0f;
    float height = 3.8f;
    float lookHeight = 1.3f;
    float heightDamping = 3.0f;
    float rotationDamping = 3.5f;
    // Wider view at speed.
    float baseFieldOfView = 60.0f;
    float speedFieldOfView = 12.0f;

    // Takes the object tagged "Player" when the camera has no target yet.
    void SetCameraTarget();
    // Jumps behind the target at once (after a spawn or a cut).
    void snap();
    // Shakes the view by up to `metres`, dying away over `seconds`; a stronger shake replaces a weaker one.
    void shake(float metres, float seconds);
    float shakeAmount() const { return shakeTime_ > 0.0f && shakeLength_ > 0.0f ? shakeStrength_ * shakeTime_ / shakeLength_ : 0.0f; }

    void start() override;
    void lateUpdate() override;

private:
    glm::vec3 desiredPosition(float heading, float y) const;
    float heading_ = 0.0f;
    float height_ = 0.0f;
    bool placed_ = false;
    float shakeStrength_ = 0.0f;
    float shakeTime_ = 0.0f;
    float shakeLength_ = 0.0f;
    float shakePhase_ = 0.0f;
};

} // namespace vehicle
