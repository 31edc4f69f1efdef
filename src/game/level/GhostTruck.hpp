#pragma once
#include "engine/core/Component.hpp"
#include "game/level/data/GhostRun.hpp"

#include <memory>

namespace engine {
class Scene;
}

namespace game {

// A truck model with no body of its own that follows a recorded run pose by pose: see-through as the
// ghost of the best run beside the player, solid as the truck of a replay.
class GhostTruck : public engine::Component {
public:
    std::shared_ptr<const GhostRun> run;

    // Puts the truck where the run was after `step` steps (over the line past its end).
    void showAt(size_t step);

    // A ghost of `run` in the looks of player truck `look` (hidden until shown), see-through or solid.
    static GhostTruck* build(engine::Scene& scene, std::shared_ptr<const GhostRun> run, int look, bool seeThrough);

    static constexpr float kAlpha = 0.5f;
};

} // namespace game
