/*
 * Builds a camera's view and projection matrices and keeps its RenderList entry in step with being
 * enabled, which is the list main() walks for the tagged camera.
 */
#include "engine/render/Camera.hpp"

#include "engine/core/GameObject.hpp"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

void Camera::onEnable() { RenderList::add(this); }
void Camera::onDisable() { RenderList::remove(this); }
// Removing here too keeps the list from holding a pointer to a destroyed camera.
Camera::~Camera() { RenderList::remove(this); }

Camera* Camera::main() {
    for (auto* c : RenderList::cameras())
        if (c->isActiveAndEnabled() && c->gameObject().compareTag("MainCamera")) return c;
    return nullptr;
}

glm::mat4 Camera::viewMatrix() const {
    // The game's axes are +X right, +Y up, +Z forward (left-handed).
    const Transform& t = transform();
    glm::vec3 eye = t.position();
    return glm::lookAtLH(eye, eye + t.forward(), t.up());
}

glm::mat4 Camera::projectionMatrix(float aspect) const {
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClip, farClip);
}

} // namespace engine
