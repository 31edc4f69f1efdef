#pragma once
#include <glm/glm.hpp>

#include <optional>

namespace vehicle {

class DrivingAI;

// A rule of the game plugged into the driving AI's per-step steering. Asked once per physics step while
// the truck accepts control; a position it returns is the navigation destination for that step.
class DrivingAIRule {
public:
    virtual ~DrivingAIRule() = default;
    virtual std::optional<glm::vec3> destinationOverride(DrivingAI& ai) = 0;
};

} // namespace vehicle
