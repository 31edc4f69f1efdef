#pragma once
#include "engine/physics/Collider.hpp"

namespace engine {

class BoxCollider : public Collider {
public:
    // Full edge lengths in the object's own units.
    glm::vec3 size() const { return size_; }
    void setSize(const glm::vec3& s);

    std::unique_ptr<btCollisionShape> createShape(const glm::vec3& scale) const override;
    void appendWorldTriangles(std::vector<glm::vec3>& vertices, std::vector<int>& indices) const override;

private:
    glm::vec3 size_{1.0f};
};

} // namespace engine
