// The dent arithmetic on its own: every path against the dent written vertex by vertex, jitter and
// normals included, and against a plain loop; the normals that make a dent show in the shading.
#include "engine/core/Mesh.hpp"
#include "engine/core/Random.hpp"
#include "vehicle/MeshDeformer.hpp"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <cstring>

namespace vehicle::testing {
namespace {

struct DentCase {
    const char* name;
    std::vector<glm::vec3> contacts;
    glm::vec3 localVector;
    glm::quat rot;
    DentSettings settings;
    // Vertices of the mesh handed over: not a multiple of 4 or 8, so the scalar tail runs too.
    size_t vertexLimit;
};

const glm::quat kIdentity(1, 0, 0, 0);

std::vector<DentCase> cases() {
    return {
        {"four on a side", {{1.2f, 0.3f, 1.0f}, {1.2f, -0.2f, 0.4f}, {1.2f, 0.1f, -0.3f}, {1.2f, 0.4f, -1.1f}}, {-0.5f, 0, 0}, kIdentity, {}, SIZE_MAX},
        {"a corner, unlimited", {{1.2f, 0.6f, 2.3f}}, {-0.4f, -0.3f, -0.2f}, kIdentity, {0.8f, 1.0f, 0.0f}, SIZE_MAX},
        {"turned offsets", {{0.0f, 0.6f, 0.0f}, {0.3f, 0.6f, 0.2f}}, {0, -0.6f, 0}, glm::angleAxis(0.7f, glm::vec3(0, 1, 0)), {0.5f, 2.0f, 0.2f}, SIZE_MAX},
        {"odd vertex count", {{1.2f, 0.0f, 2.0f}, {-1.2f, 0.0f, -2.0f}}, {0.3f, 0, 0.2f}, kIdentity, {0.6f, 1.0f, 0.5f}, 2163},
        // Dents at the end of the vertices handed over, where the groups run out: three left for four
        // lanes, five for eight.
        {"the last vertices", {{1.2f, 0.45f, -2.2f}}, {-0.3f, 0, 0.1f}, kIdentity, {0.5f, 1.0f, 0.5f}, 2163},
        {"the last vertices, a group and one", {{1.2f, 0.45f, -2.2f}}, {-0.3f, 0, 0.1f}, kIdentity, {0.5f, 1.0f, 0.5f}, 2165},
        // The very last vertex of the arrays too: a path that reads past a vertex's three floats reads
        // past the end there.
        {"the last vertices of the mesh", {{1.2f, 0.55f, -2.25f}}, {-0.3f, 0, 0.1f}, kIdentity, {0.5f, 1.0f, 0.5f}, SIZE_MAX},
        // Every vertex reached: the reached vertices of several chunks are more than go together.
        {"the whole panel reached", {{0.0f, 0.0f, 0.0f}, {0.5f, 0.2f, 1.0f}}, {0.1f, -0.2f, 0.3f}, kIdentity, {3.0f, 1.0f, 0.4f}, SIZE_MAX},
        {"nothing near", {{9.0f, 9.0f, 9.0f}}, {-1, 0, 0}, kIdentity, {}, SIZE_MAX},
        // Vertices hit by several contacts each, so the many-at-a-time paths guess their share of the
        // jitter wrong and go again.
        {"a cluster", {{1.2f, 0.3f, 1.0f}, {1.2f, 0.3f, 1.05f}, {1.15f, 0.32f, 0.98f}, {1.2f, 0.25f, 1.1f}, {1.1f, 0.3f, 1.0f},
                       {1.2f, 0.35f, 0.9f}, {1.2f, 0.3f, 1.0f}}, {-0.3f, 0.1f, 0}, kIdentity, {0.6f, 3.0f, 0.25f}, SIZE_MAX},
        {"a cluster, turned", {{1.2f, 0.3f, 1.0f}, {1.2f, 0.3f, 1.05f}, {1.15f, 0.32f, 0.98f}, {1.1f, 0.3f, 1.0f}},
         {-0.3f, 0.1f, 0}, glm::angleAxis(2.1f, glm::normalize(glm::vec3(1, 1, 0))), {0.6f, 3.0f, 0.25f}, 2161},
        {"more contacts than are packed", std::vector<glm::vec3>(40, glm::vec3(1.2f, 0.1f, 0.2f)), {-0.01f, 0, 0}, kIdentity,
         {0.5f, 1.0f, 0.3f}, SIZE_MAX},
    };
}

// The dent as first written: one vertex at a time, every contact in order, each hit drawing the next
// jitter direction from a generator seeded by one draw of the game's random source. Every path must
// give exactly this.
void referenceDent(std::vector<glm::vec3>& vertices, const std::vector<glm::vec3>& original, const DentCase& c,
                   float cos, std::vector<glm::vec3>* normals) {
    const DentSettings& s = c.settings;
    uint64_t state = engine::Random::engine()() | 1u;
    auto symmetric = [&] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return float(state >> 40) * (2.0f / 16777216.0f) - 1.0f;
    };
    auto direction = [&] {
        for (;;) {
            float u = symmetric(), v = symmetric();
            float q = u * u + v * v;
            if (q >= 1.0f || q < 1e-12f) continue;
            float k = 2.0f * std::sqrt(1.0f - q);
            return glm::vec3(u * k, v * k, 1.0f - 2.0f * q);
        }
    };
    const float r = s.damageRadius, jit = s.randomizeVertices / 500.0f;
    const bool identity = c.rot == kIdentity;
    const glm::vec3 push = identity ? c.localVector : c.rot * c.localVector;
    const float slope = cos / r;
    for (size_t i = 0; i < original.size(); ++i) {
        glm::vec3 v = vertices[i];
        const glm::vec3 o = original[i];
        const glm::vec3 n = normals ? (*normals)[i] : glm::vec3(0.0f);
        glm::vec3 tilt(0.0f);
        for (const glm::vec3& p : c.contacts) {
            glm::vec3 d = p - v;
            float distSq = glm::dot(d, d);
            if (distSq >= r * r) continue;
            float dist = std::sqrt(distSq);
            glm::vec3 offset = direction() * jit + c.localVector * ((r - dist) / r) * cos;
            v += identity ? offset : c.rot * offset;
            if (s.maximumDamage > 0.0f) {
                glm::vec3 shift = v - o;
                float shiftSq = glm::dot(shift, shift);
                if (shiftSq > s.maximumDamage * s.maximumDamage) v = o + shift * (s.maximumDamage / std::sqrt(shiftSq));
            }
            if (normals && dist > 1e-4f) {
                glm::vec3 along = -d - n * glm::dot(-d, n);
                tilt += along * (glm::dot(push, n) * slope / dist);
            }
        }
        vertices[i] = v;
        if (normals && tilt != glm::vec3(0.0f)) {
            glm::vec3 bent = n + tilt;
            float len = glm::length(bent);
            if (len > 1e-6f) (*normals)[i] = bent / len;
        }
    }
}

struct Result {
    std::vector<glm::vec3> vertices, normals;
};

Result dentWith(MeshDeformer::Path path, const DentCase& c, bool withNormals) {
    auto mesh = engine::Mesh::box({2.4f, 1.2f, 4.6f}, 18);
    size_t n = std::min(c.vertexLimit, mesh->vertices.size());
    std::vector<glm::vec3> original(mesh->vertices.begin(), mesh->vertices.begin() + long(n));
    EXPECT_TRUE(MeshDeformer::setPath(path));
    engine::Random::seed(42);
    std::span<glm::vec3> normals;
    if (withNormals) normals = std::span<glm::vec3>(mesh->normals.data(), n);
    MeshDeformer::dent(std::span<glm::vec3>(mesh->vertices.data(), n), original, c.contacts, c.localVector, 0.8f, c.rot,
                       c.settings, normals);
    return {mesh->vertices, mesh->normals};
}

class MeshDeformerTest : public ::testing::Test {
protected:
    void TearDown() override { MeshDeformer::setPath(initial); }
    MeshDeformer::Path initial = MeshDeformer::path();
};

const MeshDeformer::Path kPaths[] = {MeshDeformer::Path::Scalar, MeshDeformer::Path::Sse2, MeshDeformer::Path::Avx2};

TEST_F(MeshDeformerTest, EveryPathGivesTheVertexByVertexDentToTheBit) {
    for (const auto& c : cases()) {
        SCOPED_TRACE(c.name);
        for (bool withNormals : {false, true}) {
            auto mesh = engine::Mesh::box({2.4f, 1.2f, 4.6f}, 18);
            const size_t n = std::min(c.vertexLimit, mesh->vertices.size());
            const std::vector<glm::vec3> original(mesh->vertices.begin(), mesh->vertices.begin() + long(n));
            engine::Random::seed(42);
            referenceDent(mesh->vertices, original, c, 0.8f, withNormals ? &mesh->normals : nullptr);
            for (auto path : kPaths) {
                if (!MeshDeformer::supports(path)) continue;
                SCOPED_TRACE(int(path));
                Result got = dentWith(path, c, withNormals);
                ASSERT_EQ(got.vertices.size(), mesh->vertices.size());
                EXPECT_EQ(0, std::memcmp(got.vertices.data(), mesh->vertices.data(), got.vertices.size() * sizeof(glm::vec3)));
                EXPECT_EQ(0, std::memcmp(got.normals.data(), mesh->normals.data(), got.normals.size() * sizeof(glm::vec3)));
            }
        }
    }
}

engine::Bounds plainBounds(std::span<const glm::vec3> v) {
    engine::Bounds b{v[0], v[0]};
    for (const glm::vec3& p : v) b.min = glm::min(b.min, p), b.max = glm::max(b.max, p);
    return b;
}

// The bounds the dent finds on its way are those of every vertex afterwards: grown where a dent pulls
// outwards, shrunk where it pushes in the only vertex at an edge, and taking in vertices it may not
// move (past the undented copy) and dents that move nothing.
TEST_F(MeshDeformerTest, TheBoundsFoundOnTheWayAreThoseOfTheVerticesAfterTheDent) {
    auto peaked = cases();
    // A lone top vertex pushed down: the top of the bounds must come down with it.
    peaked.push_back({"the peak pushed in", {{0.0f, 0.95f, 0.0f}}, {0, -0.8f, 0}, kIdentity, {0.3f, 1.0f, 0.0f}, SIZE_MAX});
    peaked.push_back({"no reach", {{1.2f, 0.3f, 1.0f}}, {-0.5f, 0, 0}, kIdentity, {0.0f, 1.0f, 0.5f}, SIZE_MAX});
    for (auto path : kPaths) {
        if (!MeshDeformer::supports(path)) continue;
        SCOPED_TRACE(int(path));
        ASSERT_TRUE(MeshDeformer::setPath(path));
        for (const auto& c : peaked) {
            SCOPED_TRACE(c.name);
            for (size_t unmovable : {size_t(0), size_t(13)}) {
                auto mesh = engine::Mesh::box({2.4f, 1.2f, 4.6f}, 18);
                // Above the box's top face, early on where the scan takes whole groups of vertices.
                mesh->vertices.insert(mesh->vertices.begin() + 5, glm::vec3(0.0f, 0.9f, 0.0f));
                const size_t n = std::min(c.vertexLimit, mesh->vertices.size());
                const std::vector<glm::vec3> original(mesh->vertices.begin(), mesh->vertices.begin() + long(n - unmovable));
                const std::span<glm::vec3> vertices(mesh->vertices.data(), n);
                engine::Bounds got;
                MeshDeformer::dent(vertices, original, c.contacts, c.localVector, 0.8f, c.rot, c.settings,
                                   std::span<glm::vec3>(mesh->normals.data(), std::min(n, mesh->normals.size())), &got);
                const engine::Bounds want = plainBounds(vertices);
                EXPECT_EQ(got.min, want.min) << "past the copy: " << unmovable;
                EXPECT_EQ(got.max, want.max) << "past the copy: " << unmovable;
            }
        }
    }
}

// Without jitter the dent is a plain formula: every vertex, every contact in order, no box test. Both
// paths must agree with it exactly, so the box test drops nothing it should keep.
TEST_F(MeshDeformerTest, EveryPathMatchesThePlainLoopWithoutJitter) {
    for (auto path : kPaths) {
        if (!MeshDeformer::supports(path)) continue;
        for (auto c : cases()) {
            SCOPED_TRACE(c.name);
            c.settings.randomizeVertices = 0.0f;
            Result got = dentWith(path, c, false);
            auto mesh = engine::Mesh::box({2.4f, 1.2f, 4.6f}, 18);
            const DentSettings& s = c.settings;
            for (size_t i = 0; i < std::min(c.vertexLimit, mesh->vertices.size()); ++i) {
                glm::vec3 v = mesh->vertices[i];
                const glm::vec3 o = v;
                for (const glm::vec3& p : c.contacts) {
                    float dist = glm::length(p - v);
                    if (dist >= s.damageRadius) continue;
                    glm::vec3 offset = glm::vec3(0.0f) * 0.0f + c.localVector * ((s.damageRadius - dist) / s.damageRadius) * 0.8f;
                    v += c.rot == kIdentity ? offset : c.rot * offset;
                    glm::vec3 shift = v - o;
                    if (s.maximumDamage > 0 && glm::dot(shift, shift) > s.maximumDamage * s.maximumDamage)
                        v = o + shift * (s.maximumDamage / glm::length(shift));
                }
                ASSERT_NEAR(glm::distance(v, got.vertices[i]), 0.0f, 1e-6f) << "vertex " << i;
            }
        }
    }
}

// A dent pressed into the middle of a flat face: the rim's normals lean towards its centre, about as
// much as normals made from the dented triangles do, and the rest of the face keeps its normal.
TEST_F(MeshDeformerTest, NormalsOfADentLeanTowardsItsCentreLikeTheDentedFaces) {
    auto mesh = engine::Mesh::box({2.4f, 1.2f, 4.6f}, 18);
    const std::vector<glm::vec3> original = mesh->vertices, faceNormals = mesh->normals;
    const glm::vec3 centre{1.2f, 0.0f, 0.0f};
    const std::vector<glm::vec3> contacts{centre};
    DentSettings s;
    s.randomizeVertices = 0.0f;
    MeshDeformer::dent(mesh->vertices, original, contacts, {-0.3f, 0, 0}, 1.0f, kIdentity, s, mesh->normals);
    auto geometric = mesh->clone();
    geometric->recalculateNormals();
    int leaning = 0;
    for (size_t i = 0; i < mesh->vertices.size(); ++i) {
        const glm::vec3& o = original[i];
        if (faceNormals[i] != glm::vec3(1, 0, 0) || std::abs(o.y) > 0.55f) continue; // the +x face, off its edges
        float fromCentre = glm::length(glm::vec2(o.y, o.z));
        const glm::vec3& n = mesh->normals[i];
        EXPECT_NEAR(glm::length(n), 1.0f, 1e-5f);
        if (fromCentre >= s.damageRadius) {
            EXPECT_EQ(n, glm::vec3(1, 0, 0)) << "outside the dent, vertex " << i;
        } else if (fromCentre > 0.1f && fromCentre < s.damageRadius - 0.1f) {
            glm::vec3 towardsCentre = glm::normalize(glm::vec3(0, -o.y, -o.z));
            EXPECT_GT(glm::dot(n, towardsCentre), 0.2f) << "vertex " << i;
            EXPECT_GT(glm::dot(n, geometric->normals[i]), std::cos(glm::radians(12.0f))) << "vertex " << i;
            ++leaning;
        }
    }
    EXPECT_GT(leaning, 10);
}

} // namespace
} // namespace vehicle::testing
