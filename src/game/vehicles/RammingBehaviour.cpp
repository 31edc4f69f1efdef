#include "game/vehicles/RammingBehaviour.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/physics/Collision.hpp"
#include "vehicle/DrivingAI.hpp"
#include "vehicle/TruckController.hpp"

namespace game {

void RammingBehaviour::awake() {
    Player = engine::findWithTag("Player");
    truck_ = gameObject().getComponent<vehicle::TruckController>();
    ai_ = gameObject().getComponent<vehicle::DrivingAI>();
    if (ai_) {
        ai_->addRule(this);
        ai_->cornerSpeed = kCornerSpeed;
    }
    huntPlayer();
}

void RammingBehaviour::start() {
    // A player spawned after this truck woke (a test bench, a late spawn) is still found once.
    if (!engine::alive(Player)) Player = engine::findWithTag("Player");
    players_ = engine::findAllWithTag("Player");
    huntPlayer();
}

void RammingBehaviour::huntPlayer() {
    // Out of chase range the truck roams around the player, so every opponent comes to the fight.
    if (engine::alive(ai_) && engine::alive(Player)) ai_->roamAround = Player;
}

void RammingBehaviour::onDestroy() {
    // The AI was handed a raw pointer to this rule, so it has to be withdrawn before the rule
    // goes; the AI itself may already be gone.
    if (engine::alive(ai_)) ai_->removeRule(this);
}

std::optional<glm::vec3> RammingBehaviour::destinationOverride(vehicle::DrivingAI& ai) {
    const glm::vec3 at = ai.transform().position();
    std::optional<glm::vec3> nearest;
    float best = kChaseDistance;
    auto consider = [&](engine::GameObject* p) {
        if (!engine::alive(p)) return;
        glm::vec3 target = p->transform.position();
        if (float d = glm::distance(at, target); d < best) {
            best = d;
            nearest = target;
        }
    };
    consider(Player);
    for (auto* p : players_) consider(p);
    return nearest;
}

bool RammingBehaviour::isTruck(const engine::Collision& c) {
    return engine::alive(c.gameObject) && (c.gameObject->compareTag("Player") || c.gameObject->compareTag("Enemy"));
}

void RammingBehaviour::onCollisionEnter(const engine::Collision& collision) {
    if (isTruck(collision) && engine::alive(truck_)) truck_->direction = vehicle::DriveDirection::Reverse;
}

void RammingBehaviour::onCollisionExit(const engine::Collision& collision) {
    if (isTruck(collision)) startRoutine(DriveForwardLater());
}

engine::Routine RammingBehaviour::DriveForwardLater() {
    // The controller can disappear during the wait, so it is tested again afterwards.
    co_await engine::seconds(kBackOffSeconds);
    if (engine::alive(truck_)) truck_->direction = vehicle::DriveDirection::Forward;
}

} // namespace game
