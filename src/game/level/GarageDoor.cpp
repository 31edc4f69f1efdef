#include "game/level/GarageDoor.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Wiring.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/Animation.hpp"
#include "vehicle/TruckController.hpp"

namespace game {

namespace {
// The coil is this fraction of the shutter's height.
constexpr float kCoil = 0.06f;
} // namespace

void GarageDoor::addClips(engine::Animation& animation, const std::string& doorPath, float height) {
    // The shutter scales about its centre, so the centre has to rise as it shrinks to keep the
    // coil's top edge at the lintel. For a height of 5 the centre goes from 2.5 to 4.85 and the
    // coil is 0.3 tall, filling 4.7 to 5.
    const glm::vec3 closed{0, height * 0.5f, 0}, rolled{0, height * (1.0f - kCoil * 0.5f), 0};
    const glm::vec3 full{1, 1, 1}, coil{1, kCoil, 1};
    engine::AnimationClip up("DoorOpen");
    up.track(doorPath, engine::AnimProperty::LocalPosition, {{0.0f, closed}, {kRollSeconds, rolled}});
    up.track(doorPath, engine::AnimProperty::LocalScale, {{0.0f, full}, {kRollSeconds, coil}});
    animation.addClip(std::move(up));
    engine::AnimationClip down("DoorClose");
    down.track(doorPath, engine::AnimProperty::LocalPosition, {{0.0f, rolled}, {kRollSeconds, closed}});
    down.track(doorPath, engine::AnimProperty::LocalScale, {{0.0f, coil}, {kRollSeconds, full}});
    animation.addClip(std::move(down));
}

bool GarageDoor::isOut(const engine::GameObject* truck) const {
    // A missing or inactive truck counts as out, so it cannot hold the door open.
    if (!engine::alive(truck) || !truck->activeInHierarchy()) return true;
    glm::vec3 local = transform().inverseTransformPoint(truck->transform.position());
    return local.z < -kClearance;
}

bool GarageDoor::otherTruckInside() const {
    for (auto* truck : scene().findObjectsOfType<vehicle::TruckController>())
        if (&truck->gameObject() != leaving && !isOut(&truck->gameObject())) return true;
    return false;
}

void GarageDoor::onEnable() {
    open_ = true;
    closing_ = false;
    openFor_ = 0.0f;
    if (engine::alive(animation)) animation->play("DoorOpen");
    if (engine::alive(doorCollider)) doorCollider->setEnabled(false);
}

void GarageDoor::update() {
    // Neither the open time nor the checks below advance while a clip plays, so kOpenSeconds
    // counts from the end of the roll-up.
    if (engine::alive(animation) && animation->isPlaying()) return;
    if (!closing_) {
        openFor_ += engine::Time::deltaTime();
        if (openFor_ < kOpenSeconds || !isOut(leaving) || otherTruckInside()) return;
        closing_ = true;
        // If no clip can be played the door counts as down at once and the code below finishes the
        // cycle in this same frame.
        if (engine::alive(animation) && animation->play("DoorClose")) return;
    }
    // A truck that slipped in under the door as it came down: up again, and wait for that one too.
    if (otherTruckInside()) {
        onEnable();
        return;
    }
    // The collider returns only after the roll-down has ended and the doorway has been checked
    // again.
    if (engine::alive(doorCollider)) doorCollider->setEnabled(true);
    engine::log("garage door: down");
    open_ = false;
    leaving = nullptr;
    setEnabled(false);
}

void GarageDoor::requiredReferences(engine::Wiring& wiring) const {
    wiring.need("animation", animation)
        .need("doorCollider", doorCollider);
}

} // namespace game
