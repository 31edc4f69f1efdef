#include "game/presentation/CameraMovement.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Wiring.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"

#include <glm/gtc/quaternion.hpp>

namespace game {

void CameraMovement::update() {
    glm::vec2 pointer = engine::Input::pointerPosition();
    // A new press resets the reference, so the jump between two drags does not turn the camera.
    if (engine::Input::pointerDown()) previousPosition = {pointer, 0.0f};
    if (!engine::Input::pointerHeld() || !engine::alive(cam) || !engine::alive(target)) return;
    engine::Transform& t = cam->transform();
    t.setPosition(target->transform.position());
    float turn = (pointer.x - previousPosition.x) * 180.0f;
    t.setRotation(glm::angleAxis(glm::radians(turn), glm::vec3(0, 1, 0)) * t.rotation());
    t.setPosition(t.position() - t.forward() * kDistance);
    previousPosition = {pointer, 0.0f};
}

void CameraMovement::requiredReferences(engine::Wiring& wiring) const {
    wiring.need("cam", cam)
        .need("target", target);
}

} // namespace game
