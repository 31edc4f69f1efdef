#pragma once
#include "engine/core/Color.hpp"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 size() const { return max - min; }
    glm::vec3 extents() const { return (max - min) * 0.5f; }
};

class Mesh;
using MeshPtr = std::shared_ptr<Mesh>;

// Editable triangle mesh: contiguous arrays of positions, normals and colours, and triangle indices whose
// winding gives the outward normal by cross(b - a, c - a). Whoever edits vertices calls markDirty() so the
// renderer re-uploads it.
class Mesh {
public:
    std::string name;
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec3> normals;
    std::vector<Color> colors;
    std::vector<uint32_t> indices;

    void recalculateNormals();
    void recalculateBounds();
    const Bounds& bounds() const { return bounds_; }
    // For code that moved the vertices and found their bounds on the way (the dent does).
    void setBounds(const Bounds& b) { bounds_ = b; }
    void markDirty() { ++version_; }
    // Bumped on every change; the renderer compares it with what it uploaded.
    uint64_t version() const { return version_; }
    std::shared_ptr<Mesh> clone() const;

    // Appends another mesh moved by `transform` (positions and normals).
    void append(const Mesh& other, const glm::mat4& transform = glm::mat4(1.0f));
    void setColor(const Color& c);
    size_t triangleCount() const { return indices.size() / 3; }

    // Flat-faced box centred on the origin; each face is a grid of `subdivisions` × `subdivisions`
    // quads, so the surface can be dented.
    static MeshPtr box(const glm::vec3& size, int subdivisions = 1, const Color& color = Color::white());
    // Cylinder along the X axis (a wheel), with caps.
    static MeshPtr cylinder(float radius, float width, int segments = 16, const Color& color = Color::white());
    // UV sphere.
    static MeshPtr sphere(float radius, int segments = 12, int rings = 8, const Color& color = Color::white());
    // Flat quad facing +Y.
    static MeshPtr plane(const glm::vec2& size, int subdivisions = 1, const Color& color = Color::white());
    // Flat ellipse facing +Y in `color` out to `core` (a share of its radius), whose vertex alpha then
    // runs smoothly to clear at the rim: a soft shadow or pool of light that needs no picture fitted to it.
    static MeshPtr softDisc(const glm::vec2& size, const Color& color, float core = 0.0f, int rings = 4, int segments = 20);

private:
    Bounds bounds_;
    uint64_t version_ = 1;
};

} // namespace engine
