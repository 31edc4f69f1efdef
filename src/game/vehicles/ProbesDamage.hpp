#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Routine.hpp"

namespace engine {
class Wiring;
class AudioSource;
class GameObject;
struct Collision;
} // namespace engine

namespace game {

// An arena prop that hurts the truck that hits it: a drum explodes, a wooden box bursts into pieces,
// any other marked prop explodes and vanishes. The player's truck is hurt at most once per two seconds;
// opponents on every hit.
class ProbesDamage : public engine::Component {
public:
    float damage = 5.0f;
    engine::GameObject* Explosion = nullptr;
    bool isTrigger = false;
    // Heard when the prop blows up or bursts (on the blast's object where there is one).
    engine::AudioSource* hitSound = nullptr;

    static constexpr float kGuardSeconds = 2.0f;

    bool guarded() const { return isCollision; }
    void onCollisionEnter(const engine::Collision& collision) override;

    void requiredReferences(engine::Wiring& wiring) const override;

private:
    engine::Routine BoX_BreakingEffect();
    engine::Routine Disable_Box_piece();
    engine::Routine HideProp();
    engine::Routine CollisionEnable();
    engine::GameObject* child(size_t i) const;
    void explode();
    void playHitSound();

    bool isCollision = false;
    bool heard_ = false;
};

} // namespace game
