#include "vehicle/MeshDeformer.hpp"

#include "engine/core/Random.hpp"

#include <glm/gtc/constants.hpp>

#include <cmath>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define BRAKESTORM_X86 1
#endif

namespace vehicle {

namespace {
// The dent jitter draws hundreds of directions per hit: a small generator seeded from the game's random
// source once per dent keeps it fast and still repeatable under --seed.
struct JitterSource {
    uint64_t state;
    explicit JitterSource(uint64_t seed) : state(seed | 1u) {}
    float symmetric() {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return float(state >> 40) * (2.0f / 16777216.0f) - 1.0f;
    }
    // Uniform over the sphere (Marsaglia): a point in the unit disc lifted onto it, no trigonometry.
    glm::vec3 direction() {
        for (;;) {
            float u = symmetric(), v = symmetric();
            float s = u * u + v * v;
            if (s >= 1.0f || s < 1e-12f) continue;
            float k = 2.0f * std::sqrt(1.0f - s);
            return {u * k, v * k, 1.0f - 2.0f * s};
        }
    }
};

// What happens to one vertex inside the box around the contacts. Shared by every scan, so the paths
// differ only in how they find the vertices.
struct DentPass {
    glm::vec3* vertices;
    const glm::vec3* original;
    std::span<const glm::vec3> contacts;
    glm::vec3 localVector;
    float cos, radius, radiusSq, jitter, maximumDamage, maxSq;
    bool clamp, identity;
    glm::quat rot;
    JitterSource jitterSource;
    // Null when the caller keeps no normals.
    glm::vec3* normals;
    // The dent direction as applied, and its slope factor: a dent of depth h(d) = (push . n) * (R - d) / R
    // * cos tilts the surface by the gradient of h, whose size is (push . n) * cos / R.
    glm::vec3 push;
    float slope;

    void operator()(size_t i) {
        // Members copied to locals: the vertex stores could alias them, which would reload each one
        // after every store.
        const float r = radius, rSq = radiusSq, k = cos, jit = jitter;
        const glm::vec3 dentBy = localVector;
        JitterSource js = jitterSource;
        glm::vec3 v = vertices[i];
        const glm::vec3 o = original[i];
        const glm::vec3 n = normals ? normals[i] : glm::vec3(0.0f);
        glm::vec3 tilt(0.0f);
        for (const glm::vec3& p : contacts) {
            glm::vec3 d = p - v;
            float distSq = glm::dot(d, d);
            if (distSq >= rSq) continue;
            float dist = std::sqrt(distSq);
            glm::vec3 offset = js.direction() * jit + dentBy * ((r - dist) / r) * k;
            v += identity ? offset : rot * offset;
            if (clamp) {
                glm::vec3 shift = v - o;
                float shiftSq = glm::dot(shift, shift);
                if (shiftSq > maxSq) v = o + shift * (maximumDamage / std::sqrt(shiftSq));
            }
            if (normals && dist > 1e-4f) {
                // The surface leans towards the deepest point: along the part of (v - p) that lies in it.
                glm::vec3 along = -d - n * glm::dot(-d, n);
                tilt += along * (glm::dot(push, n) * slope / dist);
            }
        }
        vertices[i] = v;
        jitterSource = js;
        if (normals && tilt != glm::vec3(0.0f)) {
            glm::vec3 bent = n + tilt;
            float len = glm::length(bent);
            if (len > 1e-6f) normals[i] = bent / len;
        }
    }
};

inline bool insideBox(const glm::vec3& v, const glm::vec3& lo, const glm::vec3& hi) {
    return (v.x > lo.x) & (v.x < hi.x) & (v.y > lo.y) & (v.y < hi.y) & (v.z > lo.z) & (v.z < hi.z);
}

void scanScalar(const glm::vec3* v, size_t from, size_t n, const glm::vec3& lo, const glm::vec3& hi, DentPass& pass) {
    for (size_t i = from; i < n; ++i)
        if (insideBox(v[i], lo, hi)) pass(i);
}

#ifdef BRAKESTORM_X86
// Packed xyz: three registers hold whole vertices with the axes rotating through the lanes, so the box
// test needs no shuffles. Bit 3k+a of the combined mask is axis a of vertex k; a vertex is inside when
// its three bits are set.
inline unsigned insideMask(unsigned m) { return m & (m >> 1) & (m >> 2); }

void scanSse2(const glm::vec3* v, size_t n, const glm::vec3& lo, const glm::vec3& hi, DentPass& pass) {
    static_assert(sizeof(glm::vec3) == 12);
    const float* f = &v[0].x;
    const __m128 loA = _mm_setr_ps(lo.x, lo.y, lo.z, lo.x), loB = _mm_setr_ps(lo.y, lo.z, lo.x, lo.y),
                 loC = _mm_setr_ps(lo.z, lo.x, lo.y, lo.z);
    const __m128 hiA = _mm_setr_ps(hi.x, hi.y, hi.z, hi.x), hiB = _mm_setr_ps(hi.y, hi.z, hi.x, hi.y),
                 hiC = _mm_setr_ps(hi.z, hi.x, hi.y, hi.z);
    size_t i = 0;
    for (; i + 4 <= n; i += 4, f += 12) {
        __m128 a = _mm_loadu_ps(f), b = _mm_loadu_ps(f + 4), c = _mm_loadu_ps(f + 8);
        unsigned ma = unsigned(_mm_movemask_ps(_mm_and_ps(_mm_cmpgt_ps(a, loA), _mm_cmplt_ps(a, hiA))));
        unsigned mb = unsigned(_mm_movemask_ps(_mm_and_ps(_mm_cmpgt_ps(b, loB), _mm_cmplt_ps(b, hiB))));
        unsigned mc = unsigned(_mm_movemask_ps(_mm_and_ps(_mm_cmpgt_ps(c, loC), _mm_cmplt_ps(c, hiC))));
        unsigned inside = insideMask(ma | (mb << 4) | (mc << 8)) & 0x249u;
        while (inside) {
            pass(i + unsigned(__builtin_ctz(inside)) / 3);
            inside &= inside - 1;
        }
    }
    scanScalar(v, i, n, lo, hi, pass);
}

__attribute__((target("avx2"))) void scanAvx2(const glm::vec3* v, size_t n, const glm::vec3& lo, const glm::vec3& hi,
                                               DentPass& pass) {
    const float* f = &v[0].x;
    const __m256 loA = _mm256_setr_ps(lo.x, lo.y, lo.z, lo.x, lo.y, lo.z, lo.x, lo.y);
    const __m256 loB = _mm256_setr_ps(lo.z, lo.x, lo.y, lo.z, lo.x, lo.y, lo.z, lo.x);
    const __m256 loC = _mm256_setr_ps(lo.y, lo.z, lo.x, lo.y, lo.z, lo.x, lo.y, lo.z);
    const __m256 hiA = _mm256_setr_ps(hi.x, hi.y, hi.z, hi.x, hi.y, hi.z, hi.x, hi.y);
    const __m256 hiB = _mm256_setr_ps(hi.z, hi.x, hi.y, hi.z, hi.x, hi.y, hi.z, hi.x);
    const __m256 hiC = _mm256_setr_ps(hi.y, hi.z, hi.x, hi.y, hi.z, hi.x, hi.y, hi.z);
    size_t i = 0;
    for (; i + 8 <= n; i += 8, f += 24) {
        __m256 a = _mm256_loadu_ps(f), b = _mm256_loadu_ps(f + 8), c = _mm256_loadu_ps(f + 16);
        unsigned ma = unsigned(_mm256_movemask_ps(_mm256_and_ps(_mm256_cmp_ps(a, loA, _CMP_GT_OQ), _mm256_cmp_ps(a, hiA, _CMP_LT_OQ))));
        unsigned mb = unsigned(_mm256_movemask_ps(_mm256_and_ps(_mm256_cmp_ps(b, loB, _CMP_GT_OQ), _mm256_cmp_ps(b, hiB, _CMP_LT_OQ))));
        unsigned mc = unsigned(_mm256_movemask_ps(_mm256_and_ps(_mm256_cmp_ps(c, loC, _CMP_GT_OQ), _mm256_cmp_ps(c, hiC, _CMP_LT_OQ))));
        unsigned m = ma | (mb << 8) | (mc << 16);
        unsigned inside = insideMask(m) & 0x249249u;
        while (inside) {
            pass(i + unsigned(__builtin_ctz(inside)) / 3);
            inside &= inside - 1;
        }
    }
    scanScalar(v, i, n, lo, hi, pass);
}

bool cpuHasAvx2() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}
#endif

MeshDeformer::Path& chosenPath() {
#ifdef BRAKESTORM_X86
    static MeshDeformer::Path p = cpuHasAvx2() ? MeshDeformer::Path::Avx2 : MeshDeformer::Path::Sse2;
#else
    static MeshDeformer::Path p = MeshDeformer::Path::Sse2;
#endif
    return p;
}
} // namespace

bool MeshDeformer::supports(Path p) {
#ifdef BRAKESTORM_X86
    return p == Path::Sse2 || cpuHasAvx2();
#else
    return p == Path::Sse2;
#endif
}

MeshDeformer::Path MeshDeformer::path() { return chosenPath(); }

bool MeshDeformer::setPath(Path p) {
    if (!supports(p)) return false;
    chosenPath() = p;
    return true;
}

glm::vec3 MeshDeformer::randomDirection() { return JitterSource(engine::Random::engine()()).direction(); }

bool MeshDeformer::impact(const glm::vec3& relativeVelocity, const glm::vec3& normal, const glm::vec3& up,
                          const glm::quat& truckRotation, float minimumForce, float multiplier, DentImpact& out) {
    glm::vec3 glancing = relativeVelocity * (1.0f - std::abs(glm::dot(up, normal)));
    float speed = glm::length(glancing);
    if (speed < 1e-6f) return false;
    out.cos = std::abs(glm::dot(normal, glancing / speed));
    if (speed * out.cos < minimumForce) return false;
    out.localVector = glm::inverse(truckRotation) * glancing * (multiplier / 50.0f);
    return true;
}

void MeshDeformer::dent(std::span<glm::vec3> vertices, std::span<const glm::vec3> original,
                        std::span<const glm::vec3> localContacts, const glm::vec3& localVector, float cos,
                        const glm::quat& rot, const DentSettings& s, std::span<glm::vec3> normals) {
    const size_t n = std::min(vertices.size(), original.size());
    const float radius = s.damageRadius;
    if (radius <= 0.0f) return;
    const bool identity = rot == glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    DentPass pass{vertices.data(), original.data(), localContacts, localVector, cos, radius, radius * radius,
                  s.randomizeVertices / 500.0f, s.maximumDamage, s.maximumDamage * s.maximumDamage,
                  s.maximumDamage > 0.0f, identity, rot, JitterSource(engine::Random::engine()()),
                  normals.size() >= n ? normals.data() : nullptr, identity ? localVector : rot * localVector,
                  cos / radius};
    if (localContacts.empty() || n == 0) return;
    // Every vertex is independent of the others, so walking the vertices once and the contacts for each
    // gives the same dents as contact by contact, with one pass over memory. The box around all contacts
    // rejects most vertices cheaply.
    glm::vec3 lo = localContacts[0], hi = localContacts[0];
    for (const glm::vec3& p : localContacts) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    lo -= glm::vec3(radius);
    hi += glm::vec3(radius);
#ifdef BRAKESTORM_X86
    if (chosenPath() == Path::Avx2)
        scanAvx2(vertices.data(), n, lo, hi, pass);
    else
        scanSse2(vertices.data(), n, lo, hi, pass);
#else
    scanScalar(vertices.data(), 0, n, lo, hi, pass);
#endif
}

bool MeshDeformer::repairStep(std::span<glm::vec3> vertices, std::span<const glm::vec3> original, float factor,
                              float threshold) {
    const size_t n = std::min(vertices.size(), original.size());
    const float thresholdSq = threshold * threshold;
    bool remaining = false;
    for (size_t i = 0; i < n; ++i) {
        glm::vec3& v = vertices[i];
        v += (original[i] - v) * factor;
        glm::vec3 left = original[i] - v;
        if (glm::dot(left, left) >= thresholdSq) remaining = true;
    }
    return remaining;
}

} // namespace vehicle
