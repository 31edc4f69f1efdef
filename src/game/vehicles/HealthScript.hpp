#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Routine.hpp"
#include "vehicle/TruckCollisionRule.hpp"

#include <glm/glm.hpp>

#include <functional>

namespace engine {
class GameObject;
class Wiring;
}

namespace game {

// Health of one truck (the player's, tag "Player", or an opponent's, tag "Enemy"): the collision damage
// rule between trucks with its one-second guard, the smoke and health bar, the wreck, the player's
// respawn and the free mode's top-up, and the rear-view toggle.
class HealthScript : public engine::Component, public vehicle::TruckCollisionRule {
public:
    // The collision damage rule's numbers. A player at this speed reading (km/h) or more is the rammer:
    // the opponent takes kFastDealt and the player kFastTaken times the player's speed (m/s). Slower,
    // the player is the one rammed: kSlowDealt and kSlowTaken times the opponent's speed.
    static constexpr float kFastSpeed = 5.0f;
    static constexpr float kFastDealt = 2.0f, kFastTaken = 1.0f;
    static constexpr float kSlowDealt = 2.5f, kSlowTaken = 5.0f;
    // Seconds after a collision during which the truck's next collisions count for nothing.
    static constexpr float kGuardSeconds = 1.0f;

    float startingHealth = 100.0f;
    float currentHealth = 100.0f;
    engine::GameObject* destroyedObjects = nullptr;
    engine::GameObject* NotDestroyedObjects = nullptr;
    engine::GameObject* HealthBar = nullptr;
    engine::GameObject* SmokeParticle = nullptr;
    engine::GameObject* Wheel = nullptr;
    engine::GameObject* BackCameraObject = nullptr;

    // What the player's truck tells the arena's interface, wired where the scene is built. Elsewhere
    // (the main menu, the stunt and free scenes) they stay empty and a wreck concerns the truck alone.
    struct Reports {
        // The health ratio, current over full, after each change.
        std::function<void(float ratio)> healthRatio;
        // The truck became a wreck: the first time it may be revived, after a respawn the level is lost.
        std::function<void(bool firstWreck)> wrecked;
        // This truck hurt `victim` in a collision (an opponent, or the rival player of a versus match
        // when this truck came at rammer speed), reported before the victim takes the damage.
        std::function<void(engine::GameObject& victim)> rammed;
    };
    Reports reports;
    // A versus match: another player's truck is a rival that rams and is rammed like an opponent.
    bool rivalsHurt = false;
    // The rear view went on or off; what makes way for it is wired where the truck is built.
    std::function<void(bool on)> rearViewChanged;

    void Damage(float damage);
    void OnBackCamera();
    // Upright at half health where the wreck lies; for `safeSeconds` after it no collision counts.
    void reSpawnPlayerCar(float safeSeconds = 0.0f);
    // What a truck takes in a ram between two players' trucks: the rival's ram at rammer speed (each
    // reading in km/h, speeds in m/s), and the knock of its own ram, as a player takes from an opponent.
    static float rivalRamDamage(float ownKmh, float ownSpeed, float rivalKmh, float rivalSpeed);
    void UpdateHealth();

    float healthRatio() const { return startingHealth != 0.0f ? currentHealth / startingHealth : 0.0f; }
    bool collisionGuarded() const { return collisionGuard_; }
    bool backCameraOn() const { return isBackCameraOn; }
    bool failRequested() const { return show_fail_once; }

    // The collision damage rule, plugged into the truck controller on the same object.
    bool admitCollision(vehicle::TruckController& truck, const engine::Collision& collision) override;
    void applyCollision(vehicle::TruckController& truck, const engine::Collision& collision) override;

    void awake() override;
    void start() override;
    void onDestroy() override;

    void requiredReferences(engine::Wiring& wiring) const override;

private:
    engine::Routine HideCar();
    engine::Routine ClearCollisionGuard(float seconds);
    void rivalCollision(vehicle::TruckController& truck, const engine::Collision& collision, HealthScript& rival);
    void wreckOpponent();
    void playerWrecked();
    void attachToController();

    void reportHealth(float ratio);

    bool isBackCameraOn = false;
    glm::vec3 pos{1.0f};
    bool show_fail_once = false;
    bool collisionGuard_ = false;
    // Set when this wreck has already been reported; cleared by a respawn.
    bool endRequested_ = false;
    vehicle::TruckController* attached_ = nullptr;
};

} // namespace game
