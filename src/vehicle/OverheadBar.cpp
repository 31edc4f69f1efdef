#include "vehicle/OverheadBar.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Wiring.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"

#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace vehicle {

namespace {
constexpr float kFillLength = 3.0f;
} // namespace

OverheadBar* OverheadBar::attach(engine::GameObject& frame, engine::GameObject& fill) {
    auto* bar = frame.addComponent<OverheadBar>();
    bar->fill = &fill;
    // Thin along the view (the bar turns to face the camera, its local x towards it); the fill sits just
    // in front of its frame.
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "HealthBar";
    mesh->append(*engine::Mesh::box({0.1f, 0.5f, kLength}, 1, engine::Color::rgb(25, 25, 25)));
    bar->fillBegin_ = mesh->vertices.size();
    mesh->append(*engine::Mesh::box({0.1f, 0.36f, kFillLength}, 1, engine::Color::rgb(80, 220, 60)),
                 glm::translate(glm::mat4(1.0f), {0.03f, 0.0f, 0.0f}));
    mesh->recalculateBounds();
    bar->fillFull_.assign(mesh->vertices.begin() + long(bar->fillBegin_), mesh->vertices.end());
    bar->mesh_ = mesh;
    frame.addComponent<engine::MeshFilter>()->mesh = mesh;
    auto material = std::make_shared<engine::Material>();
    material->name = "HealthBar";
    material->shading = engine::Shading::Unlit;
    frame.addComponent<engine::MeshRenderer>()->material = material;
    return bar;
}

float OverheadBar::shareAt(float depth) const {
    return std::max(minShare, maxShare / (1.0f + std::max(0.0f, depth) / halfShareDistance));
}

void OverheadBar::showShare(float share) {
    if (share == shown_ || !mesh_) return;
    shown_ = share;
    // From the left end (local -z) to its share of the way along.
    const float left = -0.5f * kFillLength;
    for (size_t i = 0; i < fillFull_.size(); ++i) {
        glm::vec3 v = fillFull_[i];
        v.z = left + (v.z - left) * share;
        mesh_->vertices[fillBegin_ + i] = v;
    }
    mesh_->markDirty();
}

void OverheadBar::face(const engine::Camera& camera) {
    showShare(engine::alive(fill) && fill->activeInHierarchy() ? std::clamp(fill->transform.localScale.z, 0.0f, 1.0f) : 0.0f);
    const engine::Transform& eye = camera.transform();
    engine::Transform* truck = transform().parent();
    glm::vec3 at = (truck ? truck->position() : transform().position()) + glm::vec3(0, height, 0);
    float depth = std::max(camera.nearClip, glm::dot(at - eye.position(), eye.forward()));
    float metres = shareAt(depth) * 2.0f * depth * std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    float s = metres / kLength;
    transform().setPosition(at);
    // Local z along the picture's right, y up, x towards the viewer.
    transform().setRotation(eye.rotation() * glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    transform().localScale = {1.0f, s, s};
}

void OverheadBar::lateUpdate() {
    if (auto* cam = engine::Camera::main()) face(*cam);
}

void OverheadBar::requiredReferences(engine::Wiring& wiring) const {
    wiring.need("fill", fill);
}

} // namespace vehicle
