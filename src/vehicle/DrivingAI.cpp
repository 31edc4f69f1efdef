#include "vehicle/DrivingAI.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "vehicle/DrivingAIRule.hpp"
#include "vehicle/NavigationMesh.hpp"
#include "vehicle/TruckController.hpp"
#include "vehicle/WaypointRoute.hpp"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace vehicle {

namespace {
constexpr float kReplanSeconds = 0.5f;
constexpr float kReplanDistance = 2.5f;
constexpr float kCornerReached = 3.5f;
// Less than this in `stuckSeconds` under gas is stuck.
constexpr float kStuckDistance = 1.5f;

// Height is left out, so climbing or falling counts neither as progress nor as distance to a goal.
float flatDistance(glm::vec3 a, glm::vec3 b) {
    a.y = b.y = 0.0f;
    return glm::distance(a, b);
}
} // namespace

DrivingAI::DrivingAI() = default;
DrivingAI::~DrivingAI() = default;

void DrivingAI::awake() {
    controller_ = gameObject().getComponent<TruckController>();
    if (controller_) controller_->externalController = true;
}

void DrivingAI::start() {
    if (!route) route = scene().findObjectOfType<WaypointRoute>();
    // The walkable ground is built once, while the level loads, not in the middle of play.
    NavigationMesh::of(scene()).ready();
}

void DrivingAI::onEnable() {
    path_.clear();
    replanTimer_ = 0.0f;
    stuckTimer_ = 0.0f;
    backingOut_ = 0.0f;
    tippedFor_ = 0.0f;
    progressTimer_ = 0.0f;
    // Progress is measured from where the truck is enabled, which may be far from where it was
    // disabled.
    progressFrom_ = transform().position();
}

bool DrivingAI::freeSpawnPoint(glm::vec3& out) const {
    float best = -1.0f;
    for (const auto& p : spawnPoints) {
        float nearest = 1e9f;
        for (auto* truck : scene().findObjectsOfType<TruckController>())
            if (truck != controller_ && truck->gameObject().activeInHierarchy())
                nearest = std::min(nearest, flatDistance(p, truck->transform().position()));
        // Keeps the spot whose nearest truck is furthest: with nearest trucks at 7, 12 and 20, the
        // first is taken and the third wins. With no other truck about, the first spot wins, as
        // later ones only tie.
        if (nearest >= kSpawnClearance && nearest > best) {
            best = nearest;
            out = p;
        }
    }
    return best >= 0.0f;
}

void DrivingAI::recover(float dt) {
    TruckController& c = *controller_;
    glm::vec3 pos = transform().position();
    // Below 0.5 the truck leans more than 60 degrees; one step back above it restarts the count.
    tippedFor_ = transform().up().y < 0.5f ? tippedFor_ + dt : 0.0f;
    // If setUpright refuses, tippedFor_ keeps its value and the next step tries again.
    if (selfRighting && tippedFor_ > uprightSeconds && c.setUpright()) {
        tippedFor_ = 0.0f;
        ++recoveries_;
        path_.clear();
    }
    // Fallen through the floor or off the world: moving, but never coming back by itself.
    bool fallen = pos.y < kFallenBelow;
    if (!fallen && flatDistance(pos, progressFrom_) > progressDistance) {
        progressFrom_ = pos;
        progressTimer_ = 0.0f;
        return;
    }
    progressTimer_ += dt;
    if (!fallen && progressTimer_ < noProgressSeconds) return;
    // Restarted even if nothing below works, so a wedged truck waits the full noProgressSeconds
    // before the next try.
    progressTimer_ = 0.0f;
    glm::vec3 spot;
    if (freeSpawnPoint(spot)) {
        // Back in play facing the middle of the floor.
        glm::vec3 in = -spot;
        // Yaw is measured from +Z towards +X: a spot at x = 10, z = 0 gives -90 degrees, facing
        // the origin. A spot on the origin has no such direction and takes 0.
        float yaw = std::abs(in.x) + std::abs(in.z) > 1e-3f ? std::atan2(in.x, in.z) : 0.0f;
        c.placeAt(spot + glm::vec3(0.0f, 0.6f, 0.0f), glm::angleAxis(yaw, glm::vec3(0, 1, 0)));
        ++recoveries_;
    } else if (selfRighting && c.setUpright()) {
        ++recoveries_;
    } else {
        return;
    }
    // The path and roaming goal were chosen from the old place, so they are dropped and chosen
    // again.
    path_.clear();
    hasWander_ = false;
    backingOut_ = 0.0f;
    stuckTimer_ = 0.0f;
    progressFrom_ = transform().position();
}

void DrivingAI::onDisable() {
    // The controller may already be gone when this runs; otherwise zeroed inputs keep the last
    // pedals from staying pressed.
    if (!alive(controller_)) return;
    controller_->gasInput = 0.0f;
    controller_->brakeInput = 0.0f;
    controller_->steerInput = 0.0f;
}

void DrivingAI::backOff(float seconds) {
    if (!alive(controller_) || seconds <= 0.0f) return;
    // throttle counts this down during the physics steps and sets the direction back to Forward
    // when it runs out.
    backingOut_ = seconds;
    stuckTimer_ = 0.0f;
    stuckFrom_ = transform().position();
    controller_->direction = DriveDirection::Reverse;
}

void DrivingAI::setDestination(const glm::vec3& p) { destination_ = p; }
void DrivingAI::clearDestination() { destination_.reset(); }

void DrivingAI::addRule(DrivingAIRule* rule) {
    // Order is priority, as the first rule to give a destination wins. The list holds plain
    // pointers, so a rule must be removed before it is destroyed.
    if (rule && std::find(rules_.begin(), rules_.end(), rule) == rules_.end()) rules_.push_back(rule);
}
void DrivingAI::removeRule(DrivingAIRule* rule) { std::erase(rules_, rule); }

glm::vec3 DrivingAI::routeGoal() {
    glm::vec3 pos = transform().position();
    if (alive(route) && route->count() > 0) {
        if (!waypointChosen_) {
            waypoint_ = (route->nearest(pos) + 1) % route->count();
            waypointChosen_ = true;
        }
        if (flatDistance(pos, route->point(waypoint_)) < waypointReachDistance) waypoint_ = (waypoint_ + 1) % route->count();
        return route->point(waypoint_);
    }
    // A quarry to hunt: roam to points around it (the path's end is moved onto the walkable ground).
    if (alive(roamAround) && roamAround->activeInHierarchy()) {
        glm::vec3 quarry = roamAround->transform.position();
        if (!hasWander_ || flatDistance(pos, wanderGoal_) < waypointReachDistance || flatDistance(quarry, wanderGoal_) > roamRadius * 1.5f ||
            engine::Time::time() - wanderSince_ > kWanderGiveUpSeconds) {
            wanderGoal_ = quarry + glm::vec3(engine::Random::range(-roamRadius, roamRadius), 0.0f,
                                             engine::Random::range(-roamRadius, roamRadius));
            hasWander_ = true;
            wanderSince_ = engine::Time::time();
        }
        return wanderGoal_;
    }
    // No route: roam between random reachable points.
    if (!hasWander_ || flatDistance(pos, wanderGoal_) < waypointReachDistance) {
        glm::vec3 p;
        if (NavigationMesh::of(scene()).randomPoint(p))
            wanderGoal_ = p;
        else
            wanderGoal_ = pos + glm::vec3(engine::Random::range(-30.0f, 30.0f), 0.0f, engine::Random::range(-30.0f, 30.0f));
        hasWander_ = true;
    }
    return wanderGoal_;
}

void DrivingAI::plan(const glm::vec3& goal) {
    float dt = engine::Time::fixedDeltaTime();
    replanTimer_ -= dt;
    // The path is kept for up to half a second while the goal stays within 2.5 of the planned one.
    // An empty path is searched for again every step.
    if (!path_.empty() && replanTimer_ > 0.0f && glm::distance(goal, plannedGoal_) < kReplanDistance) return;
    NavigationMesh::of(scene()).findPath(transform().position(), goal, path_);
    pathIndex_ = 0;
    plannedGoal_ = goal;
    replanTimer_ = kReplanSeconds;
}

glm::vec3 DrivingAI::nextCorner() {
    glm::vec3 pos = transform().position();
    while (pathIndex_ + 1 < path_.size() && flatDistance(pos, path_[pathIndex_]) < kCornerReached) ++pathIndex_;
    // The last corner is kept however near it is. Without a path the truck heads straight for the
    // goal.
    return path_.empty() ? plannedGoal_ : path_[pathIndex_];
}

void DrivingAI::probe(float kmh) {
    avoidSteer_ = 0.0f;
    dodging_ = false;
    auto* world = scene().findSystem<engine::PhysicsWorld>();
    if (!world || !alive(controller_)) return;
    const auto& t = transform();
    // With the default fields, 50 km/h looks 7 + 0.12 * 50 = 13 ahead.
    float len = probeLength + kmh * probeLengthPerKmh;
    glm::vec3 origin = t.position() + t.up() * 1.2f + t.forward() * (controller_->tuning.halfWheelbase + 1.0f);
    glm::quat q = t.rotation();
    auto* own = controller_->rigidbody();
    auto along = [&](float angle) { return q * (glm::angleAxis(glm::radians(angle), glm::vec3(0, 1, 0)) * glm::vec3(0, 0, 1)); };
    // Left, centre and right from one point: one query walks the world for all three.
    const glm::vec3 dirs[3] = {along(-probeAngle), along(0.0f), along(probeAngle)};
    engine::RaycastHit hits[3];
    const uint32_t hit = world->raycastFan(origin, dirs, len, hits, engine::PhysicsWorld::kAllLayers, own);
    auto inTheWay = [&](int r, float& dist) {
        // A clear ray counts as free for its full length, which the comparison of the two sides
        // below relies on.
        dist = len;
        if (!(hit & (1u << r))) return false;
        // Ground and ramps are not in the way; the truck being chased is the point of the chase.
        if (hits[r].normal.y > 0.6f) return false;
        if (hits[r].gameObject && hits[r].gameObject->compareTag(quarryTag)) return false;
        dist = hits[r].distance;
        return true;
    };
    float dl, dc, dr;
    bool left = inTheWay(0, dl), centre = inTheWay(1, dc), right = inTheWay(2, dr);
    // The nearer the obstacle, the harder the turn away: a hit at 4 on a probe of 10 steers by
    // 0.6. With both sides blocked neither adds anything.
    if (right && !left) avoidSteer_ -= 1.0f - dr / len;
    if (left && !right) avoidSteer_ += 1.0f - dl / len;
    if (centre) {
        dodging_ = true;
        // Replaces the side steering with full lock towards the side with more room, or left when
        // they are equal.
        avoidSteer_ = dl >= dr ? -1.0f : 1.0f;
    }
}

void DrivingAI::throttle(float kmh, float dt) {
    TruckController& c = *controller_;
    float gas = 1.0f, brake = 0.0f;
    glm::vec3 local = glm::inverse(transform().rotation()) * (steeringTarget_ - transform().position());
    float angle = std::abs(glm::degrees(std::atan2(local.x, local.z)));
    if (kmh > topSpeed) gas = 0.0f;
    if (angle > 50.0f && kmh > cornerSpeed) {
        gas = 0.25f;
        brake = 0.4f;
    }
    // Comes after the corner rule, so dodging overrides its gas and brake.
    if (dodging_ && kmh > 35.0f) {
        gas = 0.0f;
        brake = 0.6f;
    }
    // Stuck against something under gas: back out for a moment.
    if (backingOut_ > 0.0f) {
        backingOut_ -= dt;
        // Direction is Reverse here, so full gas drives backwards, whatever the rules above chose.
        gas = 1.0f;
        brake = 0.0f;
        if (backingOut_ <= 0.0f) c.direction = DriveDirection::Forward;
    } else if (c.direction == DriveDirection::Forward && gas > 0.5f) {
        // Stuck is going nowhere under gas, however the speed reading jitters against what holds it.
        if (flatDistance(transform().position(), stuckFrom_) > kStuckDistance) {
            stuckFrom_ = transform().position();
            stuckTimer_ = 0.0f;
        } else if ((stuckTimer_ += dt) > stuckSeconds) {
            stuckTimer_ = 0.0f;
            backingOut_ = 1.5f;
            c.direction = DriveDirection::Reverse;
        }
    } else {
        // Coasting, braking or easing off for a corner is slow on purpose and must not count as
        // stuck.
        stuckTimer_ = 0.0f;
        stuckFrom_ = transform().position();
    }
    c.gasInput = gas;
    c.brakeInput = brake;
}

void DrivingAI::fixedUpdate() {
    if (!alive(controller_) || !controller_->isActiveAndEnabled() || !controller_->canControl) return;
    float dt = engine::Time::fixedDeltaTime();
    // Runs before anything reads the position, because it may move the truck.
    recover(dt);
    float kmh = controller_->speed();

    std::optional<glm::vec3> goal;
    chasing_ = false;
    // A rule may add or drop rules while it is asked: the step goes through those it started with.
    rulesAsked_.assign(rules_.begin(), rules_.end());
    for (auto* rule : rulesAsked_)
        if (auto d = rule->destinationOverride(*this)) {
            goal = d;
            chasing_ = true;
            break;
        }
    // A rule comes before a destination set by code, and that before the route or roaming.
    if (!goal && destination_) goal = destination_;
    if (!goal) goal = routeGoal();
    plan(*goal);
    steeringTarget_ = nextCorner();

    // The agent's desired direction: towards the next corner, turned at most a right angle from the nose.
    glm::vec3 local = glm::inverse(transform().rotation()) * (steeringTarget_ - transform().position());
    local.y = 0.0f;
    float len = glm::length(local);
    glm::vec3 desired = len > 1e-4f ? local / len : glm::vec3(0, 0, 1);
    // For a target behind, the forward part is useless, so (-0.3, 0, -0.95) becomes (-1, 0, 0):
    // full lock to the nearer side.
    if (desired.z < 0.0f) desired = glm::vec3(desired.x >= 0.0f ? 1.0f : -1.0f, 0.0f, 0.0f);
    // Sideways 0.4 steers 0.6, and full lock is reached at about 42 degrees off the nose.
    navSteer_ = std::clamp(desired.x * 1.5f, -1.0f, 1.0f);

    // The probes look ahead several truck lengths: every other step is often enough.
    if (++probeStep_ % 2 == 1) probe(kmh);
    // Reversing swings the nose the other way for the same wheel angle, hence the minus sign.
    // Going forward, a dodge ignores the path altogether.
    float steer = controller_->direction == DriveDirection::Forward ? (dodging_ ? avoidSteer_ : navSteer_ + avoidSteer_)
                                                                    : -(navSteer_ + avoidSteer_);
    controller_->steerInput = std::clamp(steer, -1.0f, 1.0f);
    throttle(kmh, dt);
}

} // namespace vehicle
