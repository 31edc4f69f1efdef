/*
 * Turns a mesh into a Bullet shape and into world-space triangles. createShape bakes the scale
 * into the points and builds either a reduced convex hull or a triangle mesh; appendWorldTriangles
 * uses the mesh's own triangles even where the physics shape is a hull.
 */
#include "engine/physics/MeshCollider.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"

#include <BulletCollision/CollisionShapes/btShapeHull.h>
#include <btBulletCollisionCommon.h>

namespace engine {
namespace {
// The triangle data has to live as long as the shape that points into it.
class OwnedTriangleMeshShape : public btBvhTriangleMeshShape {
public:
    // The base is built before data_, so it takes the raw pointer while `data` still owns the
    // mesh; the move afterwards leaves the mesh at the same address.
    explicit OwnedTriangleMeshShape(std::unique_ptr<btTriangleMesh> data)
        : btBvhTriangleMeshShape(data.get(), true), data_(std::move(data)) {}

private:
    std::unique_ptr<btTriangleMesh> data_;
};
} // namespace

void MeshCollider::setMesh(MeshPtr m) {
    mesh_ = std::move(m);
    shapeChanged();
}

void MeshCollider::setConvex(bool c) {
    convex_ = c;
    shapeChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider::createShape(const glm::vec3& scale) const {
    if (!mesh_ || mesh_->vertices.empty()) return nullptr;
    // Bullet's BVH triangle mesh is meant for static objects, so a body above forces the hull
    // whatever convex_ says. Fewer than three indices make no triangle, and the points alone then
    // give a hull.
    bool moving = attachedRigidbody() != nullptr;
    if (convex_ || moving || mesh_->indices.size() < 3) {
        btConvexHullShape raw;
        // Passing false puts off the bounding box, which is worked out once after the last point.
        for (auto& v : mesh_->vertices) raw.addPoint(btVector3(v.x * scale.x, v.y * scale.y, v.z * scale.z), false);
        raw.recalcLocalAabb();
        // Reduce big meshes to a hull of a few dozen points: contacts stay cheap.
        btShapeHull hull(&raw);
        hull.buildHull(raw.getMargin());
        auto shape = std::make_unique<btConvexHullShape>();
        for (int i = 0; i < hull.numVertices(); ++i) shape->addPoint(hull.getVertexPointer()[i], false);
        // If the reduction yields no points, the hull takes every scaled vertex instead of staying
        // empty.
        if (hull.numVertices() == 0)
            for (auto& v : mesh_->vertices) shape->addPoint(btVector3(v.x * scale.x, v.y * scale.y, v.z * scale.z), false);
        shape->recalcLocalAabb();
        return shape;
    }
    auto tris = std::make_unique<btTriangleMesh>();
    const auto& vs = mesh_->vertices;
    // An incomplete last triangle is dropped: with 7 indices the loop runs for 0 and 3 and leaves
    // index 6 alone.
    for (size_t i = 0; i + 2 < mesh_->indices.size(); i += 3) {
        uint32_t a = mesh_->indices[i], b = mesh_->indices[i + 1], c = mesh_->indices[i + 2];
        // An index past the vertex list costs only its own triangle.
        if (a >= vs.size() || b >= vs.size() || c >= vs.size()) continue;
        auto sc = [&](const glm::vec3& v) { return btVector3(v.x * scale.x, v.y * scale.y, v.z * scale.z); };
        tris->addTriangle(sc(vs[a]), sc(vs[b]), sc(vs[c]));
    }
    // Every triangle may have been skipped; on null, attachStatic leaves the collider out of the
    // world.
    if (tris->getNumTriangles() == 0) {
        Log::error("mesh collider on '" + gameObject().name + "' has no valid triangles");
        return nullptr;
    }
    return std::make_unique<OwnedTriangleMeshShape>(std::move(tris));
}

void MeshCollider::appendWorldTriangles(std::vector<glm::vec3>& vertices, std::vector<int>& indices) const {
    if (!mesh_) return;
    glm::mat4 m = transform().worldMatrix();
    // Mesh indices are shifted past the vertices already in the list: with 100 there, mesh index 2
    // becomes 102.
    int base = int(vertices.size());
    // The centre is added before the matrix is applied, so it is scaled and rotated along with the
    // vertices.
    for (auto& v : mesh_->vertices) vertices.push_back(glm::vec3(m * glm::vec4(center() + v, 1.0f)));
    for (size_t i = 0; i + 2 < mesh_->indices.size(); i += 3) {
        uint32_t a = mesh_->indices[i], b = mesh_->indices[i + 1], c = mesh_->indices[i + 2];
        if (a >= mesh_->vertices.size() || b >= mesh_->vertices.size() || c >= mesh_->vertices.size()) continue;
        indices.push_back(base + int(a));
        indices.push_back(base + int(b));
        indices.push_back(base + int(c));
    }
}

} // namespace engine
