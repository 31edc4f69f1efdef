#include "vehicle/BodyPanel.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/render/MeshFilter.hpp"

namespace vehicle {

bool BodyPanel::densify() {
    if (dense_ || !makeDense) return false;
    auto* filter = gameObject().getComponent<engine::MeshFilter>();
    if (!filter) return false;
    auto mesh = makeDense();
    if (!mesh) return false;
    if (filter->mesh) mesh->name = filter->mesh->name;
    filter->mesh = std::move(mesh);
    dense_ = true;
    return true;
}

void BodyPanel::prepareForDent(engine::MeshFilter& filter, const engine::Collision& collision, float radius,
                               std::vector<glm::vec3>& original) {
    auto* panel = filter.gameObject().getComponent<BodyPanel>();
    if (!panel || panel->dense() || !filter.mesh) return;
    const engine::Bounds& b = filter.mesh->bounds();
    const glm::vec3 lo = b.min - glm::vec3(radius), hi = b.max + glm::vec3(radius);
    bool reached = false;
    for (const auto& c : collision.contacts) {
        glm::vec3 p = filter.transform().inverseTransformPoint(c.point);
        reached |= glm::all(glm::greaterThan(p, lo)) && glm::all(glm::lessThan(p, hi));
    }
    if (reached && panel->densify()) original = filter.mesh->vertices;
}

} // namespace vehicle
