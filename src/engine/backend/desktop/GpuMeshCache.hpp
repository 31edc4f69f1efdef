#pragma once
#include "engine/core/Mesh.hpp"

#include <epoxy/gl.h>

#include <memory>
#include <unordered_map>

namespace engine {

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei indexCount = 0;
    size_t vertexCapacity = 0, indexCapacity = 0;
    uint64_t version = 0;
    std::weak_ptr<Mesh> owner;
    long lastUsed = 0;
    // Bounding sphere in mesh space, for culling.
    glm::vec3 center{0.0f};
    float radius = 0.0f;
    // A closed mesh whose triangles all wind one way may skip its back faces; `outwardClockwise` says
    // which way (a triangle whose corner order agrees with its normals is clockwise on screen).
    bool closed = false;
    bool outwardClockwise = true;
    size_t analysedIndices = 0;
};

// Vertex buffers of the meshes on screen. A mesh is uploaded again only when its version changed
// (a dent), and buffers of meshes that are gone are freed.
class GpuMeshCache {
public:
    GpuMeshCache() = default;
    GpuMeshCache(const GpuMeshCache&) = delete;
    GpuMeshCache& operator=(const GpuMeshCache&) = delete;
    ~GpuMeshCache();

    const GpuMesh* get(const MeshPtr& mesh, long frame);
    // Frees buffers unused for a while or whose mesh was released; returns how many.
    int collect(long frame);
    void clear();
    // Uploads so far (the render tests check that still meshes are not re-sent).
    long uploads() const { return uploads_; }
    size_t size() const { return meshes_.size(); }

    // Whether the mesh is closed and consistently wound (see GpuMesh::closed).
    static void analyse(GpuMesh& g, const Mesh& m);

private:
    void upload(GpuMesh& g, const Mesh& m);
    std::unordered_map<const Mesh*, GpuMesh> meshes_;
    long uploads_ = 0;
};

} // namespace engine
