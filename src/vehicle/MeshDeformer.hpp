#pragma once
#include "engine/core/Mesh.hpp"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <span>

namespace vehicle {

// The dent and repair arithmetic shared by the truck controller's own damage and the game's opponent
// damage: in place on contiguous vertex arrays, no allocation.
struct DentSettings {
    float damageRadius = 0.5f;
    float randomizeVertices = 1.0f;
    // Largest distance from the undented place; 0 or less: unlimited.
    float maximumDamage = 0.5f;
};

// A hit turned into a dent: the dent vector in the truck's own frame and the share of the glancing velocity
// along the contact normal.
struct DentImpact {
    glm::vec3 localVector{0.0f};
    float cos = 0.0f;
};

class MeshDeformer {
public:
    // How the dent works through the vertices near a hit: one at a time (any processor), or eight at a
    // time in two four-wide registers (every x86-64 has SSE2) or in one eight-wide register where the
    // processor has AVX2. All three move exactly the same vertices by exactly the same amounts and bend
    // their normals the same.
    enum class Path { Scalar, Sse2, Avx2 };
    // The path in use: the widest this processor runs, unless a test or bench chose another.
    static Path path();
    // False (and nothing changes) when this processor cannot run `p`.
    static bool setPath(Path p);
    static bool supports(Path p);

    // The glancing velocity is the relative velocity times (1 - |up . normal|), so hits from above or below
    // count little; the dent vector is it in the truck's frame times multiplier / 50. False when the
    // glancing speed along the normal is below `minimumForce`.
    static bool impact(const glm::vec3& relativeVelocity, const glm::vec3& normal, const glm::vec3& up,
                       const glm::quat& truckRotation, float minimumForce, float multiplier, DentImpact& out);
    // Moves every vertex within damageRadius of each contact point (mesh-local) by `localVector`, scaled by
    // the linear fall-off and `cos`, plus a small random jitter, then clamps to maximumDamage. Given the
    // mesh's normals, the normal of every moved vertex is tilted by the slope the dent gives the surface
    // there, so the dent catches the light. Given `bounds`, sets it to the bounds of all the vertices
    // afterwards, found on the way instead of in another pass over them.
    static void dent(std::span<glm::vec3> vertices, std::span<const glm::vec3> original,
                     std::span<const glm::vec3> localContacts, const glm::vec3& localVector, float cos,
                     const glm::quat& rot, const DentSettings& settings, std::span<glm::vec3> normals = {},
                     engine::Bounds* bounds = nullptr);
    // Pulls each vertex back by `factor` of its remaining distance; returns whether any is still at
    // least `threshold` away.
    static bool repairStep(std::span<glm::vec3> vertices, std::span<const glm::vec3> original, float factor,
                           float threshold);
    // A direction of length 1, uniform over the sphere, from the game's random source.
    static glm::vec3 randomDirection();
};

} // namespace vehicle
