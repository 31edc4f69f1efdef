#include "engine/render/Mesh.hpp"

namespace engine {

void Mesh::recalculateNormals() {
    normals.assign(vertices.size(), glm::vec3(0.0f));
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        // A triangle with an index past the end of the vertices is skipped whole, before its
        // corners are read.
        if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
        // The length of this product is twice the triangle's area, so at a shared vertex large
        // triangles weigh more than small ones.
        glm::vec3 n = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (auto& n : normals) {
        float len = glm::length(n);
        // A vertex in no triangle, or one whose contributions cancel out, has no direction to
        // normalise and gets straight up instead of a division by zero.
        n = len > 1e-8f ? n / len : glm::vec3(0, 1, 0);
    }
    markDirty();
}

void Mesh::recalculateBounds() {
    if (vertices.empty()) {
        bounds_ = {};
        return;
    }
    bounds_.min = bounds_.max = vertices[0];
    for (auto& v : vertices) {
        bounds_.min = glm::min(bounds_.min, v);
        bounds_.max = glm::max(bounds_.max, v);
    }
}

std::shared_ptr<Mesh> Mesh::clone() const {
    auto m = std::make_shared<Mesh>(*this);
    // The arrays are copied by value, so edits to the clone leave the source alone. Its version
    // starts over, so version numbers can be compared only within one mesh.
    m->version_ = 1;
    return m;
}

} // namespace engine
