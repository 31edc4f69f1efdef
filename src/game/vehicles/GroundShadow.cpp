#include "game/vehicles/GroundShadow.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Wiring.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/render/MeshRenderer.hpp"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace game {

namespace {
// The ray starts this far above the truck's origin (its wheels' footprint), inside the chassis.
constexpr float kProbeAbove = 1.0f;
} // namespace

void GroundShadow::start() {
    if (!truck) truck = gameObject().transform.parent() ? &gameObject().transform.parent()->gameObject() : nullptr;
    renderer_ = gameObject().getComponent<engine::MeshRenderer>();
    if (renderer_ && renderer_->material) {
        shadow_ = renderer_->material;
        baseAlpha_ = shadow_->color.a;
    }
}

float GroundShadow::glowStrength(engine::SkyKind sky) {
    switch (sky) {
    case engine::SkyKind::Night: return 0.8f;
    case engine::SkyKind::Dusk: return 0.65f;
    default: return 0.0f;
    }
}

void GroundShadow::lateUpdate() {
    if (!engine::alive(truck) || !renderer_ || !shadow_) return;
    const float glowing = glow ? glowStrength(engine::RenderSettings::current().sky) : 0.0f;
    const engine::MaterialPtr& material = glowing > 0.0f ? glow : shadow_;
    if (renderer_->material != material) renderer_->material = material;
    const glm::vec3 origin = truck->transform.position() + glm::vec3(0, kProbeAbove, 0);
    engine::RaycastHit hit;
    found_ = engine::PhysicsWorld::of(scene()).raycastStatic(origin, {0, -1, 0}, kProbeAbove + fadeHeight, hit);
    height_ = found_ ? std::max(0.0f, hit.distance - kProbeAbove) : fadeHeight;
    float fade = std::clamp(1.0f - height_ / fadeHeight, 0.0f, 1.0f);
    renderer_->setEnabled(fade > 0.0f);
    if (fade <= 0.0f) return;

    // Flat on the ground, its long side along the truck's heading.
    glm::vec3 up = glm::normalize(hit.normal);
    glm::vec3 ahead = truck->transform.forward();
    ahead -= up * glm::dot(ahead, up);
    if (glm::length(ahead) < 1e-3f) ahead = truck->transform.up() - up * glm::dot(truck->transform.up(), up);
    if (glm::length(ahead) < 1e-3f) return;
    ahead = glm::normalize(ahead);
    glm::vec3 side = glm::cross(up, ahead);
    auto& t = gameObject().transform;
    t.setPosition(hit.point + up * lift);
    t.setRotation(glm::quat_cast(glm::mat3(side, up, ahead)));
    float spread = (1.0f + 0.5f * (1.0f - fade)) * (glowing > 0.0f ? glowScale : 1.0f);
    t.localScale = {spread, 1.0f, spread};
    material->color.a = (glowing > 0.0f ? glowing : baseAlpha_) * fade;
}

void GroundShadow::requiredReferences(engine::Wiring& wiring) const {
    wiring.need("truck", truck);
}

} // namespace game
