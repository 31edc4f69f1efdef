/*
 * A ball-shaped collider whose radius, kept at zero or above by its setter, sizes both the physics
 * shape and the triangle outline.
 */
#pragma once
#include "engine/physics/Collider.hpp"

namespace engine {

class SphereCollider : public Collider {
public:
    float radius() const { return radius_; }
    void setRadius(float r);

    std::unique_ptr<btCollisionShape> createShape(const glm::vec3& scale) const override;
    void appendWorldTriangles(std::vector<glm::vec3>& vertices, std::vector<int>& indices) const override;

private:
    float radius_ = 0.5f;
};

} // namespace engine
