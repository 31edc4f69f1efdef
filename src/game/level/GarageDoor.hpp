#pragma once
#include "engine/core/Component.hpp"

namespace engine {
class Animation;
class Collider;
} // namespace engine

namespace game {

// The arena garage's roller door. Enabling the component runs one cycle: the door rolls up, stays open
// long enough for a truck to drive out, rolls down, and the component switches itself off again, so the
// next enable opens it once more. The door's collider is off while it is open.
class GarageDoor : public engine::Component {
public:
    engine::Animation* animation = nullptr;
    engine::Collider* doorCollider = nullptr;

    // Seconds the door takes to roll up, stays open, and takes to roll down.
    static constexpr float kRollSeconds = 1.0f;
    static constexpr float kOpenSeconds = 2.5f;

    // The clip the door's Animation plays: the door object is `doorPath` under the animated object.
    static void addCycleClip(engine::Animation& animation, const std::string& doorPath, float closedY, float openY);

    void onEnable() override;
    void update() override;
};

} // namespace game
