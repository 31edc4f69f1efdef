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

// Editable triangle mesh. Whoever edits vertices calls markDirty() so the renderer re-uploads it.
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
    void markDirty() { ++version_; }
    // Bumped on every change; the renderer compares it with what it uploaded.
    uint64_t version() const { return version_; }
    std::shared_ptr<Mesh> clone() const;

private:
    Bounds bounds_;
    uint64_t version_ = 1;
};

using MeshPtr = std::shared_ptr<Mesh>;

} // namespace engine
