#include "vehicle/Headlights.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Mesh.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Wiring.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/RenderSettings.hpp"
#include "vehicle/TruckModels.hpp"

#include <algorithm>

namespace vehicle {
namespace {
engine::MaterialPtr glow(const engine::Color& c) {
    auto m = std::make_shared<engine::Material>();
    m->name = "Headlight";
    m->shading = engine::Shading::Additive;
    m->color = c;
    return m;
}

// A soft round glow, brightest in the middle (its fade is in the vertex alpha, so it fills its size).
engine::GameObject* quad(engine::GameObject& parent, const char* name, glm::vec2 size, glm::vec3 pos, glm::vec3 euler,
                         const engine::MaterialPtr& material) {
    auto* o = parent.scene().createObject(name, &parent);
    o->transform.localPosition = pos;
    o->transform.localRotation = glm::quat(glm::radians(euler));
    auto mesh = engine::Mesh::softDisc(size, engine::Color::white(), 0.15f);
    mesh->name = name;
    o->addComponent<engine::MeshFilter>()->mesh = mesh;
    o->addComponent<engine::MeshRenderer>()->material = material;
    return o;
}
} // namespace

Headlights* Headlights::fit(const TruckParts& parts) {
    if (!parts.root || !parts.body) return nullptr;
    // The body's box in the truck's own frame (ground at y 0, nose towards +z).
    glm::mat4 toRoot = glm::inverse(parts.root->transform.worldMatrix());
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (auto* mf : parts.bodyMeshes) {
        if (!mf || !mf->mesh || mf->mesh->vertices.empty()) continue;
        glm::mat4 m = toRoot * mf->transform().worldMatrix();
        const engine::Bounds& b = mf->mesh->bounds();
        for (int k = 0; k < 8; ++k) {
            glm::vec3 corner{k & 1 ? b.max.x : b.min.x, k & 2 ? b.max.y : b.min.y, k & 4 ? b.max.z : b.min.z};
            glm::vec3 p = glm::vec3(m * glm::vec4(corner, 1.0f));
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
    }
    if (lo.x > hi.x) return nullptr;
    auto* h = parts.body->addComponent<Headlights>();
    h->lamps = parts.root->scene().createObject("Headlights", parts.body);
    h->lamps->transform.localPosition = glm::vec3(glm::inverse(toRoot * parts.body->transform.worldMatrix()) * glm::vec4(0, 0, 0, 1));
    const float width = hi.x - lo.x, y = lo.y + (hi.y - lo.y) * 0.45f, nose = hi.z + 0.05f;
    auto lens = glow(engine::Color::rgb(255, 246, 210));
    for (float side : {-1.0f, 1.0f})
        quad(*h->lamps, "Lamp", {0.7f, 0.7f}, {side * width * 0.34f, y, nose}, {90, 0, 0}, lens);
    // The beam: a long soft pool on the ground in front of the nose.
    auto beam = glow(engine::Color{1.0f, 0.95f, 0.8f, 0.55f});
    quad(*h->lamps, "Beam", {width * 2.2f, 11.0f}, {0, 0.06f, nose + 5.5f}, {0, 0, 0}, beam);
    h->lamps->setActive(false);
    return h;
}

void Headlights::update() {
    // The level may pick its sky after the trucks are out: follow it.
    bool night = engine::RenderSettings::current().sky == engine::SkyKind::Night;
    if (lamps && lamps->activeSelf() != night) lamps->setActive(night);
}

bool Headlights::lit() const { return lamps && lamps->activeInHierarchy(); }

void Headlights::requiredReferences(engine::Wiring& wiring) const {
    wiring.need("lamps", lamps);
}

} // namespace vehicle
