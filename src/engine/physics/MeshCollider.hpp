#pragma once
#include "engine/core/Mesh.hpp"
#include "engine/physics/Collider.hpp"

namespace engine {

// A collider from a mesh: its convex hull, or (static objects only) the exact triangles. A triangle mesh
// under a moving body falls back to the hull.
class MeshCollider : public Collider {
public:
    MeshPtr mesh() const { return mesh_; }
    void setMesh(MeshPtr m);
    bool convex() const { return convex_; }
    void setConvex(bool c);

    std::unique_ptr<btCollisionShape> createShape(const glm::vec3& scale) const override;
    void appendWorldTriangles(std::vector<glm::vec3>& vertices, std::vector<int>& indices) const override;

private:
    MeshPtr mesh_;
    bool convex_ = false;
};

} // namespace engine
