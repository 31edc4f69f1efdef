#include "engine/render/Camera.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/SceneManager.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace engine {

namespace {
std::vector<Camera*>& enabledList() {
    static std::vector<Camera*> list;
    return list;
}
} // namespace

const std::vector<Camera*>& Camera::enabledCameras() { return enabledList(); }

void Camera::onEnable() {
    if (std::find(enabledList().begin(), enabledList().end(), this) == enabledList().end()) enabledList().push_back(this);
}

void Camera::onDisable() { std::erase(enabledList(), this); }

Camera::~Camera() { std::erase(enabledList(), this); }

Camera* Camera::main() {
    for (auto* c : enabledList())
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
