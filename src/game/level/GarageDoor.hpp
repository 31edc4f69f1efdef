#pragma once
#include "engine/core/Component.hpp"

#include <string>

namespace engine {
class Animation;
class Collider;
class GameObject;
class Wiring;
} // namespace engine

namespace game {

// The arena garage's roller door. Enabling the component runs one cycle: the door rolls up into its
// lintel, stays open until the truck in `leaving` and every other truck that came in meanwhile are out
// past the door line (and at least a moment), rolls down (and up again if a truck got in under it), and
// the component switches itself off again, so the next enable opens it once more. The door's collider
// is off while it is open, so nothing is ever shut in.
class GarageDoor : public engine::Component {
public:
    engine::Animation* animation = nullptr;
    engine::Collider* doorCollider = nullptr;
    // The truck that must be out before the door comes down (none: the shortest cycle).
    engine::GameObject* leaving = nullptr;

    // Seconds the door takes to roll up or down, and the least it stays open.
    static constexpr float kRollSeconds = 1.0f;
    static constexpr float kOpenSeconds = 1.0f;
    // A truck whose centre is this far in front of the door is out (a truck is about 5 m long).
    static constexpr float kClearance = 4.0f;

    // The door object at `doorPath` under the animated object is a shutter of `height` standing on the
    // floor; open, it is rolled up to a thin coil at its top.
    static void addClips(engine::Animation& animation, const std::string& doorPath, float height);
    // Whether `truck` has left the garage whose door is this component's object (the garage lies behind
    // the door along the object's +z).
    bool isOut(const engine::GameObject* truck) const;
    bool isOpen() const { return open_; }
    // Whether a truck other than `leaving` stands behind the door line (the player's truck can drive
    // in while the door is open; shut in, it would never reach the wave).
    bool otherTruckInside() const;

    void onEnable() override;
    void update() override;

    void requiredReferences(engine::Wiring& wiring) const override;

private:
    bool open_ = false;
    bool closing_ = false;
    float openFor_ = 0.0f;
};

} // namespace game
