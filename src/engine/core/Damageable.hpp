#pragma once

namespace engine {

// Something that can take damage from outside the game rules (the script command `damage TAG AMOUNT`,
// a QA aid). Components that hold health implement it next to Component.
class Damageable {
public:
    virtual ~Damageable() = default;
    virtual void applyDamage(float amount) = 0;
};

} // namespace engine
