#pragma once
#include "engine/core/Component.hpp"
#include "game/level/data/StuntCourseData.hpp"

#include <glm/glm.hpp>

#include <vector>

namespace engine {
class GameObject;
class Scene;
class Wiring;
} // namespace engine

namespace game {

// A stunt course placed in its scene: its decks, ramps and pads with their colliders, guard rails on the
// narrow decks, the finish volume with its fireworks, the run-out that stops the truck after the line and
// the fall volume under it all. It keeps the centre line a driver follows, with the speed for each point.
class StuntCourse : public engine::Component {
public:
    std::vector<StuntCourseData::LinePoint> drivingPlan;
    engine::GameObject* finish = nullptr;
    engine::GameObject* fall = nullptr;

    // Builds the course (inactive) as a root object "StuntLevelN".
    static engine::GameObject* build(engine::Scene& scene, const StuntCourseData& data);

    // How far below the lowest deck the fall volume waits.
    static constexpr float kFallDepth = 12.0f;
    void requiredReferences(engine::Wiring& wiring) const override;
};

} // namespace game
