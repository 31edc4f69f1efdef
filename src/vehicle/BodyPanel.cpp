/*
 * Swaps a part's coarse mesh for its dense dent grid just ahead of a dent. prepareForDent moves
 * the contacts into the part's own space, builds the grid on the first near hit, and hands
 * PanelFaces the tiles reached. When the coarse mesh does not fit the grid, takeWholeGrid swaps it
 * in one go, and wholeGrid_ makes later calls return early.
 */
#include "vehicle/BodyPanel.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/render/MeshFilter.hpp"

namespace vehicle {

std::vector<glm::vec3> BodyPanel::restShape() const {
    if (faces_.ready()) return faces_.restShape();
    // The filter's mesh may be dented by now, so the undented vertices come from a freshly built
    // grid.
    if (wholeGrid_) return makeDense ? makeDense()->vertices : std::vector<glm::vec3>{}; // the whole grid
    auto* filter = gameObject().getComponent<engine::MeshFilter>();
    if (!filter || !filter->mesh) return {};
    return filter->mesh->vertices; // still coarse and so undented
}

void BodyPanel::takeWholeGrid(engine::MeshFilter& filter, engine::MeshPtr mesh, std::vector<glm::vec3>& original) {
    if (filter.mesh) mesh->name = filter.mesh->name;
    filter.mesh = std::move(mesh);
    // Read back through the filter because mesh has been moved from; this replaces the caller's
    // copy rather than appending to it.
    original = filter.mesh->vertices;
    wholeGrid_ = true;
}

void BodyPanel::prepareForDent(engine::MeshFilter& filter, const engine::Collision& collision, float radius,
                               std::vector<glm::vec3>& original) {
    auto* panel = filter.gameObject().getComponent<BodyPanel>();
    if (!panel || !filter.mesh) return;
    if (panel->wholeGrid_) return;
    std::vector<glm::vec3> points;
    points.reserve(collision.contacts.size());
    for (const auto& c : collision.contacts) points.push_back(filter.transform().inverseTransformPoint(c.point));

    if (!panel->faces_.ready()) {
        // The grid is built the first time a hit comes near the part at all.
        const engine::Bounds& b = filter.mesh->bounds();
        // A contact just outside the part can still dent it: with radius 0.5, a box ending at 2
        // accepts points below 2.5.
        const glm::vec3 lo = b.min - glm::vec3(radius), hi = b.max + glm::vec3(radius);
        bool near = false;
        for (const glm::vec3& p : points) near |= glm::all(glm::greaterThan(p, lo)) && glm::all(glm::lessThan(p, hi));
        if (!near || !panel->makeDense) return;
        auto dense = panel->makeDense();
        if (!dense) return;
        if (!panel->faces_.init(*filter.mesh, dense)) {
            panel->takeWholeGrid(filter, std::move(dense), original);
            return;
        }
    }
    std::vector<size_t> reached;
    for (const glm::vec3& p : points) panel->faces_.reached(p, radius, reached);
    if (reached.empty()) return;
    panel->faces_.take(*filter.mesh, reached, original);
}

} // namespace vehicle
