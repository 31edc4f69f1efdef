#include "vehicle/MeshDeformer.hpp"

#include "engine/core/Random.hpp"

#include <glm/gtc/constants.hpp>

#include <cmath>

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
} // namespace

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
                        const glm::quat& rot, const DentSettings& s) {
    const size_t n = std::min(vertices.size(), original.size());
    const float radius = s.damageRadius;
    if (radius <= 0.0f) return;
    const float radiusSq = radius * radius;
    const float jitter = s.randomizeVertices / 500.0f;
    const bool clamp = s.maximumDamage > 0.0f;
    const float maxSq = s.maximumDamage * s.maximumDamage;
    const bool identity = rot == glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    JitterSource jitterSource(engine::Random::engine()());
    if (localContacts.empty()) return;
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
    for (size_t i = 0; i < n; ++i) {
        glm::vec3& v = vertices[i];
        // One branch instead of six: the pattern of far vertices is hard to predict across a face.
        bool inside = (v.x > lo.x) & (v.x < hi.x) & (v.y > lo.y) & (v.y < hi.y) & (v.z > lo.z) & (v.z < hi.z);
        if (!inside) continue;
        for (const glm::vec3& p : localContacts) {
            glm::vec3 d = p - v;
            float distSq = glm::dot(d, d);
            if (distSq >= radiusSq) continue;
            float dist = std::sqrt(distSq);
            glm::vec3 offset = jitterSource.direction() * jitter + localVector * ((radius - dist) / radius) * cos;
            v += identity ? offset : rot * offset;
            if (clamp) {
                glm::vec3 moved = v - original[i];
                float movedSq = glm::dot(moved, moved);
                if (movedSq > maxSq) v = original[i] + moved * (s.maximumDamage / std::sqrt(movedSq));
            }
        }
    }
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
