#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Routine.hpp"
#include "vehicle/DrivingAIRule.hpp"

#include <vector>

namespace engine {
class GameObject;
struct Collision;
} // namespace engine

namespace vehicle {
class DrivingAI;
class TruckController;
} // namespace vehicle

namespace game {

// Turns an opponent's driving AI into a rammer: within range it heads straight for the nearest player's
// truck (two in a two-player match),
// backs off in reverse on every contact with a truck, and drives forward again 1.5 s after the contact ends.
class RammingBehaviour : public engine::Component, public vehicle::DrivingAIRule {
public:
    // The player's truck, looked up by its tag when this truck wakes.
    engine::GameObject* Player = nullptr;

    static constexpr float kChaseDistance = 15.0f;
    // The speed (km/h) above which the rammer brakes into a hard turn: any faster and a truck chasing
    // one that stands still circles it for ever instead of hitting it.
    static constexpr float kCornerSpeed = 30.0f;
    static constexpr float kBackOffSeconds = 1.5f;

    std::optional<glm::vec3> destinationOverride(vehicle::DrivingAI& ai) override;

    void awake() override;
    void start() override;
    void onDestroy() override;
    void onCollisionEnter(const engine::Collision& collision) override;
    void onCollisionExit(const engine::Collision& collision) override;

private:
    engine::Routine DriveForwardLater();
    static bool isTruck(const engine::Collision& collision);
    void huntPlayer();

    // Every player's truck of the scene, looked up when this truck starts.
    std::vector<engine::GameObject*> players_;
    vehicle::DrivingAI* ai_ = nullptr;
    vehicle::TruckController* truck_ = nullptr;
};

} // namespace game
