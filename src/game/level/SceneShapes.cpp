/*
 * Builds simple coloured meshes in code and puts them into the scene as objects. box(), ramp() and
 * cylinder() collect faces through quad() and tri(), then pass the mesh to finish(), which derives
 * normals and bounds from the completed vertices. solid() joins such a mesh with a material from
 * material() on a new object.
 */
#include "game/level/SceneShapes.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"

#include <cmath>

namespace game::shapes {

namespace {
// Adds a flat quad (a, b, c, d counter-clockwise seen from outside) with its own vertices.
void quad(engine::Mesh& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, engine::Color color) {
    // Indices count from the vertices already present: the second quad of a mesh starts at 4 and
    // adds 4, 5, 6 and 4, 6, 7.
    auto base = uint32_t(m.vertices.size());
    m.vertices.insert(m.vertices.end(), {a, b, c, d});
    m.colors.insert(m.colors.end(), 4, color);
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}
// Like quad(), it shares no vertices with its neighbours, so each face keeps its own normal and
// the edges stay sharp.
void tri(engine::Mesh& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, engine::Color color) {
    auto base = uint32_t(m.vertices.size());
    m.vertices.insert(m.vertices.end(), {a, b, c});
    m.colors.insert(m.colors.end(), 3, color);
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
}
engine::MeshPtr finish(std::shared_ptr<engine::Mesh> m, const char* name) {
    m->name = name;
    // Normals come from the winding order, so swapping two corners in a caller turns that face
    // inside out.
    m->recalculateNormals();
    m->recalculateBounds();
    return m;
}
} // namespace

// Every face winds so that its computed normal points out of the shape.
engine::MeshPtr box(glm::vec3 size, engine::Color color) {
    auto m = std::make_shared<engine::Mesh>();
    // The box is centred on its origin on all three axes, unlike the ramp and the cylinder, which
    // stand on y = 0.
    glm::vec3 h = size * 0.5f;
    glm::vec3 p[8] = {{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {-h.x, h.y, -h.z},
                      {-h.x, -h.y, h.z},  {h.x, -h.y, h.z},  {h.x, h.y, h.z},  {-h.x, h.y, h.z}};
    // Shading is baked into the vertex colours: full on top, 0.85 on the sides and 0.6 underneath.
    engine::Color side = color.scaled(0.85f);
    quad(*m, p[0], p[3], p[2], p[1], side);       // back (-z)
    quad(*m, p[5], p[6], p[7], p[4], side);       // front (+z)
    quad(*m, p[4], p[7], p[3], p[0], side);       // left (-x)
    quad(*m, p[1], p[2], p[6], p[5], side);       // right (+x)
    quad(*m, p[3], p[7], p[6], p[2], color);      // top
    quad(*m, p[0], p[1], p[5], p[4], color.scaled(0.6f)); // bottom
    return finish(m, "box");
}

engine::MeshPtr ramp(glm::vec3 size, engine::Color color) {
    auto m = std::make_shared<engine::Mesh>();
    // The slope climbs towards +z. A size of (4, 2, 10) gives a low edge at z = -5, y = 0 and a
    // top edge at z = 5, y = 2, with the origin in the middle of the base.
    float x = size.x * 0.5f, z = size.z * 0.5f, y = size.y;
    glm::vec3 bl{-x, 0, -z}, br{x, 0, -z}, fl{-x, 0, z}, fr{x, 0, z}, tl{-x, y, z}, tr{x, y, z};
    quad(*m, bl, tl, tr, br, color);                  // the slope
    quad(*m, fr, tr, tl, fl, color.scaled(0.8f));     // the drop at the top end
    quad(*m, bl, br, fr, fl, color.scaled(0.6f));     // bottom
    tri(*m, bl, fl, tl, color.scaled(0.85f));         // left side
    tri(*m, br, tr, fr, color.scaled(0.85f));         // right side
    return finish(m, "ramp");
}

engine::MeshPtr cylinder(float radius, float height, int sides, engine::Color color) {
    auto m = std::make_shared<engine::Mesh>();
    // Fewer than three sides would enclose no volume.
    sides = std::max(3, sides);
    auto at = [&](int i, float y) {
        // Angle 0 lies on +z and grows towards +x. The last side asks for i = sides, a full turn,
        // which closes the ring.
        float a = 2.0f * 3.14159265f * float(i) / float(sides);
        return glm::vec3(std::sin(a) * radius, y, std::cos(a) * radius);
    };
    glm::vec3 top{0, height, 0}, bottom{0, 0, 0};
    for (int i = 0; i < sides; ++i) {
        glm::vec3 a0 = at(i, 0), a1 = at(i + 1, 0), b0 = at(i, height), b1 = at(i + 1, height);
        // Neighbouring sides alternate between 0.9 and 0.8 brightness, so the facets can be told
        // apart and a turning cylinder shows its motion.
        quad(*m, a0, a1, b1, b0, color.scaled(i % 2 ? 0.8f : 0.9f));
        tri(*m, top, b0, b1, color);
        // The rim points come in the opposite order to the top cap, so that this face points down.
        tri(*m, bottom, a1, a0, color.scaled(0.6f));
    }
    return finish(m, "cylinder");
}

engine::MaterialPtr material(const std::string& name, engine::Color color, const std::string& texture,
                             engine::Shading shading, float textureScale) {
    // Each call makes a new material, even for a name used before, so changing one result leaves
    // the others alone.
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
    // Position and yaw are relative to the parent when one is given.
    o->transform.localPosition = position;
    o->transform.setLocalEulerAngles({0.0f, yaw, 0.0f});
    o->addComponent<engine::MeshFilter>()->mesh = std::move(mesh);
    o->addComponent<engine::MeshRenderer>()->material = std::move(material);
    return o;
}

} // namespace game::shapes
