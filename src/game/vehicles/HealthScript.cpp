#include "game/vehicles/HealthScript.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Wiring.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "game/shell/Constant.hpp"
#include "game/shell/LevelSession.hpp"
#include "game/vehicles/EnemyDamage.hpp"
#include "game/vehicles/WreckEffects.hpp"
#include "vehicle/DrivingAI.hpp"
#include "vehicle/TruckController.hpp"

#include <glm/glm.hpp>

namespace game {

namespace {
using engine::show;
} // namespace

void HealthScript::awake() { attachToController(); }

void HealthScript::attachToController() {
    if (attached_) return;
    attached_ = gameObject().getComponent<vehicle::TruckController>();
    if (attached_) attached_->addCollisionRule(this);
}

void HealthScript::onDestroy() {
    if (engine::alive(attached_)) attached_->removeCollisionRule(this);
    attached_ = nullptr;
}

void HealthScript::start() {
    attachToController();
    currentHealth = startingHealth;
}

void HealthScript::reportHealth(float ratio) {
    if (reports.healthRatio) reports.healthRatio(ratio);
}

void HealthScript::Damage(float damage) {
    currentHealth -= damage;
    float ratio = healthRatio();
    if (gameObject().compareTag("Enemy")) {
        if (engine::alive(HealthBar)) {
            pos = HealthBar->transform.localScale;
            pos.z = ratio;
            HealthBar->transform.localScale = pos;
        }
        if (currentHealth < 0.0f) {
            if (enabled())
                wreckOpponent();
            else
                show(SmokeParticle, true); // already a wreck: the negative ratio still means smoke
        } else if (ratio <= 0.5f) {
            show(SmokeParticle, true);
        }
    }
    if (gameObject().compareTag("Player")) {
        reportHealth(ratio);
        if (currentHealth < 0.0f) {
            // A wreck drives no more: it holds on its brakes where it stopped, under the camera's view of it.
            if (auto* truck = gameObject().getComponent<vehicle::TruckController>()) truck->canControl = false;
            playerWrecked();
            startRoutine(HideCar());
        } else if (ratio <= 0.4f) {
            show(SmokeParticle, true);
        }
    }
}

void HealthScript::wreckOpponent() {
    if (auto* level = LevelSession::of(scene())) level->waves().opponentWrecked();
    show(HealthBar, false);
    if (auto* truck = gameObject().getComponent<vehicle::TruckController>()) truck->setEnabled(false);
    if (auto* ai = gameObject().getComponent<vehicle::DrivingAI>()) ai->setEnabled(false);
    if (auto* dents = gameObject().getComponent<EnemyDamage>()) dents->setEnabled(false);
    setEnabled(false);
    show(Wheel, false);
    startRoutine(HideCar());
}

// The first wreck is reported as one that may be revived (the interface offers the revive, or fails the
// level when it has none to offer). A wreck after a respawn gets no second offer: reported as final, it
// fails the level at once rather than leave it running around a wreck nothing will ever bring back.
void HealthScript::playerWrecked() {
    if (!reports.wrecked || endRequested_) return;
    endRequested_ = true;
    const bool firstWreck = !show_fail_once;
    show_fail_once = true;
    reports.wrecked(firstWreck);
}

engine::Routine HealthScript::HideCar() {
    auto* effects = gameObject().getComponent<WreckEffects>();
    if (currentHealth < 0.0f) {
        currentHealth = 0.0f;
        show(NotDestroyedObjects, false);
        // The flash and fireball cover the moment between the two models.
        if (effects) effects->Explode();
        co_await engine::seconds(0.3);
        show(destroyedObjects, true);
    }
    const bool removing = scene().name() == Constant::HomeScreen || gameObject().compareTag("Enemy");
    if (removing && effects) {
        // Gone by the same moment, but sunk into the floor rather than popped away.
        co_await engine::seconds(3.0 - WreckEffects::kSinkSeconds);
        effects->SinkAway(WreckEffects::kSinkSeconds);
        co_await engine::seconds(WreckEffects::kSinkSeconds);
    } else {
        co_await engine::seconds(3.0);
    }
    if (removing) {
        scene().destroy(&gameObject());
        engine::Resources::requestUnload();
    }
}

void HealthScript::reSpawnPlayerCar(float safeSeconds) {
    currentHealth = startingHealth * 0.5f;
    reportHealth(0.5f);
    show(NotDestroyedObjects, true);
    show(destroyedObjects, false);
    show(SmokeParticle, false);
    if (auto* effects = gameObject().getComponent<WreckEffects>()) effects->Reset();
    if (auto* truck = gameObject().getComponent<vehicle::TruckController>()) truck->canControl = true;
    transform().setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    transform().setPosition(transform().position() + glm::vec3(0.0f, 3.0f, 0.0f));
    if (auto* rb = gameObject().getComponent<engine::Rigidbody>()) {
        rb->setVelocity(glm::vec3(0.0f));
        rb->setAngularVelocity(glm::vec3(0.0f));
    }
    endRequested_ = false;
    if (safeSeconds > 0.0f) {
        collisionGuard_ = true;
        startRoutine(ClearCollisionGuard(safeSeconds));
    }
}

void HealthScript::UpdateHealth() {
    currentHealth *= 1.3f;
    if (currentHealth >= startingHealth) currentHealth = startingHealth;
    reportHealth(healthRatio());
}

void HealthScript::OnBackCamera() {
    isBackCameraOn = !isBackCameraOn;
    show(BackCameraObject, isBackCameraOn);
    if (rearViewChanged) rearViewChanged(isBackCameraOn);
}

bool HealthScript::admitCollision(vehicle::TruckController&, const engine::Collision&) {
    if (collisionGuard_) return false;
    collisionGuard_ = true;
    startRoutine(ClearCollisionGuard(kGuardSeconds));
    return true;
}

engine::Routine HealthScript::ClearCollisionGuard(float seconds) {
    co_await engine::seconds(seconds);
    collisionGuard_ = false;
}

float HealthScript::rivalRamDamage(float ownKmh, float ownSpeed, float rivalKmh, float rivalSpeed) {
    float taken = 0.0f;
    if (rivalKmh >= kFastSpeed) taken += kFastDealt * rivalSpeed;
    if (ownKmh >= kFastSpeed) taken += kFastTaken * ownSpeed;
    return taken;
}

// Both trucks of a ram between players see the collision: each takes only its own share, so the ram
// counts once and neither side's view of who was faster wins over the other's.
void HealthScript::rivalCollision(vehicle::TruckController& truck, const engine::Collision& collision, HealthScript& rival) {
    const float ownSpeed = glm::length(collision.ownVelocity);
    const float rivalSpeed = collision.rigidbody ? glm::length(collision.otherVelocity) : 0.0f;
    const float rivalKmh = collision.rigidbody ? truck.speedOf(collision.otherVelocity) : 0.0f;
    const float taken = rivalRamDamage(truck.speedOf(collision.ownVelocity), ownSpeed, rivalKmh, rivalSpeed);
    if (taken <= 0.0f) return;
    if (rivalKmh >= kFastSpeed && rival.reports.rammed) rival.reports.rammed(gameObject());
    Damage(taken);
}

void HealthScript::applyCollision(vehicle::TruckController& truck, const engine::Collision& collision) {
    if (collision.contactCount() == 0 || glm::length(collision.relativeVelocity) < truck.minimumCollisionForce) return;
    if (!gameObject().compareTag("Player")) return;
    // A wreck waiting on the revive offer or the failed dialog is out of the fight: the opponents that
    // run into it are not hurt, or they could end the level for it.
    if (currentHealth <= 0.0f) return;
    engine::GameObject* other = collision.gameObject;
    if (!engine::alive(other)) return;
    auto* otherHealth = other->getComponent<HealthScript>();
    if (other->compareTag("Player")) {
        if (rivalsHurt && otherHealth && otherHealth->currentHealth > 0.0f) rivalCollision(truck, collision, *otherHealth);
        return;
    }
    if (!other->compareTag("Enemy")) return;
    // Both speeds as the trucks met: read after the step, the solver has already bounced them apart
    // and a ram at 40 km/h would count as a nudge.
    float vPlayer = glm::length(collision.ownVelocity);
    float vOther = collision.rigidbody ? glm::length(collision.otherVelocity) : 0.0f;
    if (otherHealth && otherHealth->enabled() && reports.rammed) reports.rammed(*other);
    if (truck.speedOf(collision.ownVelocity) >= kFastSpeed) {
        if (otherHealth) otherHealth->Damage(kFastDealt * vPlayer);
        Damage(kFastTaken * vPlayer);
    } else {
        if (otherHealth) otherHealth->Damage(kSlowDealt * vOther);
        Damage(kSlowTaken * vOther);
    }
}

void HealthScript::requiredReferences(engine::Wiring& wiring) const {
    wiring.need("destroyedObjects", destroyedObjects)
        .need("NotDestroyedObjects", NotDestroyedObjects)
        .need("SmokeParticle", SmokeParticle)
        .need("Wheel", Wheel);
    // Only an opponent carries a bar over its roof: the player's health is the HUD's.
    if (gameObject().compareTag("Enemy")) wiring.need("HealthBar", HealthBar);
}

} // namespace game
