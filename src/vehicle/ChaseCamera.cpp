#include "vehicle/ChaseCamera.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Light.hpp"
#include "vehicle/TruckController.hpp"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace vehicle {

namespace {
constexpr float kFocusHeight = 1.5f;  // the truck's middle, where rays to the camera start
constexpr float kWallMargin = 0.8f;   // kept between the camera and a wall behind it
constexpr float kClimb = 8.0f;        // how much higher the camera goes when pulled all the way in
constexpr std::array<float, 4> kReaches{1.0f, 0.8f, 0.6f, 0.45f}; // shares of the distance tried before a wall
constexpr float kReachOutRate = 0.8f; // how fast it backs out again, in shares a second
constexpr float kAheadCone = 50.0f;   // degrees either side of the truck's heading that count as in front
constexpr float kFightTurn = 0.4f;    // share of the bearing to the opponent that the view turns by
constexpr float kWreckHeight = 11.0f;
constexpr float kWreckDistance = 10.0f;
constexpr float kWreckTurnRate = 12.0f; // degrees a second round the wreck

float headingOf(const glm::vec3& forward) { return glm::degrees(std::atan2(forward.x, forward.z)); }
glm::vec3 along(float heading) {
    float r = glm::radians(heading);
    return {std::sin(r), 0.0f, std::cos(r)};
}
float angleBetween(float from, float to) { return std::fmod(to - from + 540.0f, 360.0f) - 180.0f; }

// Moves an angle towards another the short way round.
float lerpAngle(float from, float to, float t) { return from + angleBetween(from, to) * std::clamp(t, 0.0f, 1.0f); }

float ease(float from, float to, float rate, float dt) { return from + (to - from) * std::clamp(rate * dt, 0.0f, 1.0f); }

// Whether the segment from `a` to `b`, in a truck's own space, passes through its body (a box a little
// larger than any of the models).
bool crossesTruck(const engine::Transform& truck, glm::vec3 a, glm::vec3 b) {
    a = truck.inverseTransformPoint(a);
    b = truck.inverseTransformPoint(b);
    const glm::vec3 lo{-1.6f, -0.2f, -3.0f}, hi{1.6f, 3.6f, 3.0f};
    glm::vec3 d = b - a;
    float t0 = 0.0f, t1 = 1.0f;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < 1e-6f) {
            if (a[i] < lo[i] || a[i] > hi[i]) return false;
            continue;
        }
        float u = (lo[i] - a[i]) / d[i], v = (hi[i] - a[i]) / d[i];
        if (u > v) std::swap(u, v);
        t0 = std::max(t0, u);
        t1 = std::min(t1, v);
        if (t0 > t1) return false;
    }
    return true;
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

void ChaseCamera::onDisable() { seeThrough_.clear(); }

void ChaseCamera::snap() {
    if (!alive(target)) return;
    heading_ = headingOf(target->transform.forward());
    height_ = target->transform.position().y + height;
    reach_ = 1.0f;
    fight_ = 0.0f;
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

void ChaseCamera::frameWreck() {
    if (wreckView_ || !alive(target)) return;
    wreckView_ = true;
    wreckTurn_ = 0.0f;
    seeThrough_.clear();
    if (!alive(wreckLight_)) {
        wreckLight_ = scene().createObject("WreckLight");
        auto* light = wreckLight_->addComponent<engine::Light>();
        light->type = engine::LightType::Spot;
        light->color = engine::Color::rgb(255, 236, 210);
        light->intensity = 1.6f;
        light->range = 40.0f;
        light->spotAngle = 50.0f;
    }
    wreckLight_->setActive(true);
}

void ChaseCamera::follow() {
    wreckView_ = false;
    engine::show(wreckLight_, false);
    snap();
}

TruckController* ChaseCamera::opponentAhead() const {
    if (!alive(target)) return nullptr;
    const glm::vec3 at = target->transform.position();
    const glm::vec3 ahead = along(headingOf(target->transform.forward()));
    const float cone = std::cos(glm::radians(kAheadCone));
    TruckController* nearest = nullptr;
    float best = fightRange;
    for (auto* truck : TruckController::all()) {
        auto& o = truck->gameObject();
        if (&o == target || !truck->enabled() || !o.compareTag(opponentTag) || !o.activeInHierarchy()) continue;
        glm::vec3 to = o.transform.position() - at;
        to.y = 0.0f;
        float d = glm::length(to);
        if (d >= best || d < 0.1f || glm::dot(to / d, ahead) < cone) continue;
        best = d;
        nearest = truck;
    }
    return nearest;
}

// How far the camera may stand back from the truck along the ground before a wall or a prop behind it:
// it never stands over one, so it never looks on from behind it.
float ChaseCamera::roomBehind(const glm::vec3& focus, float want) const {
    auto* world = scene().findSystem<engine::PhysicsWorld>();
    engine::RaycastHit hit;
    if (!world || want < 0.1f || !world->raycastStatic(focus, -along(heading_), want + kWallMargin, hit)) return want;
    return std::max(0.3f, hit.distance - kWallMargin);
}

bool ChaseCamera::blocked(const glm::vec3& focus, const glm::vec3& at) const { return clearOf(focus, at) != at; }

glm::vec3 ChaseCamera::clearOf(const glm::vec3& focus, const glm::vec3& wanted) const {
    auto* world = scene().findSystem<engine::PhysicsWorld>();
    glm::vec3 ray = wanted - focus;
    float len = glm::length(ray);
    engine::RaycastHit hit;
    if (!world || len < 0.1f || !world->raycastStatic(focus, ray / len, len + kWallMargin, hit)) return wanted;
    return focus + ray / len * std::max(0.5f, hit.distance - kWallMargin);
}

void ChaseCamera::chase(float dt) {
    const auto& t = target->transform;
    const glm::vec3 at = t.position();
    glm::vec3 nose = t.forward();
    nose.y = 0.0f;
    // A truck on its nose or tail has no heading to follow: keep the last one.
    float truckHeading = glm::length(nose) > 0.3f ? headingOf(nose) : heading_;

    auto* truck = target->getComponent<TruckController>();
    float k = truck ? std::clamp(truck->speed() / 110.0f, 0.0f, 1.0f) : 0.0f;

    TruckController* foe = opponentAhead();
    if (foe) fightAt_ = foe->transform().position();
    fight_ = ease(fight_, foe ? 1.0f : 0.0f, 2.5f, dt);
    glm::vec3 toFoe = fightAt_ - at;
    toFoe.y = 0.0f;
    float foeDistance = glm::length(toFoe);
    float closeness = 1.0f - std::clamp((foeDistance - 8.0f) / std::max(1.0f, fightRange - 8.0f), 0.0f, 1.0f);

    float turn = foeDistance > 0.1f ? std::clamp(angleBetween(truckHeading, headingOf(toFoe)), -kAheadCone, kAheadCone) : 0.0f;
    heading_ = lerpAngle(heading_, truckHeading + turn * kFightTurn * fight_, rotationDamping * dt);
    // An opponent lower down (in a pit) hides sooner behind the truck: higher still.
    float below = std::max(0.0f, at.y - fightAt_.y) * 2.0f;
    height_ = ease(height_, at.y + height + (fightHeight + below) * closeness * fight_, heightDamping, dt);

    glm::vec3 focus = at + glm::vec3(0, kFocusHeight, 0);
    glm::vec3 look = at + along(heading_) * lookAhead + glm::vec3(0, lookHeight, 0);
    look = glm::mix(look, fightAt_ + glm::vec3(0, kFocusHeight, 0), 0.5f * fight_);

    // Before a wall it comes in and climbs, to look down on the truck rather than fill the picture with it.
    float full = distance + speedDistance * k;
    float room = roomBehind(focus, full);
    auto spot = [&](float reach) {
        return glm::vec3(at.x, height_ + (1.0f - reach) * kClimb, at.z) - along(heading_) * std::min(full * reach, room);
    };
    float allowed = kReaches.back();
    for (float r : kReaches)
        if (full * r <= room + 0.01f && !blocked(focus, spot(r))) {
            allowed = r;
            break;
        }
    reach_ = allowed < reach_ ? allowed : std::min(allowed, reach_ + kReachOutRate * dt);
    glm::vec3 eye = clearOf(focus, spot(reach_));
    fadeWhatIsInTheWay(eye, look);
    place(eye, look, dt);
}

void ChaseCamera::circleWreck(float dt) {
    const glm::vec3 at = target->transform.position();
    wreckTurn_ += kWreckTurnRate * dt;
    glm::vec3 focus = at + glm::vec3(0, kFocusHeight, 0);
    glm::vec3 eye = clearOf(focus, at - along(heading_ + wreckTurn_) * kWreckDistance + glm::vec3(0, kWreckHeight, 0));
    // Rises from where the chase left it rather than jump.
    eye = glm::mix(transform().position(), eye, std::clamp(2.0f * dt, 0.0f, 1.0f));
    if (alive(wreckLight_)) {
        wreckLight_->transform.setPosition(at + glm::vec3(2.0f, 14.0f, -2.0f));
        wreckLight_->transform.lookAt(at);
    }
    place(eye, at + glm::vec3(0, 0.5f, 0), dt);
}

void ChaseCamera::fadeWhatIsInTheWay(const glm::vec3& eye, const glm::vec3& look) {
    const auto& t = target->transform;
    const glm::vec3 middle = t.position() + t.up() * kFocusHeight, roof = t.position() + t.up() * 3.0f;
    const glm::vec3 view = glm::normalize(look - eye);
    const float targetDepth = glm::dot(middle - eye, view);
    // Out to the corners of a wide picture: half the widest view, made wider by a 16:9 frame's diagonal.
    const float picture = std::cos(std::atan(std::tan(glm::radians(0.5f * (baseFieldOfView + speedFieldOfView))) * 2.05f));
    for (auto* truck : TruckController::all()) {
        auto& o = truck->gameObject();
        if (&o == target || !o.activeInHierarchy()) continue;
        // On the line of sight, or anywhere in the picture nearer than the truck: the foreground, over the controls.
        glm::vec3 to = o.transform.position() + glm::vec3(0, kFocusHeight, 0) - eye;
        float depth = glm::dot(to, view);
        bool foreground = depth > 0.0f && depth < targetDepth - 2.0f && depth > glm::length(to) * picture;
        if (foreground || crossesTruck(o.transform, eye, middle) || crossesTruck(o.transform, eye, roof)) seeThrough_.fade(o);
    }
    // Loose props (barrels, crates): whatever moving body the line of sight meets first.
    if (auto* world = scene().findSystem<engine::PhysicsWorld>()) {
        auto* own = target->getComponent<engine::Rigidbody>();
        for (glm::vec3 to : {middle, roof}) {
            glm::vec3 ray = to - eye;
            float len = glm::length(ray);
            engine::RaycastHit hit;
            if (len > 0.1f && world->raycast(eye, ray / len, len, hit, engine::PhysicsWorld::kAllLayers, own) && hit.rigidbody && alive(hit.gameObject) &&
                hit.gameObject != target)
                seeThrough_.fade(*hit.gameObject);
        }
    }
    seeThrough_.endFrame();
}

void ChaseCamera::place(glm::vec3 eye, glm::vec3 focus, float dt) {
    if (shakeTime_ > 0.0f) {
        // A few unrelated sines read as a jolt rather than a wobble; it dies away linearly.
        float k = shakeAmount();
        shakePhase_ += dt;
        float p = shakePhase_ * 31.0f;
        glm::vec3 jolt{std::sin(p * 1.3f) + 0.5f * std::sin(p * 2.9f + 1.0f), std::sin(p * 1.7f + 2.0f) + 0.4f * std::sin(p * 3.7f),
                       0.5f * std::sin(p * 2.3f + 0.7f)};
        eye += jolt * (k * 0.6f);
        focus += jolt * (k * 0.3f);
        shakeTime_ = std::max(0.0f, shakeTime_ - dt);
    }
    transform().setPosition(eye);
    transform().lookAt(focus);
    if (auto* cam = gameObject().getComponent<engine::Camera>()) {
        auto* truck = wreckView_ ? nullptr : target->getComponent<TruckController>();
        float k = truck ? std::clamp(truck->speed() / 110.0f, 0.0f, 1.0f) : 0.0f;
        cam->fieldOfView = baseFieldOfView + speedFieldOfView * k;
    }
}

void ChaseCamera::lateUpdate() {
    if (!alive(target)) return;
    if (!placed_) {
        snap();
        return;
    }
    float dt = engine::Time::deltaTime();
    if (wreckView_)
        circleWreck(dt);
    else
        chase(dt);
}

} // namespace vehicle
