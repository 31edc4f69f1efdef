#include "engine/core/Mesh.hpp"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <cmath>

using engine::Mesh;
using engine::MeshPtr;

namespace {

// Every triangle's winding must agree with the stored normals: the renderer culls by winding.
void expectOutwardWinding(const Mesh& m) {
    ASSERT_EQ(m.normals.size(), m.vertices.size());
    ASSERT_EQ(m.colors.size(), m.vertices.size());
    int checked = 0;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        glm::vec3 a = m.vertices[m.indices[i]], b = m.vertices[m.indices[i + 1]], c = m.vertices[m.indices[i + 2]];
        glm::vec3 n = glm::cross(b - a, c - a);
        if (glm::length(n) < 1e-7f) continue; // sphere poles
        glm::vec3 stored = m.normals[m.indices[i]] + m.normals[m.indices[i + 1]] + m.normals[m.indices[i + 2]];
        EXPECT_GT(glm::dot(n, stored), 0.0f) << m.name << " triangle " << i / 3;
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

TEST(MeshTest, PrimitivesWindOutwardsAndHaveParallelArrays) {
    for (const MeshPtr& m : {Mesh::box({2, 1, 3}, 4), Mesh::cylinder(0.8f, 0.5f, 12), Mesh::sphere(1.0f, 10, 6),
                             Mesh::plane({4, 4}, 3), Mesh::softDisc({3, 5}, engine::Color{0, 0, 0, 0.6f})}) {
        SCOPED_TRACE(m->name);
        expectOutwardWinding(*m);
    }
}

TEST(MeshTest, ASoftDiscFillsItsSizeAndFadesFromItsCoreToAClearRim) {
    auto m = Mesh::softDisc({3, 5}, engine::Color{0.1f, 0.2f, 0.3f, 0.6f}, 0.4f, 5, 16);
    EXPECT_NEAR(m->bounds().size().x, 3.0f, 1e-4f);
    EXPECT_NEAR(m->bounds().size().z, 5.0f, 1e-4f);
    EXPECT_NEAR(m->bounds().size().y, 0.0f, 1e-6f);
    int fading = 0;
    for (size_t i = 0; i < m->vertices.size(); ++i) {
        glm::vec3 p = m->vertices[i];
        // Distance from the centre as a share of the rim's, along the ellipse.
        float r = std::sqrt(p.x * p.x / 2.25f + p.z * p.z / 6.25f);
        float a = m->colors[i].a;
        if (r < 0.4f + 1e-4f) {
            EXPECT_FLOAT_EQ(a, 0.6f) << "the core is the full colour, r " << r;
        } else if (r > 0.999f) {
            EXPECT_FLOAT_EQ(a, 0.0f) << "the rim is clear";
        } else {
            EXPECT_TRUE(a > 0.0f && a < 0.6f) << "r " << r << " alpha " << a;
            ++fading;
        }
        EXPECT_FLOAT_EQ(m->colors[i].b, 0.3f);
    }
    EXPECT_EQ(fading, 2 * 16) << "two rings between the core and the rim";
    // The ring at 0.2 lies inside the core, where it would change nothing: left out.
    EXPECT_EQ(m->triangleCount(), 16u + 3u * 2u * 16u);
}

TEST(MeshTest, BoxGridDensityAndBounds) {
    auto m = Mesh::box({2, 1, 4}, 8);
    EXPECT_EQ(m->vertices.size(), 6u * 9u * 9u);
    EXPECT_EQ(m->triangleCount(), 6u * 8u * 8u * 2u);
    EXPECT_EQ(m->bounds().min, glm::vec3(-1, -0.5f, -2));
    EXPECT_EQ(m->bounds().max, glm::vec3(1, 0.5f, 2));
}

TEST(MeshTest, RecalculatedNormalsOfAFlatBoxFaceMatchTheFace) {
    auto m = Mesh::box({1, 1, 1}, 2);
    auto before = m->normals;
    m->recalculateNormals();
    // Only vertices in the middle of a face keep a pure face normal (edges are shared per face here).
    for (size_t i = 0; i < before.size(); ++i) EXPECT_NEAR(glm::dot(before[i], m->normals[i]), 1.0f, 1e-5f);
}

// The bounds loop takes four vertices at a time: every tail length and each axis extreme in any lane.
TEST(MeshTest, BoundsMatchAPlainLoopForEveryTailLength) {
    for (size_t n = 1; n <= 13; ++n) {
        Mesh m;
        for (size_t i = 0; i < n; ++i)
            m.vertices.push_back({std::sin(float(i) * 1.7f) * 3.0f, std::cos(float(i) * 2.3f) - float(i), float(i % 5) - 2.0f});
        for (size_t extreme = 0; extreme < n; ++extreme) {
            Mesh e = m;
            e.vertices[extreme] += glm::vec3(50.0f, -50.0f, 50.0f);
            e.recalculateBounds();
            glm::vec3 lo = e.vertices[0], hi = e.vertices[0];
            for (auto& v : e.vertices) lo = glm::min(lo, v), hi = glm::max(hi, v);
            ASSERT_EQ(e.bounds().min, lo) << n << " vertices, extreme at " << extreme;
            ASSERT_EQ(e.bounds().max, hi) << n << " vertices, extreme at " << extreme;
        }
    }
}

TEST(MeshTest, AppendMovesVerticesAndOffsetsIndices) {
    Mesh m;
    auto a = Mesh::box({1, 1, 1});
    m.append(*a);
    m.append(*a, glm::translate(glm::mat4(1.0f), glm::vec3(10, 0, 0)));
    EXPECT_EQ(m.vertices.size(), a->vertices.size() * 2);
    EXPECT_EQ(m.indices[a->indices.size()], a->indices[0] + a->vertices.size());
    EXPECT_FLOAT_EQ(m.bounds().max.x, 10.5f);
    expectOutwardWinding(m);
}

TEST(MeshTest, CloneIsIndependentAndDirtyCounterMoves) {
    auto a = Mesh::box({1, 1, 1});
    auto b = a->clone();
    auto v = b->version();
    b->vertices[0].x += 1.0f;
    b->markDirty();
    EXPECT_NE(a->vertices[0], b->vertices[0]);
    EXPECT_GT(b->version(), v);
}

} // namespace
