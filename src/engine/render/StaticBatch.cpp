#include "engine/render/StaticBatch.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"

#include <array>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

namespace engine {
namespace {

// Nothing on the object that could move it, hide it or change its look.
bool plain(const GameObject& o) {
    for (const auto& c : o.components()) {
        if (c->destroyed()) continue;
        Component* p = c.get();
        if (!dynamic_cast<MeshFilter*>(p) && !dynamic_cast<MeshRenderer*>(p) && !dynamic_cast<Collider*>(p)) return false;
    }
    return true;
}

bool solidMaterial(const Material& m) {
    return (m.shading == Shading::Lit || m.shading == Shading::Unlit) && m.color.a >= 0.999f;
}

struct Piece {
    MeshRenderer* renderer;
    const Mesh* mesh;
    glm::mat4 local; // in the root's frame
};

// Pieces that may share a mesh: one material, one turn and scale (rounded so float noise does not
// split them), one cell.
using Key = std::tuple<const Material*, std::array<long, 9>, long, long, long>;

Key keyOf(const Material* m, const glm::mat4& local, const glm::vec3& centre) {
    std::array<long, 9> basis;
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) basis[size_t(c * 3 + r)] = std::lround(local[c][r] * 1e4f);
    auto cell = [](float v) { return long(std::floor(v / StaticBatch::kCell)); };
    return {m, basis, cell(centre.x), cell(centre.y), cell(centre.z)};
}

void collect(GameObject& o, const glm::mat4& toRoot, std::vector<Piece>& out) {
    if (!o.activeInHierarchy() || !plain(o)) return;
    auto* r = o.getComponent<MeshRenderer>();
    auto* f = o.getComponent<MeshFilter>();
    if (r && f && r->enabled() && r->material && f->mesh && !f->mesh->indices.empty() && solidMaterial(*r->material))
        out.push_back({r, f->mesh.get(), toRoot * o.transform.worldMatrix()});
    for (auto* child : o.children()) collect(*child, toRoot, out);
}

} // namespace

size_t StaticBatch::combine(GameObject& root) {
    const glm::mat4 toRoot = glm::inverse(root.transform.worldMatrix());
    std::vector<Piece> pieces;
    for (auto* child : root.children()) collect(*child, toRoot, pieces);

    std::map<Key, std::vector<const Piece*>> groups;
    std::vector<Key> order; // the groups in the order their first piece was met, so the build is repeatable
    for (const Piece& p : pieces) {
        const glm::vec3 centre = glm::vec3(p.local * glm::vec4(p.mesh->bounds().center(), 1.0f));
        Key k = keyOf(p.renderer->material.get(), p.local, centre);
        auto& g = groups[k];
        if (g.empty()) order.push_back(k);
        g.push_back(&p);
    }

    size_t merged = 0;
    for (const Key& k : order) {
        const auto& group = groups[k];
        if (group.size() < 2) continue;
        // The merged object takes the pieces' turn and scale; each piece moves in by its offset only.
        const glm::mat4& first = group.front()->local;
        const glm::mat3 basis(first);
        const glm::vec3 scale{glm::length(basis[0]), glm::length(basis[1]), glm::length(basis[2])};
        const glm::mat3 rotation(basis[0] / scale.x, basis[1] / scale.y, basis[2] / scale.z);
        const glm::mat4 frame = glm::mat4(basis);
        const glm::mat4 fromRoot = glm::inverse(frame);

        auto mesh = std::make_shared<Mesh>();
        const auto& material = group.front()->renderer->material;
        mesh->name = "Static" + material->name;
        for (const Piece* p : group) mesh->append(*p->mesh, fromRoot * p->local);
        mesh->recalculateBounds();

        auto* o = root.scene().createObject(mesh->name, &root);
        o->transform.localRotation = glm::quat_cast(rotation);
        o->transform.localScale = scale;
        o->addComponent<MeshFilter>()->mesh = std::move(mesh);
        o->addComponent<MeshRenderer>()->material = material;
        for (const Piece* p : group) p->renderer->setEnabled(false);
        merged += group.size();
    }
    return merged;
}

} // namespace engine
