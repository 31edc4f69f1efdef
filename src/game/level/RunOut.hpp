#pragma once
#include "engine/core/Component.hpp"

namespace game {

// The straight after a stunt course's finish line: once the player's truck is on it the course takes
// the controls and holds the brakes, so the truck stops on the run-out instead of driving off its end.
class RunOut : public engine::Component {
public:
    void onTriggerEnter(engine::Collider& other) override;
};

} // namespace game
