#include "game/vehicles/ProbesDamage.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/Collision.hpp"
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
        if (engine::alive(Explosion)) Explosion->setActive(true);
    } else if (gameObject().compareTag("WoodBox")) {
        startRoutine(BoX_BreakingEffect());
        startRoutine(Disable_Box_piece());
    } else if (isTrigger) {
        if (engine::alive(Explosion)) Explosion->setActive(true);
        startRoutine(HideProp());
    }
    startRoutine(CollisionEnable());
}

engine::Routine ProbesDamage::BoX_BreakingEffect() {
    co_await engine::seconds(0.2);
    if (auto* whole = child(1)) whole->setActive(false);
    if (auto* pieces = child(0)) pieces->setActive(true);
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

} // namespace game
