#include "game/vehicles/ProbesDamage.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Wiring.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Collision.hpp"
#include "game/shell/Constant.hpp"
#include "game/vehicles/HealthScript.hpp"

namespace game {

engine::GameObject* ProbesDamage::child(size_t i) const {
    auto& ch = gameObject().children();
    return i < ch.size() ? ch[i] : nullptr;
}

void ProbesDamage::onCollisionEnter(const engine::Collision& collision) {
    engine::GameObject* other = collision.gameObject;
    if (!engine::alive(other)) return;
    bool accept = other->compareTag("Enemy") || (other->compareTag("Player") && !isCollision);
    if (!accept) return;
    isCollision = true;
    engine::log("Collision enter with player ");
    if (auto* health = other->getComponent<HealthScript>()) health->Damage(damage);
    if (gameObject().compareTag("Drum")) {
        explode();
    } else if (gameObject().compareTag("WoodBox")) {
        playHitSound();
        startRoutine(BoX_BreakingEffect());
        startRoutine(Disable_Box_piece());
    } else if (isTrigger) {
        explode();
        startRoutine(HideProp());
    }
    startRoutine(CollisionEnable());
}

void ProbesDamage::explode() {
    if (!engine::alive(Explosion)) return;
    // The blast is the scene's, not the prop's: a prop that vanishes a second later must not take
    // its fireball (and its bang) with it.
    Explosion->setParent(nullptr, true);
    Explosion->setActive(true);
    playHitSound();
}

void ProbesDamage::playHitSound() {
    // A prop goes once: later knocks on the pieces or the burning drum are not heard again. Effects
    // sounds follow the saved switch (1 means off).
    if (heard_) return;
    heard_ = true;
    if (engine::alive(hitSound) && !Constant::GetSoundStatus()) hitSound->play();
}

engine::Routine ProbesDamage::BoX_BreakingEffect() {
    co_await engine::seconds(0.2);
    if (auto* whole = child(1)) whole->setActive(false);
    if (auto* pieces = child(0)) pieces->setActive(true);
    // Burst: the pieces lie flat on the floor, so the whole box's block is gone from the physics too.
    for (auto* collider : gameObject().getComponents<engine::Collider>()) collider->setEnabled(false);
}

engine::Routine ProbesDamage::Disable_Box_piece() {
    co_await engine::seconds(7.0);
    if (auto* pieces = child(0)) pieces->setActive(false);
}

engine::Routine ProbesDamage::HideProp() {
    co_await engine::seconds(1.0);
    gameObject().setActive(false);
}

engine::Routine ProbesDamage::CollisionEnable() {
    co_await engine::seconds(kGuardSeconds);
    isCollision = false;
}

void ProbesDamage::requiredReferences(engine::Wiring& wiring) const {
    wiring.need("Explosion", Explosion)
        .need("hitSound", hitSound);
}

} // namespace game
