#pragma once
#include "engine/core/Component.hpp"

#include <glm/glm.hpp>

namespace engine {
class Camera;
class GameObject;
class Wiring;
} // namespace engine

namespace game {

// A camera that orbits a target while a finger (or the mouse) drags across the screen: a drag over the
// full width turns it half a circle, to the right clockwise seen from above.
class CameraMovement : public engine::Component {
public:
    engine::Camera* cam = nullptr;
    engine::GameObject* target = nullptr;

    static constexpr float kDistance = 15.0f;

    void update() override;

    void requiredReferences(engine::Wiring& wiring) const override;

private:
    glm::vec3 previousPosition{0.0f};
};

} // namespace game
