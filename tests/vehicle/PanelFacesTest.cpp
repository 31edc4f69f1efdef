// A body part cut into the dent grid tile by tile, where hits reach, against the same part cut whole:
// after the same dents the drawn surfaces are the same, and the bookkeeping the dent code relies on holds.
#include "engine/core/Random.hpp"
#include "vehicle/BodyMesh.hpp"
#include "vehicle/MeshDeformer.hpp"
#include "vehicle/PanelFaces.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

namespace vehicle::testing {
namespace {

// A cab-like block with a raked top and window bands, a thin bevelled rail, and a capped tube: the
// three kinds of face BodyMesh makes (grids of many cells, grids of one, triangles).
engine::MeshPtr densePart() {
    auto m = std::make_shared<engine::Mesh>();
    Block b;
    b.at = {0, 1.45f, 0.15f};
    b.levels = {{0, 1.15f, 0.8f, 0}, {0.75f, 1.15f, 0.8f, 0}, {1.25f, 1.08f, 0.62f, -0.15f}, {1.45f, 1.05f, 0.58f, -0.17f}};
    b.bands = {engine::Color::rgb(200, 40, 40), engine::Color::rgb(40, 60, 80), engine::Color::rgb(220, 220, 220)};
    b.bevel = 0.1f;
    BodyMesh::addBlock(*m, b, 0.3f);
    BodyMesh::addBox(*m, {2.0f, 0.42f, 4.7f}, {0, 0.6f, 0}, engine::Color::rgb(45, 45, 50), 0.06f, 0.3f);
    BodyMesh::addTube(*m, {-0.95f, 1.45f, -1.0f}, {0.95f, 1.45f, -1.0f}, 0.07f, engine::Color::rgb(60, 60, 66));
    return m;
}

using Key = std::tuple<float, float, float>;
Key key(const glm::vec3& p) { return {p.x, p.y, p.z}; }

// Every triangle's corners, as positions.
std::multiset<std::tuple<Key, Key, Key>> drawn(const engine::Mesh& m) {
    std::multiset<std::tuple<Key, Key, Key>> out;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3)
        out.insert({key(m.vertices[m.indices[i]]), key(m.vertices[m.indices[i + 1]]), key(m.vertices[m.indices[i + 2]])});
    return out;
}

struct Hit {
    const char* name;
    std::vector<glm::vec3> contacts;
    glm::vec3 vector;
};

TEST(PanelFaces, TilesTakeTheGridWhereHitsReachAndDentExactlyAsTheWholeGrid) {
    const std::vector<Hit> hits = {
        {"the cab's side", {{1.15f, 2.0f, 0.2f}}, {-0.45f, 0, 0}},
        {"the rail's end and the tube", {{0.3f, 0.8f, 2.35f}, {0.2f, 1.45f, -1.0f}}, {0, 0.1f, -0.4f}},
        {"the cab's front corner, again", {{1.1f, 1.6f, 0.95f}, {1.15f, 2.0f, 0.5f}}, {-0.3f, -0.1f, -0.3f}},
        {"far from everything", {{0, 6, 0}}, {0, -0.5f, 0}},
    };
    auto whole = densePart();
    const std::vector<glm::vec3> wholeRest = whole->vertices;
    auto part = PanelFaces::coarseTiles(*whole);
    PanelFaces tiles;
    ASSERT_TRUE(tiles.init(*part, whole->clone()));
    EXPECT_LT(part->triangleCount() * 5, whole->triangleCount()) << "coarse until hit";
    std::vector<glm::vec3> undented = part->vertices;

    // No jitter, so the two meshes' dents compare to the bit.
    DentSettings s{0.5f, 0.0f, 0.5f};
    for (const Hit& h : hits) {
        SCOPED_TRACE(h.name);
        std::vector<size_t> reached;
        for (const glm::vec3& c : h.contacts) tiles.reached(c, s.damageRadius, reached);
        tiles.take(*part, reached, undented);
        ASSERT_EQ(undented, tiles.restShape()) << "the dent code's undented copy follows the mesh";
        ASSERT_EQ(undented.size(), part->vertices.size());
        MeshDeformer::dent(part->vertices, undented, h.contacts, h.vector, 0.8f, glm::quat(1, 0, 0, 0), s, part->normals);
        MeshDeformer::dent(whole->vertices, wholeRest, h.contacts, h.vector, 0.8f, glm::quat(1, 0, 0, 0), s, whole->normals);

        // Whatever the whole grid moved, the tiled part draws moved the same; the rest of both is the
        // undented surface, which a coarse tile covers with fewer triangles.
        // Faces meeting at an edge have vertices of their own there, each with its face's normal.
        std::map<Key, std::set<Key>> wholeNormalsAt;
        size_t moved = 0;
        for (size_t v = 0; v < whole->vertices.size(); ++v)
            if (whole->vertices[v] != wholeRest[v]) {
                ++moved;
                wholeNormalsAt[key(whole->vertices[v])].insert(key(whole->normals[v]));
            }
        auto wholeTriangles = drawn(*whole), partTriangles = drawn(*part);
        size_t movedDrawn = 0;
        for (size_t i = 0; i < part->indices.size(); ++i) {
            const uint32_t v = part->indices[i];
            if (part->vertices[v] == undented[v]) continue;
            ++movedDrawn;
            auto it = wholeNormalsAt.find(key(part->vertices[v]));
            ASSERT_NE(it, wholeNormalsAt.end()) << "moved only where the whole grid moved";
            EXPECT_EQ(it->second.count(key(part->normals[v])), 1u) << "and shaded the same";
        }
        for (const auto& t : wholeTriangles) {
            bool touched = wholeNormalsAt.count(std::get<0>(t)) || wholeNormalsAt.count(std::get<1>(t)) || wholeNormalsAt.count(std::get<2>(t));
            if (touched) {
                EXPECT_EQ(partTriangles.count(t), wholeTriangles.count(t)) << "every dented triangle is drawn";
            }
        }
        EXPECT_EQ(moved > 0, movedDrawn > 0);
    }
    EXPECT_GT(tiles.denseTiles(), 0u);
    EXPECT_LT(tiles.denseTiles(), tiles.tileCount()) << "faces no hit came near stay coarse";
    EXPECT_LT(part->triangleCount(), whole->triangleCount());
}

TEST(PanelFaces, ACoarseMeshThatIsNotTheGridsTilesIsRefused) {
    auto whole = densePart();
    auto tiled = PanelFaces::coarseTiles(*whole);
    struct Case {
        const char* name;
        engine::MeshPtr coarse;
    };
    auto moved = tiled->clone();
    moved->vertices[5] += glm::vec3(0.1f, 0, 0);
    auto plain = std::make_shared<engine::Mesh>();
    BodyMesh::addBox(*plain, {2, 1, 2}, {0, 0, 0}, engine::Color::white(), 0.1f, 0.0f);
    for (const Case& c : {Case{"a vertex moved", moved}, Case{"another part", plain}}) {
        SCOPED_TRACE(c.name);
        PanelFaces tiles;
        EXPECT_FALSE(tiles.init(*c.coarse, whole));
        EXPECT_FALSE(tiles.ready());
    }
    PanelFaces tiles;
    EXPECT_TRUE(tiles.init(*tiled, whole));
    // A mesh changed behind its back (another layout) is left alone.
    std::vector<glm::vec3> undented = plain->vertices;
    const auto before = plain->indices;
    tiles.take(*plain, {0, 1, 2}, undented);
    EXPECT_EQ(plain->indices, before);
    EXPECT_EQ(undented.size(), plain->vertices.size());
}

} // namespace
} // namespace vehicle::testing

namespace vehicle::testing {
namespace {

// One flat face of 6 x 6 cells (four tiles), with its tiles taken and, if `vector` is not zero, a dent
// at `contact`.
struct Face {
    engine::MeshPtr part;
    PanelFaces tiles;
    std::vector<glm::vec3> rest;
};

void dentedFace(Face& f, glm::vec3 contact, glm::vec3 vector) {
    auto whole = std::make_shared<engine::Mesh>();
    BodyMesh::addQuad(*whole, {0, 0, 0}, {1.8f, 0, 0}, {1.8f, 1.8f, 0}, {0, 1.8f, 0}, engine::Color::white(), 6, 6);
    f.part = PanelFaces::coarseTiles(*whole);
    ASSERT_TRUE(f.tiles.init(*f.part, whole));
    f.rest = f.part->vertices;
    std::vector<size_t> all{0, 1, 2, 3};
    f.tiles.take(*f.part, all, f.rest);
    DentSettings s{0.5f, 0.0f, 0.5f};
    const std::vector<glm::vec3> contacts{contact};
    if (glm::length(vector) > 0.0f) MeshDeformer::dent(f.part->vertices, f.rest, contacts, vector, 1.0f, glm::quat(1, 0, 0, 0), s);
}

// How many triangles use each edge, by its two corners' places.
std::map<std::pair<Key, Key>, int> edgeUses(const engine::Mesh& m, const std::vector<uint32_t>& indices) {
    std::map<std::pair<Key, Key>, int> uses;
    for (size_t i = 0; i + 2 < indices.size(); i += 3)
        for (int e = 0; e < 3; ++e) {
            Key a = key(m.vertices[indices[i + size_t(e)]]), b = key(m.vertices[indices[i + size_t(e + 1) % 3]]);
            ++uses[std::minmax(a, b)];
        }
    return uses;
}

float area(const engine::Mesh& m, const std::vector<uint32_t>& indices) {
    float a = 0.0f;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const glm::vec3 &p = m.vertices[indices[i]], &q = m.vertices[indices[i + 1]], &r = m.vertices[indices[i + 2]];
        a += 0.5f * glm::length(glm::cross(q - p, r - p));
    }
    return a;
}

// A truck small on screen draws its dented tiles on fewer grid lines: the deepest point of the dent
// stays, tiles meet on the same vertices (each inner edge between two triangles, none open), and a
// tile the dent did not move is one quad.
TEST(PanelFaces, CoarserTrianglesKeepTheDentsDeepestPointAndLeaveNoCrack) {
    struct Case {
        const char* name;
        glm::vec3 contact, vector;
        size_t most; // triangles at most
    };
    for (const Case& c : {Case{"no dent", {0.9f, 0.9f, 0}, {0, 0, 0}, 4 * 2},
                          Case{"a dent at the middle", {0.9f, 0.9f, 0}, {0, 0, -0.3f}, 4 * 8},
                          Case{"a dent off the tiles' lines", {0.55f, 1.25f, 0}, {0.05f, 0, -0.4f}, 4 * 8}}) {
        SCOPED_TRACE(c.name);
        Face f;
        dentedFace(f, c.contact, c.vector);
        std::vector<uint32_t> coarser;
        f.tiles.middleIndices(*f.part, coarser);
        EXPECT_LE(coarser.size() / 3, c.most);
        EXPECT_LT(coarser.size(), f.part->indices.size());
        // The deepest vertex is drawn.
        size_t deepest = 0;
        for (size_t i = 0; i < f.rest.size(); ++i)
            if (glm::distance(f.part->vertices[i], f.rest[i]) > glm::distance(f.part->vertices[deepest], f.rest[deepest])) deepest = i;
        if (glm::length(c.vector) > 0.0f) {
            EXPECT_NE(std::find(coarser.begin(), coarser.end(), deepest), coarser.end());
        }
        // Open edges only round the face's outline (z = 0 and on its rim before the dent), every other
        // edge between two triangles.
        for (const auto& [edge, uses] : edgeUses(*f.part, coarser)) {
            // Both ends on the same side of the outline, in the face's plane.
            auto [ax, ay, az] = edge.first;
            auto [bx, by, bz] = edge.second;
            auto same = [](float a, float b, float side) { return std::abs(a - side) < 1e-5f && std::abs(b - side) < 1e-5f; };
            const bool flat = std::abs(az) < 1e-6f && std::abs(bz) < 1e-6f;
            const bool rim = flat && (same(ax, bx, 0.0f) || same(ax, bx, 1.8f) || same(ay, by, 0.0f) || same(ay, by, 1.8f));
            EXPECT_EQ(uses, rim ? 1 : 2) << "an edge " << (rim ? "of the outline" : "inside") << " used " << uses << " times";
        }
        if (glm::length(c.vector) == 0.0f) {
            EXPECT_NEAR(area(*f.part, coarser), 1.8f * 1.8f, 1e-4f);
        }
    }
}

TEST(PanelFaces, CoarserTrianglesOfAMeshOfAnotherLayoutAreItsOwn) {
    Face f;
    dentedFace(f, {0.9f, 0.9f, 0}, {0, 0, -0.3f});
    auto plain = engine::Mesh::box({1, 1, 1}, 2);
    std::vector<uint32_t> out;
    f.tiles.middleIndices(*plain, out);
    EXPECT_EQ(out, plain->indices);
}

} // namespace
} // namespace vehicle::testing
