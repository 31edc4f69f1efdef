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
    // The normal packed 10 bits an axis, read back as -1..1.
    uint32_t normal;
    // Vertex colours are 8 bits a channel where they come from: four bytes, read back as 0..1.
    uint8_t color[4];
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
        glVertexAttribPointer(1, 4, GL_INT_2_10_10_10_REV, GL_TRUE, sizeof(Vertex), (void*)offsetof(Vertex, normal));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), (void*)offsetof(Vertex, color));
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
        auto tenBits = [](float x) { return uint32_t(int32_t(std::lround(std::clamp(x, -1.0f, 1.0f) * 511.0f))) & 0x3FFu; };
        v.normal = tenBits(n.x) | tenBits(n.y) << 10 | tenBits(n.z) << 20;
        Color c = haveColors ? m.colors[i] : Color::white();
        auto byte = [](float x) { return uint8_t(std::lround(std::clamp(x, 0.0f, 1.0f) * 255.0f)); };
        v.color[0] = byte(c.r), v.color[1] = byte(c.g), v.color[2] = byte(c.b), v.color[3] = byte(c.a);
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
    // A closed surface wound one way runs along every stretch of every edge line once each way. Edges
    // are compared by the stretch of line they cover, not by their corners, so a face cut finer than
    // its neighbour (a dent grid beside a plain bevel) still closes. Positions go to the millimetre.
    auto mm = [](double v) { return int64_t(std::llround(v * 1000.0)); };
    struct LineKey {
        int64_t d[3], o[3];
        bool operator==(const LineKey&) const = default;
    };
    struct LineHash {
        size_t operator()(const LineKey& k) const {
            uint64_t h = 1469598103934665603ull;
            for (int64_t v : {k.d[0], k.d[1], k.d[2], k.o[0], k.o[1], k.o[2]}) h = (h ^ uint64_t(v)) * 1099511628211ull;
            return size_t(h);
        }
    };
    // Per line: where stretches start (+1 along the line's own direction, -1 against) and end.
    std::unordered_map<LineKey, std::vector<std::pair<int64_t, int>>, LineHash> lines;
    size_t agree = 0, disagree = 0, tris = 0;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        uint32_t ia = m.indices[i], ib = m.indices[i + 1], ic = m.indices[i + 2];
        if (ia >= m.vertices.size() || ib >= m.vertices.size() || ic >= m.vertices.size()) return;
        const glm::vec3 &a = m.vertices[ia], &b = m.vertices[ib], &c = m.vertices[ic];
        float d = glm::dot(glm::cross(b - a, c - a), m.normals[ia] + m.normals[ib] + m.normals[ic]);
        (d > 0 ? agree : disagree) += 1;
        ++tris;
        const glm::vec3* corner[3] = {&a, &b, &c};
        for (int e = 0; e < 3; ++e) {
            glm::dvec3 p(*corner[e]), q(*corner[(e + 1) % 3]);
            glm::dvec3 dir = q - p;
            double len = glm::length(dir);
            if (len < 1e-3) continue;
            dir /= len;
            // One direction per line: its first component that rounds to anything positive.
            int first = mm(dir.x) != 0 ? 0 : mm(dir.y) != 0 ? 1 : 2;
            int along = dir[first] > 0 ? 1 : -1;
            dir *= double(along);
            glm::dvec3 foot = p - dir * glm::dot(p, dir);
            LineKey key{{mm(dir.x), mm(dir.y), mm(dir.z)}, {mm(foot.x), mm(foot.y), mm(foot.z)}};
            int64_t tp = mm(glm::dot(p, dir)), tq = mm(glm::dot(q, dir));
            auto& events = lines[key];
            events.push_back({std::min(tp, tq), along});
            events.push_back({std::max(tp, tq), -along});
        }
    }
    if (tris == 0) return;
    for (auto& [_, events] : lines) {
        std::sort(events.begin(), events.end());
        int cover = 0;
        for (size_t i = 0; i < events.size(); ++i) {
            cover += events[i].second;
            // An uneven stretch: an open edge, or faces wound against each other; the inside may be seen.
            if (cover != 0 && (i + 1 == events.size() || events[i + 1].first != events[i].first)) return;
        }
    }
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
