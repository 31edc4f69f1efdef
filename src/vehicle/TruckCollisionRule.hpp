#pragma once

namespace engine {
struct Collision;
}

namespace vehicle {

class TruckController;

// A rule of the game plugged into a truck's collision handling. For each collision the truck reports,
// every rule may first veto it (nothing at all happens then: no effects, no damage, no later rule); the
// controller then plays its own contact effects and calls every rule's apply in the order they were added.
class TruckCollisionRule {
public:
    virtual ~TruckCollisionRule() = default;
    virtual bool admitCollision(TruckController&, const engine::Collision&) { return true; }
    virtual void applyCollision(TruckController&, const engine::Collision&) {}
};

} // namespace vehicle
