#include "engine/core/Mesh.hpp"

#include <glm/gtc/constants.hpp>

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

void Mesh::recalculateNormals() {
    normals.assign(vertices.size(), glm::vec3(0.0f));
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
        glm::vec3 n = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (auto& n : normals) {
        float len = glm::length(n);
        n = len > 1e-8f ? n / len : glm::vec3(0, 1, 0);
    }
    markDirty();
}

void Mesh::recalculateBounds() {
    if (vertices.empty()) {
        bounds_ = {};
        return;
    }
    glm::vec3 lo = vertices[0], hi = vertices[0];
    size_t i = 0;
#if defined(__SSE2__)
    // Four packed vertices fill three registers with the axes rotating through the lanes; the lanes
    // are folded back into x, y and z at the end. Min and max are exact, so this equals the plain loop.
    const float* f = &vertices[0].x;
    __m128 loA = _mm_setr_ps(lo.x, lo.y, lo.z, lo.x), loB = _mm_setr_ps(lo.y, lo.z, lo.x, lo.y),
           loC = _mm_setr_ps(lo.z, lo.x, lo.y, lo.z);
    __m128 hiA = loA, hiB = loB, hiC = loC;
    for (; i + 4 <= vertices.size(); i += 4, f += 12) {
        __m128 a = _mm_loadu_ps(f), b = _mm_loadu_ps(f + 4), c = _mm_loadu_ps(f + 8);
        loA = _mm_min_ps(loA, a), loB = _mm_min_ps(loB, b), loC = _mm_min_ps(loC, c);
        hiA = _mm_max_ps(hiA, a), hiB = _mm_max_ps(hiB, b), hiC = _mm_max_ps(hiC, c);
    }
    alignas(16) float l[12], h[12];
    _mm_store_ps(l, loA), _mm_store_ps(l + 4, loB), _mm_store_ps(l + 8, loC);
    _mm_store_ps(h, hiA), _mm_store_ps(h + 4, hiB), _mm_store_ps(h + 8, hiC);
    for (int k = 0; k < 12; ++k) {
        lo[k % 3] = std::min(lo[k % 3], l[k]);
        hi[k % 3] = std::max(hi[k % 3], h[k]);
    }
#endif
    for (; i < vertices.size(); ++i) {
        lo = glm::min(lo, vertices[i]);
        hi = glm::max(hi, vertices[i]);
    }
    bounds_.min = lo;
    bounds_.max = hi;
}

std::shared_ptr<Mesh> Mesh::clone() const {
    auto m = std::make_shared<Mesh>(*this);
    m->version_ = 1;
    return m;
}

void Mesh::append(const Mesh& other, const glm::mat4& transform) {
    auto base = uint32_t(vertices.size());
    glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    // Keep the parallel arrays the same length even when one side lacks colours or normals.
    normals.resize(vertices.size(), glm::vec3(0, 1, 0));
    colors.resize(vertices.size(), Color::white());
    for (size_t i = 0; i < other.vertices.size(); ++i) {
        vertices.push_back(glm::vec3(transform * glm::vec4(other.vertices[i], 1.0f)));
        glm::vec3 n = i < other.normals.size() ? other.normals[i] : glm::vec3(0, 1, 0);
        float len = glm::length(normalMatrix * n);
        normals.push_back(len > 1e-8f ? normalMatrix * n / len : glm::vec3(0, 1, 0));
        colors.push_back(i < other.colors.size() ? other.colors[i] : Color::white());
    }
    for (uint32_t idx : other.indices) indices.push_back(base + idx);
    recalculateBounds();
    markDirty();
}

void Mesh::setColor(const Color& c) {
    colors.assign(vertices.size(), c);
    markDirty();
}

namespace {
// A grid face: origin at the face centre, u and v spanning it, cross(u, v) along the outward normal.
void addFace(Mesh& m, glm::vec3 centre, glm::vec3 u, glm::vec3 v, glm::vec3 normal, int s, const Color& color) {
    auto base = uint32_t(m.vertices.size());
    for (int j = 0; j <= s; ++j)
        for (int i = 0; i <= s; ++i) {
            float fu = float(i) / float(s) - 0.5f, fv = float(j) / float(s) - 0.5f;
            m.vertices.push_back(centre + u * fu + v * fv);
            m.normals.push_back(normal);
            m.colors.push_back(color);
        }
    auto at = [&](int i, int j) { return base + uint32_t(j * (s + 1) + i); };
    for (int j = 0; j < s; ++j)
        for (int i = 0; i < s; ++i) {
            m.indices.insert(m.indices.end(), {at(i, j), at(i + 1, j), at(i + 1, j + 1)});
            m.indices.insert(m.indices.end(), {at(i, j), at(i + 1, j + 1), at(i, j + 1)});
        }
}
} // namespace

MeshPtr Mesh::box(const glm::vec3& size, int subdivisions, const Color& color) {
    auto m = std::make_shared<Mesh>();
    m->name = "Box";
    int s = std::max(1, subdivisions);
    glm::vec3 h = size * 0.5f;
    const glm::vec3 X{1, 0, 0}, Y{0, 1, 0}, Z{0, 0, 1};
    addFace(*m, X * h.x, Y * size.y, Z * size.z, X, s, color);
    addFace(*m, -X * h.x, Z * size.z, Y * size.y, -X, s, color);
    addFace(*m, Y * h.y, Z * size.z, X * size.x, Y, s, color);
    addFace(*m, -Y * h.y, X * size.x, Z * size.z, -Y, s, color);
    addFace(*m, Z * h.z, X * size.x, Y * size.y, Z, s, color);
    addFace(*m, -Z * h.z, Y * size.y, X * size.x, -Z, s, color);
    m->recalculateBounds();
    return m;
}

MeshPtr Mesh::plane(const glm::vec2& size, int subdivisions, const Color& color) {
    auto m = std::make_shared<Mesh>();
    m->name = "Plane";
    addFace(*m, glm::vec3(0.0f), {0, 0, size.y}, {size.x, 0, 0}, {0, 1, 0}, std::max(1, subdivisions), color);
    m->recalculateBounds();
    return m;
}

MeshPtr Mesh::softDisc(const glm::vec2& size, const Color& color, float core, int rings, int segments) {
    auto m = std::make_shared<Mesh>();
    m->name = "SoftDisc";
    rings = std::max(1, rings);
    segments = std::max(3, segments);
    core = std::clamp(core, 0.0f, 0.95f);
    auto add = [&](glm::vec3 p, float r) {
        float a = std::clamp((1.0f - r) / (1.0f - core), 0.0f, 1.0f);
        m->vertices.push_back(p);
        m->normals.push_back({0, 1, 0});
        m->colors.push_back({color.r, color.g, color.b, color.a * a * a * (3.0f - 2.0f * a)});
    };
    add(glm::vec3(0.0f), 0.0f);
    // A ring with the next one still inside the core lies where the colour is even: it would add
    // triangles and change nothing, so the centre reaches straight out to the core's last ring.
    int made = 0;
    for (int ring = 1; ring <= rings; ++ring) {
        float r = float(ring) / float(rings);
        if (ring < rings && float(ring + 1) / float(rings) <= core + 1e-6f) continue;
        ++made;
        for (int i = 0; i < segments; ++i) {
            float t = glm::two_pi<float>() * float(i) / float(segments);
            add({std::cos(t) * r * size.x * 0.5f, 0.0f, std::sin(t) * r * size.y * 0.5f}, r);
        }
    }
    auto at = [&](int ring, int i) { return ring == 0 ? 0u : uint32_t(1 + (ring - 1) * segments + (i % segments)); };
    for (int i = 0; i < segments; ++i) m->indices.insert(m->indices.end(), {at(0, 0), at(1, i + 1), at(1, i)});
    for (int ring = 1; ring < made; ++ring)
        for (int i = 0; i < segments; ++i) {
            m->indices.insert(m->indices.end(), {at(ring, i), at(ring, i + 1), at(ring + 1, i + 1)});
            m->indices.insert(m->indices.end(), {at(ring, i), at(ring + 1, i + 1), at(ring + 1, i)});
        }
    m->recalculateBounds();
    return m;
}

MeshPtr Mesh::cylinder(float radius, float width, int segments, const Color& color) {
    auto m = std::make_shared<Mesh>();
    m->name = "Cylinder";
    int n = std::max(3, segments);
    float hw = width * 0.5f;
    auto ring = [&](int i) {
        float a = glm::two_pi<float>() * float(i) / float(n);
        return glm::vec2(std::cos(a), std::sin(a));
    };
    // Side: flat quads, each with its own normal for the faceted look.
    for (int i = 0; i < n; ++i) {
        glm::vec2 p0 = ring(i), p1 = ring(i + 1), mid = glm::normalize(p0 + p1);
        auto base = uint32_t(m->vertices.size());
        glm::vec3 nrm{0, mid.x, mid.y};
        for (glm::vec3 v : {glm::vec3(-hw, p0.x * radius, p0.y * radius), glm::vec3(hw, p0.x * radius, p0.y * radius),
                            glm::vec3(hw, p1.x * radius, p1.y * radius), glm::vec3(-hw, p1.x * radius, p1.y * radius)}) {
            m->vertices.push_back(v);
            m->normals.push_back(nrm);
            m->colors.push_back(color);
        }
        m->indices.insert(m->indices.end(), {base, base + 3, base + 2, base, base + 2, base + 1});
    }
    for (float side : {-1.0f, 1.0f}) {
        auto centre = uint32_t(m->vertices.size());
        m->vertices.push_back({side * hw, 0, 0});
        m->normals.push_back({side, 0, 0});
        m->colors.push_back(color);
        for (int i = 0; i < n; ++i) {
            glm::vec2 p = ring(i);
            m->vertices.push_back({side * hw, p.x * radius, p.y * radius});
            m->normals.push_back({side, 0, 0});
            m->colors.push_back(color);
        }
        for (int i = 0; i < n; ++i) {
            uint32_t a = centre + 1 + uint32_t(i), b = centre + 1 + uint32_t((i + 1) % n);
            if (side > 0)
                m->indices.insert(m->indices.end(), {centre, a, b});
            else
                m->indices.insert(m->indices.end(), {centre, b, a});
        }
    }
    m->recalculateBounds();
    return m;
}

MeshPtr Mesh::sphere(float radius, int segments, int rings, const Color& color) {
    auto m = std::make_shared<Mesh>();
    m->name = "Sphere";
    int ns = std::max(3, segments), nr = std::max(2, rings);
    for (int r = 0; r <= nr; ++r) {
        float phi = glm::pi<float>() * float(r) / float(nr);
        for (int s = 0; s <= ns; ++s) {
            float th = glm::two_pi<float>() * float(s) / float(ns);
            glm::vec3 n{std::sin(phi) * std::cos(th), std::cos(phi), std::sin(phi) * std::sin(th)};
            m->vertices.push_back(n * radius);
            m->normals.push_back(n);
            m->colors.push_back(color);
        }
    }
    auto at = [&](int r, int s) { return uint32_t(r * (ns + 1) + s); };
    for (int r = 0; r < nr; ++r)
        for (int s = 0; s < ns; ++s) {
            m->indices.insert(m->indices.end(), {at(r, s), at(r, s + 1), at(r + 1, s + 1)});
            m->indices.insert(m->indices.end(), {at(r, s), at(r + 1, s + 1), at(r + 1, s)});
        }
    m->recalculateBounds();
    return m;
}

} // namespace engine
