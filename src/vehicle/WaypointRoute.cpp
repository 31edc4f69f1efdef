/*
 * Answers the route's queries from `points` or, while that is empty, from the child objects'
 * present positions, through one shared index.
 */
#include "vehicle/WaypointRoute.hpp"

#include "engine/core/GameObject.hpp"

namespace vehicle {

size_t WaypointRoute::count() const { return points.empty() ? gameObject().children().size() : points.size(); }

glm::vec3 WaypointRoute::point(size_t i) const {
    size_t n = count();
    if (n == 0) return transform().position();
    // Wraps round the loop: with four points, index 4 gives point 0.
    i %= n;
    return points.empty() ? gameObject().children()[i]->transform.position() : points[i];
}

size_t WaypointRoute::nearest(const glm::vec3& p) const {
    size_t best = 0;
    float bestSq = 1e30f;
    for (size_t i = 0; i < count(); ++i) {
        glm::vec3 d = point(i) - p;
        // Height is ignored; an empty route gives 0.
        d.y = 0.0f;
        float sq = glm::dot(d, d);
        if (sq < bestSq) {
            bestSq = sq;
            best = i;
        }
    }
    return best;
}

} // namespace vehicle
