/*
 * Turns a radius and centre into a Bullet sphere for the simulation, and into world-space
 * triangles for code that needs a surface.
 */
#include "engine/physics/SphereCollider.hpp"

#include "engine/core/GameObject.hpp"

#include <btBulletCollisionCommon.h>

#include <algorithm>

namespace engine {

void SphereCollider::setRadius(float r) {
    radius_ = std::max(0.0f, r);
    shapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::createShape(const glm::vec3& scale) const {
    glm::vec3 s = glm::abs(scale);
    // A sphere has one radius, so the largest axis of the scale wins: radius 0.5 at scale (1, -3,
    // 2) gives 1.5. The floor keeps a zero radius or scale from making an empty shape.
    return std::make_unique<btSphereShape>(std::max(0.005f, radius_ * std::max({s.x, s.y, s.z})));
}

void SphereCollider::appendWorldTriangles(std::vector<glm::vec3>& vertices, std::vector<int>& indices) const {
    // An octahedron is enough for walkable-ground purposes.
    glm::mat4 m = transform().worldMatrix();
    // New indices start after the vertices already there, so several colliders can append to the
    // same vectors.
    int base = int(vertices.size());
    const glm::vec3 dirs[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (auto& d : dirs) vertices.push_back(glm::vec3(m * glm::vec4(center() + d * radius_, 1.0f)));
    static constexpr int faces[8][3] = {{2, 4, 0}, {2, 1, 4}, {2, 5, 1}, {2, 0, 5}, {3, 0, 4}, {3, 4, 1}, {3, 1, 5}, {3, 5, 0}};
    for (auto& f : faces)
        for (int k : f) indices.push_back(base + k);
}

} // namespace engine
