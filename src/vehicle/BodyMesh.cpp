/*
 * Builds flat-shaded body pieces and wheels by appending vertices, normals, colours and indices to
 * a mesh. Blocks and boxes become stacked rings of 4 or 8 corners, with neighbouring rings joined
 * by quads and the ends closed by caps. The builders hand a point within the piece to outward or
 * outwardTriangle, which fix the winding against it; quads then go to addQuad for their normal and
 * grid. Faces share no vertices, which keeps the edges hard.
 */
#include "vehicle/BodyMesh.hpp"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace vehicle {

namespace {
using engine::Color;
using engine::Mesh;

// The 0.25 lets cells stretch a little rather than add a thin cut: with a cell of 0.3, a length of
// 0.66 gives ceil(1.95) = 2 cuts and 0.7 gives ceil(2.08) = 3. A cell of 0 or less means one cut.
int cuts(float length, float cell) { return cell > 0.0f ? std::max(1, int(std::ceil(length / cell - 0.25f))) : 1; }

// The outline of one level at height y, its corners cut by `chamfer`, counter-clockwise from above.
std::vector<glm::vec3> ring(const BlockLevel& l, float y, float inset, float chamfer) {
    // The floor keeps an inset larger than the half size from turning the outline inside out.
    float hx = std::max(0.01f, l.halfX - inset), hz = std::max(0.01f, l.halfZ - inset), z = l.shiftZ;
    // Capped below half of each half size, so the corner cuts never meet and every side keeps a
    // straight part.
    float c = std::min({chamfer, hx * 0.45f, hz * 0.45f});
    // A negligible cut gives 4 corners, otherwise 8. The cap and the joining of rings rely on this
    // count and order.
    if (c <= 1e-4f) return {{hx, y, z - hz}, {hx, y, z + hz}, {-hx, y, z + hz}, {-hx, y, z - hz}};
    return {{hx, y, z - hz + c}, {hx, y, z + hz - c}, {hx - c, y, z + hz}, {-hx + c, y, z + hz},
            {-hx, y, z + hz - c}, {-hx, y, z - hz + c}, {-hx + c, y, z - hz}, {hx - c, y, z - hz}};
}

// Emits a quad so that its face points away from `inside`.
void outward(Mesh& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, const glm::vec3& inside, const Color& color,
             int nu, int nv) {
    // The cross product of the diagonals gives a usable normal even when the four corners are not
    // quite in one plane.
    glm::vec3 n = glm::cross(c - a, d - b);
    if (glm::dot(n, (a + b + c + d) * 0.25f - inside) < 0.0f) {
        // Exchanging b and d reverses the winding while a stays first. The edge from a to b is
        // then the former a to d, so the cut counts must change places too.
        std::swap(b, d);
        std::swap(nu, nv);
    }
    BodyMesh::addQuad(m, a, b, c, d, color, nu, nv);
}

void outwardTriangle(Mesh& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, const glm::vec3& inside, const Color& color) {
    glm::vec3 n = glm::cross(b - a, c - a);
    if (glm::dot(n, (a + b + c) / 3.0f - inside) < 0.0f) {
        // Reversing the winding flips the normal, so n is negated rather than computed again.
        std::swap(b, c);
        n = -n;
    }
    float len = glm::length(n);
    n = len > 1e-9f ? n / len : glm::vec3(0, 1, 0);
    auto base = uint32_t(m.vertices.size());
    for (const glm::vec3& p : {a, b, c}) {
        m.vertices.push_back(p);
        m.normals.push_back(n);
        m.colors.push_back(color);
    }
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
}

// Closes a ring of 4 or 8 corners. Eight corners split into a rectangle over the full z length and
// one trapezoid on each x side, which takes in the cut corners.
void cap(Mesh& m, const std::vector<glm::vec3>& r, const glm::vec3& inside, const Color& color, float cell) {
    auto quad = [&](int a, int b, int c, int d) {
        const glm::vec3 &pa = r[size_t(a)], &pb = r[size_t(b)], &pc = r[size_t(c)], &pd = r[size_t(d)];
        outward(m, pa, pb, pc, pd, inside, color, cuts(glm::distance(pa, pb), cell), cuts(glm::distance(pb, pc), cell));
    };
    if (r.size() == 4) {
        quad(0, 1, 2, 3);
        return;
    }
    quad(2, 3, 6, 7); // the middle, end to end
    quad(0, 1, 2, 7);
    quad(3, 4, 5, 6);
}
} // namespace

// Cuts the quad by bilinear interpolation, u from a to b and v from a to d, under a single normal.
// With nu 2 and nv 1 that is 6 vertices and 4 triangles. The mesh bounds are not updated here, so
// a direct caller has to do it.
void BodyMesh::addQuad(Mesh& m, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                       const Color& color, int nu, int nv) {
    nu = std::max(1, nu);
    nv = std::max(1, nv);
    glm::vec3 n = glm::cross(c - a, d - b);
    float len = glm::length(n);
    // A quad without area gets an upward normal instead of a division by zero.
    n = len > 1e-9f ? n / len : glm::vec3(0, 1, 0);
    auto base = uint32_t(m.vertices.size());
    for (int j = 0; j <= nv; ++j)
        for (int i = 0; i <= nu; ++i) {
            float u = float(i) / float(nu), v = float(j) / float(nv);
            m.vertices.push_back(glm::mix(glm::mix(a, b, u), glm::mix(d, c, u), v));
            m.normals.push_back(n);
            m.colors.push_back(color);
        }
    auto at = [&](int i, int j) { return base + uint32_t(j * (nu + 1) + i); };
    for (int j = 0; j < nv; ++j)
        for (int i = 0; i < nu; ++i) {
            m.indices.insert(m.indices.end(), {at(i, j), at(i + 1, j), at(i + 1, j + 1)});
            m.indices.insert(m.indices.end(), {at(i, j), at(i + 1, j + 1), at(i, j + 1)});
        }
}

void BodyMesh::addBlock(Mesh& m, const Block& b, float cell, Mesh* glass) {
    if (b.levels.size() < 2) return;
    const float bevel = std::max(0.0f, b.bevel);
    struct Ring {
        std::vector<glm::vec3> points;
        Color band; // colour of the band from this ring up to the next
    };
    // Gaps beyond the list reuse its last colour, and an empty list gives white.
    auto band = [&](size_t i) { return b.bands.empty() ? Color::white() : b.bands[std::min(i, b.bands.size() - 1)]; };
    std::vector<Ring> rings;
    const BlockLevel &first = b.levels.front(), &last = b.levels.back();
    // A bevel adds a smaller ring at each end and pulls the outer levels inward: levels at 0 and 1
    // with a bevel of 0.08 give rings at 0, 0.08, 0.92 and 1. The lower slope takes the first
    // band's colour and the upper slope the top colour.
    if (bevel > 0.0f) rings.push_back({ring(first, first.y, bevel, bevel * 0.6f), band(0)});
    for (size_t i = 0; i < b.levels.size(); ++i) {
        const BlockLevel& l = b.levels[i];
        float y = l.y;
        if (bevel > 0.0f && i == 0) y += bevel;
        if (bevel > 0.0f && i + 1 == b.levels.size()) y -= bevel;
        rings.push_back({ring(l, y, 0.0f, bevel), i + 1 < b.levels.size() ? band(i) : b.top});
    }
    if (bevel > 0.0f) rings.push_back({ring(last, last.y, bevel, bevel * 0.6f), b.top});
    for (auto& r : rings)
        for (auto& p : r.points) p += b.at;

    // The reference point for the winding, midway between the end levels. It must lie behind every
    // face, or that face would be turned inward.
    glm::vec3 inside = b.at + glm::vec3(0.0f, (first.y + last.y) * 0.5f, (first.shiftZ + last.shiftZ) * 0.5f);
    cap(m, rings.front().points, inside, b.bottom, cell);
    cap(m, rings.back().points, inside, b.top, cell);
    for (size_t k = 0; k + 1 < rings.size(); ++k) {
        const auto &lo = rings[k].points, &hi = rings[k + 1].points;
        // Sides are joined corner by corner, which needs equal counts; a 4-corner ring cannot be
        // paired with an 8-corner one.
        if (lo.size() != hi.size()) continue;
        const Color& band = rings[k].band;
        // Chosen per band by its alpha, so one block can fill both meshes; the caps go to the
        // solid mesh.
        Mesh& target = glass && band.a < 1.0f ? *glass : m;
        for (size_t i = 0; i < lo.size(); ++i) {
            size_t j = (i + 1) % lo.size();
            // The front and the back are the sides that run straight across, at the ring's ends.
            bool across = std::abs(lo[i].z - lo[j].z) < 1e-4f;
            // Applies to every band, bevel slopes included, while the cut corners and the caps
            // stay. The front is towards +z.
            if (across && ((b.openFront && lo[i].z > inside.z) || (b.openBack && lo[i].z < inside.z))) continue;
            // The longer of the two opposite edges sets the count, so a tapering band has no
            // oversized cells at its wide end.
            int nu = cuts(std::max(glm::distance(lo[i], lo[j]), glm::distance(hi[i], hi[j])), cell);
            int nv = cuts(std::max(glm::distance(lo[i], hi[i]), glm::distance(lo[j], hi[j])), cell);
            outward(target, lo[i], lo[j], hi[j], hi[i], inside, band, nu, nv);
        }
    }
    if (glass) glass->recalculateBounds();
    m.recalculateBounds();
}

void BodyMesh::addBox(Mesh& m, const glm::vec3& size, const glm::vec3& bottomCentre, const Color& color, float bevel, float cell) {
    float smallest = std::min({size.x, size.y, size.z});
    if (bevel > 0.0f && smallest < 0.5f) {
        // Thin pieces (rails, bumpers, walls): cutting the upright edges is enough to lose the boxy look.
        std::vector<glm::vec3> lo = ring({0.0f, size.x * 0.5f, size.z * 0.5f, 0.0f}, 0.0f, 0.0f, std::min(bevel, smallest * 0.3f));
        std::vector<glm::vec3> hi = lo;
        for (auto& p : lo) p += bottomCentre;
        for (auto& p : hi) p += bottomCentre + glm::vec3(0, size.y, 0);
        glm::vec3 inside = bottomCentre + glm::vec3(0, size.y * 0.5f, 0);
        cap(m, lo, inside, color, cell);
        cap(m, hi, inside, color, cell);
        for (size_t i = 0; i < lo.size(); ++i) {
            size_t j = (i + 1) % lo.size();
            outward(m, lo[i], lo[j], hi[j], hi[i], inside, color, cuts(glm::distance(lo[i], lo[j]), cell), cuts(size.y, cell));
        }
        m.recalculateBounds();
        return;
    }
    Block b;
    b.at = bottomCentre;
    b.levels = {{0.0f, size.x * 0.5f, size.z * 0.5f, 0.0f}, {size.y, size.x * 0.5f, size.z * 0.5f, 0.0f}};
    b.bands = {color};
    b.top = color;
    b.bottom = color;
    // Limited so the bevels at both ends cannot meet: at a height of 1 the limit is 0.3, which
    // leaves 0.4 of upright wall.
    b.bevel = std::min(bevel, 0.3f * std::min({size.x, size.y, size.z}));
    addBlock(m, b, cell);
}

void BodyMesh::addTube(Mesh& m, const glm::vec3& from, const glm::vec3& to, float radius, const Color& color, int sides) {
    glm::vec3 axis = to - from;
    float len = glm::length(axis);
    if (len < 1e-5f) return;
    axis /= len;
    // For a near-vertical tube the cross product with Y would shrink towards zero, so the X axis
    // is used instead.
    glm::vec3 side = std::abs(axis.y) < 0.9f ? glm::normalize(glm::cross(axis, glm::vec3(0, 1, 0))) : glm::vec3(1, 0, 0);
    glm::vec3 up = glm::cross(side, axis);
    sides = std::max(3, sides);
    auto point = [&](int i) {
        float a = glm::two_pi<float>() * float(i) / float(sides);
        return (side * std::cos(a) + up * std::sin(a)) * radius;
    };
    glm::vec3 mid = (from + to) * 0.5f;
    // With 5 sides the walls take 10 triangles and the two end fans 3 each, 16 in all.
    for (int i = 0; i < sides; ++i) {
        glm::vec3 p = point(i), q = point(i + 1);
        outward(m, from + p, from + q, to + q, to + p, mid, color, 1, 1);
    }
    // Capped, so a bar reads solid end on and its part stays a closed surface whose back faces the
    // renderer may skip.
    for (const glm::vec3& end : {from, to})
        for (int i = 1; i + 1 < sides; ++i) outwardTriangle(m, end + point(0), end + point(i), end + point(i + 1), mid, color);
    m.recalculateBounds();
}

engine::MeshPtr BodyMesh::wheel(const WheelStyle& s, bool outerPositive) { return tyre(s, outerPositive, false); }

engine::MeshPtr BodyMesh::coarseWheel(const WheelStyle& s, bool outerPositive) { return tyre(s, outerPositive, true); }

// Builds the tyre segment by segment round the X axis, centred on the origin: the tread, then for
// each side the shoulder, sidewall and rim, or a plain disc on the inner side.
engine::MeshPtr BodyMesh::tyre(const WheelStyle& s, bool outerPositive, bool coarse) {
    auto m = std::make_shared<Mesh>();
    m->name = "Wheel";
    // An even count lets the lugs meet at the seam: with 10 segments the last corner, index 10,
    // has the full radius, as corner 0 does.
    const int n = std::max(6, s.segments);
    const float hw = s.width * 0.5f, shoulder = coarse ? hw : hw * 0.78f;
    // With the default style the rim ends at 0.429 and the sidewall at 0.702, just under the lug
    // bottom of 0.71. A lug depth above a tenth of the radius would put the tread corners below
    // the sidewall's edge.
    const float rimR = s.radius * s.rimShare, sideR = s.radius * 0.9f;
    const float out = outerPositive ? 1.0f : -1.0f;
    auto at = [](float x, float r, float a) { return glm::vec3(x, std::cos(a) * r, std::sin(a) * r); };
    const glm::vec3 centre{0.0f};
    for (int i = 0; i < n; ++i) {
        float a0 = glm::two_pi<float>() * float(i) / float(n), a1 = glm::two_pi<float>() * float(i + 1) / float(n);
        // Lugs: every other corner of the tread stands proud, so the outline reads as a chunky tyre.
        float r0 = s.radius - (i % 2 ? s.lugDepth : 0.0f), r1 = s.radius - ((i + 1) % 2 ? s.lugDepth : 0.0f);
        outward(*m, at(-shoulder, r0, a0), at(shoulder, r0, a0), at(shoulder, r1, a1), at(-shoulder, r1, a1), centre,
                i % 2 ? s.tread : s.tyre, 1, 1);
        for (float side : {-1.0f, 1.0f}) {
            bool outer = side == out;
            // The coarse tyre has no rounded shoulder: the tread runs to the sidewall's edge.
            glm::vec3 w0 = coarse ? at(side * hw, r0, a0) : at(side * hw, sideR, a0);
            glm::vec3 w1 = coarse ? at(side * hw, r1, a1) : at(side * hw, sideR, a1);
            if (!coarse) outward(*m, at(side * shoulder, r0, a0), at(side * shoulder, r1, a1), w1, w0, centre, s.tyre, 1, 1);
            if (!outer) {
                // The side that faces the truck is one plain disc.
                outwardTriangle(*m, w0, w1, {side * hw, 0.0f, 0.0f}, centre, s.tyre);
                continue;
            }
            // The sidewall down to the rim, and the rim's face to a hub that stands out.
            glm::vec3 h0 = at(side * hw, rimR, a0), h1 = at(side * hw, rimR, a1);
            outward(*m, w0, w1, h1, h0, centre, s.tyre, 1, 1);
            // The wedges share an apex 0.08 beyond the sidewall, forming a shallow cone. Every
            // third wedge is darker.
            outwardTriangle(*m, h0, h1, {side * (hw + 0.08f), 0.0f, 0.0f}, centre, i % 3 == 0 ? s.rim.scaled(0.7f) : s.rim);
        }
    }
    m->recalculateBounds();
    return m;
}

} // namespace vehicle
