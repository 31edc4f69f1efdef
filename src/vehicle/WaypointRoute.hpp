#pragma once
#include "engine/core/Component.hpp"

#include <glm/glm.hpp>

#include <vector>

namespace vehicle {

// A closed loop of points around an arena that opponents drive when they have nowhere else to go. The
// points are the object's children, in order, unless `points` is filled.
class WaypointRoute : public engine::Component {
public:
    std::vector<glm::vec3> points;

    size_t count() const;
    glm::vec3 point(size_t i) const;
    // The index of the point nearest to `p`.
    size_t nearest(const glm::vec3& p) const;
};

} // namespace vehicle
