#include "vehicle/CoarseBody.hpp"

#include "engine/Runtime.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Wiring.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "vehicle/BodyPanel.hpp"

namespace vehicle {

void CoarseBody::start() {
    renderer_ = gameObject().getComponent<engine::MeshRenderer>();
    // Not built before it is first drawn: most trucks of a level wait hidden for their wave.
    lateUpdate();
}

void CoarseBody::lateUpdate() {
    // Building it again is most of a dented truck's frame without a window: only one that shows, and
    // none where no frame is drawn at all (the level of detail still picks it there).
    if (!engine::Runtime::drawsFrames()) return;
    if (!engine::alive(renderer_) || renderer_->enabled()) refresh();
}

void CoarseBody::refresh() {
    auto* own = gameObject().getComponent<engine::MeshFilter>();
    if (!own) return;
    auto seen = [](engine::MeshFilter* p) { return engine::alive(p) && p->mesh ? Seen{p->mesh.get(), p->mesh->version()} : Seen{}; };
    bool same = own->mesh && seen_.size() == parts.size();
    for (size_t i = 0; same && i < parts.size(); ++i) same = seen(parts[i]) == seen_[i];
    if (same) return;
    if (!own->mesh) {
        own->mesh = std::make_shared<engine::Mesh>();
        own->mesh->name = gameObject().name;
    }
    rebuild(*own->mesh);
    seen_.clear();
    for (auto* p : parts) seen_.push_back(seen(p));
}

void CoarseBody::rebuild(engine::Mesh& out) const {
    out.vertices.clear();
    out.normals.clear();
    out.colors.clear();
    out.indices.clear();
    const glm::mat4 toOwn = glm::inverse(transform().worldMatrix());
    std::vector<uint32_t> indices;
    for (auto* p : parts) {
        if (!engine::alive(p) || !p->mesh) continue;
        const engine::Mesh& m = *p->mesh;
        auto* panel = p->gameObject().getComponent<BodyPanel>();
        if (panel && panel->faces().ready())
            panel->faces().middleIndices(m, indices);
        else
            indices = m.indices;
        const glm::mat4 place = toOwn * p->transform().worldMatrix();
        const glm::mat3 turn(place);
        const auto base = uint32_t(out.vertices.size());
        for (size_t i = 0; i < m.vertices.size(); ++i) {
            out.vertices.push_back(glm::vec3(place * glm::vec4(m.vertices[i], 1.0f)));
            out.normals.push_back(i < m.normals.size() ? glm::normalize(turn * m.normals[i]) : glm::vec3(0, 1, 0));
            out.colors.push_back(i < m.colors.size() ? m.colors[i] : engine::Color::white());
        }
        for (uint32_t k : indices) out.indices.push_back(base + k);
    }
    out.recalculateBounds();
    out.markDirty();
}

void CoarseBody::requiredReferences(engine::Wiring& wiring) const {
    wiring.needAll("parts", parts);
}

} // namespace vehicle
