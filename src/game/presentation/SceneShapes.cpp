/*
 * Builds coloured meshes in code and places them in a scene. ramp() and bowl() append faces
 * through quad() and tri(), then hand the mesh to finish(), which has to come last because normals
 * and bounds are worked out from the complete geometry. Faces share no vertices, so each keeps its
 * own colour and a flat normal. material() and solid() supply the rest: the surface, and the
 * object that carries both.
 */
#include "game/presentation/SceneShapes.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"

#include <cmath>

namespace game::shapes {

namespace {
// A flat quad with its own vertices; a, b, c wind so that their normal points out of the shape.
void quad(engine::Mesh& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, engine::Color color) {
    // Indices count from the vertices already present, so faces can be appended in any order. The
    // second quad of a ramp has base 4 and gets 4, 5, 6 and 4, 6, 7.
    auto base = uint32_t(m.vertices.size());
    m.vertices.insert(m.vertices.end(), {a, b, c, d});
    m.colors.insert(m.colors.end(), 4, color);
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}
void tri(engine::Mesh& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, engine::Color color) {
    auto base = uint32_t(m.vertices.size());
    m.vertices.insert(m.vertices.end(), {a, b, c});
    m.colors.insert(m.colors.end(), 3, color);
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
}
engine::MeshPtr finish(std::shared_ptr<engine::Mesh> m, const char* name) {
    m->name = name;
    m->recalculateNormals();
    m->recalculateBounds();
    return m;
}
} // namespace

engine::MeshPtr ramp(glm::vec3 size, engine::Color color) {
    auto m = std::make_shared<engine::Mesh>();
    float x = size.x * 0.5f, z = size.z * 0.5f, y = size.y;
    // For size {4, 2, 6} the low edge runs from (-2, 0, -3) to (2, 0, -3) and the top edge from
    // (-2, 2, 3) to (2, 2, 3).
    glm::vec3 bl{-x, 0, -z}, br{x, 0, -z}, fl{-x, 0, z}, fr{x, 0, z}, tl{-x, y, z}, tr{x, y, z};
    quad(*m, bl, tl, tr, br, color);                  // the slope
    quad(*m, fr, tr, tl, fl, color.scaled(0.8f));     // the drop at the top end
    quad(*m, bl, br, fr, fl, color.scaled(0.6f));     // bottom
    tri(*m, bl, fl, tl, color.scaled(0.85f));         // left side
    tri(*m, br, tr, fr, color.scaled(0.85f));         // right side
    return finish(m, "ramp");
}

engine::MeshPtr bowl(glm::vec3 size, float bottomWidth, engine::Color color) {
    auto m = std::make_shared<engine::Mesh>();
    // size.z is not read. bottomWidth has to stay below size.x for the sides to slope.
    float h = size.x * 0.5f, b = bottomWidth * 0.5f, d = size.y;
    quad(*m, {-b, -d, -b}, {-b, -d, b}, {b, -d, b}, {b, -d, -b}, color.scaled(0.7f));
    // The south slope, then the same slope turned a quarter at a time.
    for (int side = 0; side < 4; ++side) {
        float a = glm::radians(90.0f * float(side)), c = std::cos(a), s = std::sin(a);
        // A turn about y: at side 1 it takes (x, z) to (z, -x), so the edge at z = -h lands on x =
        // -h. A turn keeps the winding, so the face still looks inwards.
        auto turn = [&](glm::vec3 p) { return glm::vec3(p.x * c + p.z * s, p.y, -p.x * s + p.z * c); };
        quad(*m, turn({-h, 0, -h}), turn({-b, -d, -b}), turn({b, -d, -b}), turn({h, 0, -h}), color.scaled(side % 2 ? 0.85f : 0.95f));
    }
    return finish(m, "bowl");
}

engine::MaterialPtr material(const std::string& name, engine::Color color, const std::string& texture,
                             engine::Shading shading, float textureScale) {
    auto mat = std::make_shared<engine::Material>();
    mat->name = name;
    mat->color = color;
    mat->texture = texture;
    mat->shading = shading;
    mat->textureScale = textureScale;
    return mat;
}

engine::GameObject* solid(engine::Scene& scene, const std::string& name, engine::GameObject* parent, engine::MeshPtr mesh,
                          engine::MaterialPtr material, glm::vec3 position, float yaw) {
    auto* o = scene.createObject(name, parent);
    o->transform.localPosition = position;
    o->transform.setLocalEulerAngles({0.0f, yaw, 0.0f});
    o->addComponent<engine::MeshFilter>()->mesh = std::move(mesh);
    o->addComponent<engine::MeshRenderer>()->material = std::move(material);
    return o;
}

} // namespace game::shapes
