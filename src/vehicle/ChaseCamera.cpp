/*
 * Places the camera behind its target once a frame, after easing a stored heading and height
 * towards the target's. lateUpdate does the work in a fixed order: ease, pull in front of walls,
 * add the shake, then set position, aim and field of view. snap fills the stored values directly
 * and runs the same path, so a jump and a normal frame share one calculation.
 */
#include "vehicle/ChaseCamera.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/render/Camera.hpp"
#include "vehicle/TruckController.hpp"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace vehicle {

namespace {
float headingOf(const glm::vec3& forward) { return glm::degrees(std::atan2(forward.x, forward.z)); }

// Moves an angle towards another the short way round.
float lerpAngle(float from, float to, float t) {
    // Wraps the difference into -180 to 180: from 350 to 10 gives fmod(200, 360) - 180 = 20, not
    // -340.
    float d = std::fmod(to - from + 540.0f, 360.0f) - 180.0f;
    return from + d * std::clamp(t, 0.0f, 1.0f);
}
} // namespace

void ChaseCamera::SetCameraTarget() {
    if (alive(target)) return;
    target = engine::findWithTag("Player");
    // A new target makes the next lateUpdate snap instead of gliding over from the old place.
    placed_ = false;
}

void ChaseCamera::start() {
    SetCameraTarget();
    snap();
}

void ChaseCamera::snap() {
    if (!alive(target)) return;
    heading_ = headingOf(target->transform.forward());
    height_ = target->transform.position().y + height;
    // Must be set before the call below, since lateUpdate calls snap again while it is false and
    // the two would recurse without end.
    placed_ = true;
    lateUpdate();
}

void ChaseCamera::shake(float metres, float seconds) {
    // Compared with what is left of the running shake: 0.4 over 1 s is worth 0.2 half way, so 0.3
    // replaces it and 0.1 is ignored.
    if (metres <= 0.0f || seconds <= 0.0f || metres < shakeAmount()) return;
    shakeStrength_ = metres;
    shakeLength_ = seconds;
    shakeTime_ = seconds;
}

glm::vec3 ChaseCamera::desiredPosition(float heading, float y) const {
    float r = glm::radians(heading);
    glm::vec3 back{std::sin(r), 0.0f, std::cos(r)};
    // The vector points along the heading, so subtracting it puts the camera behind.
    glm::vec3 p = target->transform.position() - back * distance;
    p.y = y;
    return p;
}

void ChaseCamera::lateUpdate() {
    if (!alive(target)) return;
    if (!placed_) {
        snap();
        return;
    }
    float dt = engine::Time::deltaTime();
    const auto& t = target->transform;
    heading_ = lerpAngle(heading_, headingOf(t.forward()), rotationDamping * dt);
    // The clamp stops a long frame from overshooting: at damping 3, anything over a third of a
    // second just arrives.
    height_ += (t.position().y + height - height_) * std::clamp(heightDamping * dt, 0.0f, 1.0f);
    glm::vec3 focus = t.position() + glm::vec3(0, lookHeight, 0);
    glm::vec3 wanted = desiredPosition(heading_, height_);

    // Never look through a wall: stop short of whatever static object is between truck and camera.
    if (auto* world = scene().findSystem<engine::PhysicsWorld>()) {
        engine::RaycastHit hit;
        glm::vec3 ray = wanted - focus;
        float len = glm::length(ray);
        // A ray of almost no length has no usable direction. On a hit the camera stands 0.4 off
        // the surface, along its normal.
        if (len > 0.1f && world->raycastStatic(focus, ray, len, hit))
            wanted = hit.point + hit.normal * 0.4f;
    }
    if (shakeTime_ > 0.0f) {
        // A few unrelated sines read as a jolt rather than a wobble; it dies away linearly.
        float k = shakeAmount();
        shakePhase_ += dt;
        float p = shakePhase_ * 31.0f;
        glm::vec3 jolt{std::sin(p * 1.3f) + 0.5f * std::sin(p * 2.9f + 1.0f), std::sin(p * 1.7f + 2.0f) + 0.4f * std::sin(p * 3.7f),
                       0.5f * std::sin(p * 2.3f + 0.7f)};
        wanted += jolt * (k * 0.6f);
        // The focus moves half as far as the camera, so the view turns a little as well as
        // shifting.
        focus += jolt * (k * 0.3f);
        shakeTime_ = std::max(0.0f, shakeTime_ - dt);
    }
    transform().setPosition(wanted);
    transform().lookAt(focus);
    if (auto* cam = gameObject().getComponent<engine::Camera>()) {
        auto* truck = target->getComponent<TruckController>();
        // With the default fields, speed 55 gives k = 0.5 and a field of view of 66; a target
        // without a TruckController stays at the base.
        float k = truck ? std::clamp(truck->speed() / 110.0f, 0.0f, 1.0f) : 0.0f;
        cam->fieldOfView = baseFieldOfView + speedFieldOfView * k;
    }
}

} // namespace vehicle
