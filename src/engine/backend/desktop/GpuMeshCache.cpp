#include "engine/backend/desktop/GpuMeshCache.hpp"

#include "engine/backend/desktop/DriverClock.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace engine {
namespace {
struct Vertex {
    float pos[3];
    float normal[3];
    float color[4];
};
void release(GpuMesh& g) {
    if (g.vao) glDeleteVertexArrays(1, &g.vao);
    if (g.vbo) glDeleteBuffers(1, &g.vbo);
    if (g.ebo) glDeleteBuffers(1, &g.ebo);
    g.vao = g.vbo = g.ebo = 0;
}
} // namespace

GpuMeshCache::~GpuMeshCache() { clear(); }

void GpuMeshCache::clear() {
    for (auto& [_, g] : meshes_) release(g);
    meshes_.clear();
}

const GpuMesh* GpuMeshCache::get(const MeshPtr& mesh, long frame) {
    if (!mesh || mesh->vertices.empty() || mesh->indices.empty()) return nullptr;
    auto it = meshes_.find(mesh.get());
    if (it != meshes_.end() && it->second.owner.lock() != mesh) {
        // The address was reused by a new mesh.
        release(it->second);
        meshes_.erase(it);
        it = meshes_.end();
    }
    if (it == meshes_.end()) {
        GpuMesh g;
        g.owner = mesh;
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ebo);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, pos));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, normal));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, color));
        glBindVertexArray(0);
        it = meshes_.emplace(mesh.get(), g).first;
    }
    GpuMesh& g = it->second;
    g.lastUsed = frame;
    if (g.version != mesh->version()) upload(g, *mesh);
    return &g;
}

void GpuMeshCache::upload(GpuMesh& g, const Mesh& m) {
    std::vector<Vertex> verts(m.vertices.size());
    bool haveNormals = m.normals.size() == m.vertices.size();
    bool haveColors = m.colors.size() == m.vertices.size();
    for (size_t i = 0; i < verts.size(); ++i) {
        auto& v = verts[i];
        v.pos[0] = m.vertices[i].x, v.pos[1] = m.vertices[i].y, v.pos[2] = m.vertices[i].z;
        glm::vec3 n = haveNormals ? m.normals[i] : glm::vec3(0, 1, 0);
        v.normal[0] = n.x, v.normal[1] = n.y, v.normal[2] = n.z;
        Color c = haveColors ? m.colors[i] : Color::white();
        v.color[0] = c.r, v.color[1] = c.g, v.color[2] = c.b, v.color[3] = c.a;
    }
    // Indices past the vertex list would read garbage on the card: drop those triangles.
    std::vector<uint32_t> idx;
    idx.reserve(m.indices.size());
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3)
        if (m.indices[i] < verts.size() && m.indices[i + 1] < verts.size() && m.indices[i + 2] < verts.size())
            idx.insert(idx.end(), {m.indices[i], m.indices[i + 1], m.indices[i + 2]});

    DriverClock::Scope gl;
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    if (verts.size() > g.vertexCapacity) {
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(verts.size() * sizeof(Vertex)), verts.data(), GL_DYNAMIC_DRAW);
        g.vertexCapacity = verts.size();
    } else {
        glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(verts.size() * sizeof(Vertex)), verts.data());
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
    if (idx.size() > g.indexCapacity) {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * sizeof(uint32_t)), idx.data(), GL_DYNAMIC_DRAW);
        g.indexCapacity = idx.size();
    } else {
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, GLsizeiptr(idx.size() * sizeof(uint32_t)), idx.data());
    }
    glBindVertexArray(0);
    g.indexCount = GLsizei(idx.size());
    glm::vec3 lo = m.vertices[0], hi = m.vertices[0];
    for (auto& v : m.vertices) lo = glm::min(lo, v), hi = glm::max(hi, v);
    g.center = (lo + hi) * 0.5f;
    g.radius = glm::length(hi - lo) * 0.5f;
    // Dents move vertices but keep the triangles: look again only when the triangles change.
    if (g.analysedIndices != m.indices.size()) analyse(g, m);
    g.version = m.version();
    ++uploads_;
}

void GpuMeshCache::analyse(GpuMesh& g, const Mesh& m) {
    g.analysedIndices = m.indices.size();
    g.closed = false;
    if (m.normals.size() != m.vertices.size()) return;
    // Corners with the same position are one corner, whatever vertex carries them (flat-shaded faces
    // repeat their corners).
    auto key = [](const glm::vec3& p) {
        auto q = [](float v) { return int64_t(std::llround(double(v) * 1000.0)) & 0x1FFFFF; };
        return (q(p.x) << 42) | (q(p.y) << 21) | q(p.z);
    };
    std::unordered_map<uint64_t, int> edges;
    size_t agree = 0, disagree = 0, tris = 0;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        uint32_t ia = m.indices[i], ib = m.indices[i + 1], ic = m.indices[i + 2];
        if (ia >= m.vertices.size() || ib >= m.vertices.size() || ic >= m.vertices.size()) return;
        const glm::vec3 &a = m.vertices[ia], &b = m.vertices[ib], &c = m.vertices[ic];
        float d = glm::dot(glm::cross(b - a, c - a), m.normals[ia] + m.normals[ib] + m.normals[ic]);
        (d > 0 ? agree : disagree) += 1;
        ++tris;
        uint64_t k[3] = {uint64_t(key(a)), uint64_t(key(b)), uint64_t(key(c))};
        for (int e = 0; e < 3; ++e) {
            uint64_t u = k[e], v = k[(e + 1) % 3];
            if (u == v) continue;
            uint64_t lo = std::min(u, v), hi = std::max(u, v);
            ++edges[lo * 0x9E3779B97F4A7C15ull ^ hi];
        }
    }
    if (tris == 0) return;
    for (auto& [_, n] : edges)
        if (n % 2) return; // an open edge: the inside may be seen (parts laid together share edges)
    if (agree * 100 >= tris * 99) {
        g.closed = true;
        g.outwardClockwise = true;
    } else if (disagree * 100 >= tris * 99) {
        g.closed = true;
        g.outwardClockwise = false;
    }
}

int GpuMeshCache::collect(long frame) {
    int freed = 0;
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.owner.expired() || frame - it->second.lastUsed > 600) {
            release(it->second);
            it = meshes_.erase(it);
            ++freed;
        } else {
            ++it;
        }
    }
    return freed;
}

} // namespace engine
