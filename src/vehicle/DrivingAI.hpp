#pragma once
#include "engine/core/Component.hpp"

#include <glm/glm.hpp>

#include <optional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace vehicle {

class DrivingAIRule;
class TruckController;
class WaypointRoute;

// Drives a truck by itself: follows a path on the scene's navigation mesh to its destination, or along
// the arena's waypoint route when it has none, dodges obstacles its probes see, and feeds gas, brake and
// steering to the truck's controller. Rules of the game can take over the destination each step.
class DrivingAI : public engine::Component {
public:
    DrivingAI();
    ~DrivingAI() override;

    WaypointRoute* route = nullptr;
    float waypointReachDistance = 7.0f;
    // Obstacle probes: length at a standstill and per km/h, and the angle of the side probes.
    float probeLength = 7.0f;
    float probeLengthPerKmh = 0.12f;
    float probeAngle = 28.0f;
    // Trucks with this tag are what the AI drives at, not obstacles to steer round.
    std::string quarryTag = "Player";
    // Corner speed: the AI brakes above this many km/h when it has to steer hard.
    float cornerSpeed = 45.0f;
    float topSpeed = 95.0f;
    // Seconds of no progress under gas before backing out.
    float stuckSeconds = 2.5f;
    // Roaming picks its points around this object when set (an opponent's quarry), so a truck out of
    // chase range still works its way towards it instead of touring the far corners.
    engine::GameObject* roamAround = nullptr;
    float roamRadius = 6.0f;

    // Recovery, so that a truck never stays out of play. On its side or roof for `uprightSeconds`: set
    // back on its wheels (when `selfRighting`). Moved less than `progressDistance` in `noProgressSeconds`
    // (wedged, beached, off the walkable ground), or fallen out of the level: back at the free spot of
    // `spawnPoints` that is furthest from every truck, or set upright where it is when it has none.
    bool selfRighting = true;
    float uprightSeconds = 2.0f;
    float noProgressSeconds = 10.0f;
    float progressDistance = 4.0f;
    std::vector<glm::vec3> spawnPoints;
    // A spawn point with a truck nearer than this is taken.
    static constexpr float kSpawnClearance = 8.0f;
    // A truck this far below the world's origin has fallen out of the level: it comes back at once.
    static constexpr float kFallenBelow = -5.0f;
    int recoveries() const { return recoveries_; }

    // A destination set by code; the route is driven when none is set.
    void setDestination(const glm::vec3& p);
    void clearDestination();
    bool hasDestination() const { return destination_.has_value(); }

    // Reverse for `seconds` before going on (a run-up, or out of a scrum).
    void backOff(float seconds);
    bool backingOff() const { return backingOut_ > 0.0f; }

    void addRule(DrivingAIRule* rule);
    void removeRule(DrivingAIRule* rule);

    // What the last step decided (tests and debugging read these).
    glm::vec3 steeringTarget() const { return steeringTarget_; }
    float navigationSteer() const { return navSteer_; }
    float avoidanceSteer() const { return avoidSteer_; }
    bool dodging() const { return dodging_; }
    bool chasing() const { return chasing_; }
    TruckController* controller() const { return controller_; }

    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void fixedUpdate() override;

private:
    void plan(const glm::vec3& goal);
    glm::vec3 nextCorner();
    void probe(float kmh);
    void throttle(float kmh, float dt);
    glm::vec3 routeGoal();
    void recover(float dt);
    bool freeSpawnPoint(glm::vec3& out) const;

    TruckController* controller_ = nullptr;
    std::vector<DrivingAIRule*> rules_;
    std::vector<DrivingAIRule*> rulesAsked_; // the rules a step asks, kept so that a step allocates nothing
    std::optional<glm::vec3> destination_;
    std::vector<glm::vec3> path_;
    size_t pathIndex_ = 0;
    glm::vec3 plannedGoal_{1e9f};
    float replanTimer_ = 0.0f;
    size_t waypoint_ = 0;
    bool waypointChosen_ = false;
    glm::vec3 wanderGoal_{0.0f};
    bool hasWander_ = false;
    double wanderSince_ = 0.0; // game time the roaming goal was picked
    // A goal inside the truck's turning circle is never reached: it drives round it for ever. After
    // this long without reaching one, the truck roams to another.
    static constexpr double kWanderGiveUpSeconds = 8.0;
    glm::vec3 steeringTarget_{0.0f};
    float navSteer_ = 0.0f;
    float avoidSteer_ = 0.0f;
    bool dodging_ = false;
    bool chasing_ = false;
    float stuckTimer_ = 0.0f;
    glm::vec3 stuckFrom_{0.0f};
    unsigned probeStep_ = 0;
    float backingOut_ = 0.0f;
    float tippedFor_ = 0.0f;
    float progressTimer_ = 0.0f;
    glm::vec3 progressFrom_{0.0f};
    int recoveries_ = 0;
};

} // namespace vehicle
