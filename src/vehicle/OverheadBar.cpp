#include "vehicle/OverheadBar.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/Camera.hpp"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace vehicle {

float OverheadBar::shareAt(float depth) const {
    return std::max(minShare, maxShare / (1.0f + std::max(0.0f, depth) / halfShareDistance));
}

void OverheadBar::face(const engine::Camera& camera) {
    const engine::Transform& eye = camera.transform();
    engine::Transform* truck = transform().parent();
    glm::vec3 at = (truck ? truck->position() : transform().position()) + glm::vec3(0, height, 0);
    float depth = std::max(camera.nearClip, glm::dot(at - eye.position(), eye.forward()));
    float metres = shareAt(depth) * 2.0f * depth * std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    float s = metres / length;
    transform().setPosition(at);
    // Local z along the picture's right, y up, x towards the viewer.
    transform().setRotation(eye.rotation() * glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    transform().localScale = {1.0f, s, s};
    if (engine::alive(fill)) {
        float left = fill->transform.localScale.z;
        fill->transform.localPosition.z = -0.5f * (length - 0.1f) * (1.0f - left);
    }
}

void OverheadBar::lateUpdate() {
    if (auto* cam = engine::Camera::main()) face(*cam);
}

} // namespace vehicle
