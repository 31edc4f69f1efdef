#include "vehicle/MeshDeformer.hpp"

#include "engine/core/Random.hpp"

#include <glm/gtc/constants.hpp>

#include <cmath>

namespace vehicle {

glm::vec3 MeshDeformer::randomDirection() {
    // Uniform over the sphere: uniform height and uniform angle around it.
    float z = engine::Random::range(-1.0f, 1.0f);
    float a = engine::Random::range(0.0f, glm::two_pi<float>());
    float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}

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
    for (const glm::vec3& p : localContacts) {
        for (size_t i = 0; i < n; ++i) {
            glm::vec3& v = vertices[i];
            glm::vec3 d = p - v;
            float distSq = glm::dot(d, d);
            if (distSq >= radiusSq) continue;
            float dist = std::sqrt(distSq);
            glm::vec3 offset = randomDirection() * jitter + localVector * ((radius - dist) / radius) * cos;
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
