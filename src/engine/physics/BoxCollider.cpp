/*
 * Describes a box both as a Bullet shape and as world-space triangles.
 */
#include "engine/physics/BoxCollider.hpp"

#include "engine/core/GameObject.hpp"

#include <btBulletCollisionCommon.h>

namespace engine {

void BoxCollider::setSize(const glm::vec3& s) {
    size_ = glm::abs(s);
    shapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::createShape(const glm::vec3& scale) const {
    // Bullet takes half extents: size 2 at scale -3 gives 3. The minimum keeps flat boxes from
    // having zero thickness.
    glm::vec3 half = glm::max(size_ * glm::abs(scale) * 0.5f, glm::vec3(0.005f));
    return std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
}

void BoxCollider::appendWorldTriangles(std::vector<glm::vec3>& vertices, std::vector<int>& indices) const {
    glm::mat4 m = transform().worldMatrix();
    glm::vec3 h = size_ * 0.5f;
    // Indices start after the vertices already in the list, so several colliders can share the
    // buffers.
    int base = int(vertices.size());
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i pick the sign of x, y and z: corner 5 is +x, -y, +z. The face table
        // depends on this numbering.
        glm::vec3 corner{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
        vertices.push_back(glm::vec3(m * glm::vec4(center() + corner, 1.0f)));
    }
    // Two triangles per face, wound to face outwards in a left-handed frame.
    static constexpr int faces[12][3] = {{0, 2, 1}, {1, 2, 3}, {4, 5, 6}, {5, 7, 6}, {0, 1, 4}, {1, 5, 4},
                                         {2, 6, 3}, {3, 6, 7}, {0, 4, 2}, {2, 4, 6}, {1, 3, 5}, {3, 7, 5}};
    for (auto& f : faces)
        for (int k : f) indices.push_back(base + k);
}

} // namespace engine
