/*
 * Gives a low-detail body mesh its dense vertices only where dents reach it. The dense mesh is
 * split into faces and these into tiles; init() checks that the coarse mesh matches, reached()
 * lists the tiles near a contact, and take() adds their vertices to the live mesh and redraws its
 * indices. Live vertices are the coarse ones followed by those in appended_, and are only added,
 * so a vertex keeps its index and its dent. placed_ maps a dense vertex to its live index, and
 * middleIndices() draws the same vertices with fewer triangles.
 */
#include "vehicle/PanelFaces.hpp"

#include <algorithm>

namespace vehicle {

// Fails on a mesh whose faces share vertices, leave gaps between them or are out of order. A face
// that is not a regular grid is accepted but keeps nu at 0, which the other methods read as loose
// triangles.
bool PanelFaces::faces(const engine::Mesh& m, std::vector<Face>& out) {
    out.clear();
    // Every vertex has its normal and colour, as the tiles copy them.
    if (m.normals.size() != m.vertices.size() || m.colors.size() != m.vertices.size()) return false;
    // Faces run one after the other, each over vertices of its own.
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const uint32_t a = m.indices[i], b = m.indices[i + 1], c = m.indices[i + 2];
        const uint32_t lo = std::min({a, b, c}), hi = std::max({a, b, c});
        // One past the current face's vertices. Triangles 0 1 3 and 0 3 2 make a face ending at 4;
        // a next triangle 4 5 7 starts a new face, while one starting at 5 would skip a vertex and
        // is refused.
        const uint32_t end = out.empty() ? 0 : out.back().firstVertex + out.back().vertexCount;
        if (out.empty() || lo >= end) {
            if (lo != end) return false;
            out.push_back({lo, 0, uint32_t(i), 0});
        } else if (lo < out.back().firstVertex) {
            return false;
        }
        Face& f = out.back();
        f.vertexCount = std::max(f.vertexCount, hi - f.firstVertex + 1);
        f.indexCount += 3;
    }
    // Vertices after the last face, used by no triangle, are refused too.
    if (out.empty() || out.back().firstVertex + out.back().vertexCount != m.vertices.size()) return false;
    // A grid as BodyMesh::addQuad lays it out (its first triangle runs to the second row's second
    // vertex), or else triangles kept as they are.
    for (Face& f : out) {
        // For a grid 3 cells by 2 the first triangle is 0 1 5: reach is 5, so nu is 3, a row has 4
        // vertices, 12 vertices give nv 2, and 36 indices must follow.
        const uint32_t reach = m.indices[f.firstIndex + 2] - f.firstVertex; // nu + 2
        if (reach < 3 || f.vertexCount % (reach - 1) != 0) continue;
        // Tried on a copy, so a face that fails any cell below stays loose triangles.
        Face g = f;
        g.nu = reach - 2;
        g.nv = f.vertexCount / (g.nu + 1) - 1;
        if (g.nv < 1 || f.indexCount != 6 * g.nu * g.nv) continue;
        bool grid = true;
        const uint32_t* idx = m.indices.data() + f.firstIndex;
        for (uint32_t j = 0, k = 0; j < g.nv && grid; ++j)
            for (uint32_t i = 0; i < g.nu && grid; ++i, k += 6) {
                const uint32_t want[6] = {g.at(i, j), g.at(i + 1, j), g.at(i + 1, j + 1), g.at(i, j), g.at(i + 1, j + 1), g.at(i, j + 1)};
                grid = std::equal(want, want + 6, idx + k);
            }
        if (grid) f = g;
    }
    return true;
}

// Appends to `out`. `base` is where the face's or tile's own vertices start: with firstVertex 16
// and base 4, dense index 20 becomes 8.
void PanelFaces::coarseTriangles(const engine::Mesh& dense, const Face& f, uint32_t base, std::vector<uint32_t>& out) {
    if (f.nu == 0) {
        for (uint32_t k = f.firstIndex; k < f.firstIndex + f.indexCount; ++k) out.push_back(dense.indices[k] - f.firstVertex + base);
        return;
    }
    // The corners in the grid's own order (a one-cell grid), so the quad is wound as its cells are.
    out.insert(out.end(), {base, base + 1, base + 3, base, base + 3, base + 2});
}

// Fills the tile list and each face's tile range and coarseBase, and appends the coarse geometry.
// A face's tiles are contiguous, which the loops over firstTile and tileCount rely on.
void PanelFaces::tiles(const engine::Mesh& dense, std::vector<Face>& faces, std::vector<Tile>& out, engine::Mesh& coarse) {
    out.clear();
    auto add = [&](uint32_t v) {
        coarse.vertices.push_back(dense.vertices[v]);
        coarse.normals.push_back(dense.normals[v]);
        coarse.colors.push_back(dense.colors[v]);
    };
    auto grow = [&](engine::Bounds& b, uint32_t v) {
        b.min = glm::min(b.min, dense.vertices[v]);
        b.max = glm::max(b.max, dense.vertices[v]);
    };
    for (uint32_t fi = 0; fi < faces.size(); ++fi) {
        Face& f = faces[fi];
        f.firstTile = uint32_t(out.size());
        f.coarseBase = uint32_t(coarse.vertices.size());
        if (f.nu == 0) {
            // Loose triangles cannot be thinned out, so the face is a single tile and the coarse
            // mesh gets all its vertices.
            Tile t{fi, 0, 0, 0, 0, kNone, {dense.vertices[f.firstVertex], dense.vertices[f.firstVertex]}};
            for (uint32_t v = f.firstVertex; v < f.firstVertex + f.vertexCount; ++v) add(v), grow(t.bounds, v);
            f.tileCount = 1;
            out.push_back(t);
        } else {
            // coarseTriangles() counts on this corner order: base + 3 is the corner opposite base.
            for (uint32_t v : {f.at(0, 0), f.at(f.nu, 0), f.at(0, f.nv), f.at(f.nu, f.nv)}) add(v);
            const uint32_t step = kTileCells;
            for (uint32_t j0 = 0; j0 < f.nv; j0 += step)
                for (uint32_t i0 = 0; i0 < f.nu; i0 += step) {
                    // Neighbouring tiles share their border line, and the last may be narrower.
                    // Were kTileCells 4, a face 10 cells wide would be cut into 0-4, 4-8 and 8-10.
                    const uint32_t i1 = std::min(f.nu, i0 + step), j1 = std::min(f.nv, j0 + step);
                    Tile t{fi, i0, i1, j0, j1, kNone, {dense.vertices[f.at(i0, j0)], dense.vertices[f.at(i0, j0)]}};
                    for (uint32_t j = j0; j <= j1; ++j)
                        for (uint32_t i = i0; i <= i1; ++i) grow(t.bounds, f.at(i, j));
                    out.push_back(t);
                }
            f.tileCount = uint32_t(out.size()) - f.firstTile;
        }
        coarseTriangles(dense, f, f.coarseBase, coarse.indices);
    }
}

// A dense mesh that cannot be split is returned as a full copy; init() refuses that same mesh, so
// it is not refined later.
engine::MeshPtr PanelFaces::coarseTiles(const engine::Mesh& dense) {
    std::vector<Face> f;
    if (!faces(dense, f)) return dense.clone();
    auto coarse = std::make_shared<engine::Mesh>();
    coarse->name = dense.name;
    std::vector<Tile> t;
    tiles(dense, f, t, *coarse);
    coarse->recalculateBounds();
    return coarse;
}

// Rebuilds the coarse mesh from the dense one to compare them. Members change only after every
// check has passed, so a refusal keeps the earlier state. The dense mesh is kept as the undented
// reference and must not be altered afterwards.
bool PanelFaces::init(const engine::Mesh& coarse, engine::MeshPtr dense) {
    std::vector<Face> f;
    if (!dense || !faces(*dense, f)) return false;
    engine::Mesh expected;
    std::vector<Tile> t;
    tiles(*dense, f, t, expected);
    // The coarse mesh must be this dense one's tiles, vertex for vertex.
    if (expected.vertices.size() != coarse.vertices.size() || expected.indices != coarse.indices) return false;
    for (size_t i = 0; i < coarse.vertices.size(); ++i)
        if (glm::distance(expected.vertices[i], coarse.vertices[i]) > 1e-4f) return false;
    dense_ = std::move(dense);
    faces_ = std::move(f);
    tiles_ = std::move(t);
    coarseVertices_ = coarse.vertices;
    // kNone: the dense vertex has no live copy yet. The coarse corners are not entered, so a tile
    // made dense gets its own copies of them.
    placed_.assign(dense_->vertices.size(), kNone);
    appended_.clear();
    // Dense tiles per face; at 0 the face is drawn from its first coarse vertices.
    faceDense_.assign(faces_.size(), 0);
    denseTiles_ = 0;
    return true;
}

// Adds to `out` without duplicates, so several contacts can share one list. `p` is in the mesh's
// own frame, and distances are measured to the undented shape.
void PanelFaces::reached(const glm::vec3& p, float radius, std::vector<size_t>& out) const {
    // A dent moves the vertices closer than its radius to a contact. A coarse tile's grid has not moved
    // yet, so the tile is needed when one of its grid points is that close; the margin keeps rounding
    // from ever leaving such a vertex on a coarse tile.
    const float reach = radius + 1e-3f, reachSq = reach * reach;
    auto near = [&](uint32_t v) {
        const glm::vec3 d = dense_->vertices[v] - p;
        return glm::dot(d, d) < reachSq;
    };
    for (size_t ti = 0; ti < tiles_.size(); ++ti) {
        const Tile& t = tiles_[ti];
        if (t.dense) continue;
        // Distance from p to the box along each axis, 0 within it: for a box from 0 to 2, p at 5
        // gives 3 and p at 1 gives 0. Rules out far tiles before their vertices are tried.
        const glm::vec3 gap = glm::max(glm::max(t.bounds.min - p, p - t.bounds.max), glm::vec3(0.0f));
        if (glm::dot(gap, gap) >= reachSq) continue;
        const Face& f = faces_[t.face];
        bool hit = false;
        if (f.nu == 0) {
            for (uint32_t v = f.firstVertex; v < f.firstVertex + f.vertexCount && !hit; ++v) hit = near(v);
        } else {
            for (uint32_t j = t.j0; j <= t.j1 && !hit; ++j)
                for (uint32_t i = t.i0; i <= t.i1 && !hit; ++i) hit = near(f.at(i, j));
        }
        if (hit && std::find(out.begin(), out.end(), ti) == out.end()) out.push_back(ti);
    }
}

// New vertices come in at their undented places, so this belongs before the dent that needs them.
// Tiles out of range, repeated or already dense are skipped.
void PanelFaces::take(engine::Mesh& mesh, const std::vector<size_t>& tiles, std::vector<glm::vec3>& undented) {
    const size_t expected = coarseVertices_.size() + appended_.size();
    // Someone else's mesh, or one changed behind this class's back: leave it as it is.
    if (!ready() || mesh.vertices.size() != expected || mesh.normals.size() != expected || mesh.colors.size() != expected)
        return;
    // Extended only if it runs parallel to the live vertices; otherwise it is left alone.
    const bool keepUndented = undented.size() == expected;
    // appended_ and the mesh's three arrays must grow together, as their sizes are what the check
    // above compares on the next call.
    auto append = [&](uint32_t v) {
        appended_.push_back(v);
        mesh.vertices.push_back(dense_->vertices[v]);
        mesh.normals.push_back(dense_->normals[v]);
        mesh.colors.push_back(dense_->colors[v]);
        if (keepUndented) undented.push_back(dense_->vertices[v]);
    };
    auto place = [&](uint32_t v) {
        if (placed_[v] != kNone) return; // a dense neighbour on the same face has it
        // Taken before append(), while the size is still the new vertex's index.
        placed_[v] = uint32_t(mesh.vertices.size());
        append(v);
    };
    std::vector<uint32_t> reachedFaces;
    bool changed = false;
    for (size_t ti : tiles) {
        if (ti >= tiles_.size() || tiles_[ti].dense) continue;
        Tile& t = tiles_[ti];
        const Face& f = faces_[t.face];
        if (f.nu == 0) {
            for (uint32_t v = f.firstVertex; v < f.firstVertex + f.vertexCount; ++v) place(v);
        } else {
            for (uint32_t j = t.j0; j <= t.j1; ++j)
                for (uint32_t i = t.i0; i <= t.i1; ++i) place(f.at(i, j));
        }
        t.dense = true;
        // Only the step from 0 to 1 lists the face, so it is listed once however many of its tiles
        // are hit.
        if (faceDense_[t.face]++ == 0) reachedFaces.push_back(t.face);
        ++denseTiles_;
        changed = true;
    }
    if (!changed) return;
    // A face reached for the first time is drawn tile by tile from now on: its tiles still coarse get
    // quads of their own, at the grid's corners, which no dent has moved.
    for (uint32_t fi : reachedFaces) {
        // Runs after all the tiles are marked, so one turned dense in this same call gets no quad.
        // With one of four tiles hit, the other three add 12 vertices. If such a tile turns dense
        // later, its quad's vertices stay in the mesh undrawn, which keeps the indices after them
        // valid.
        const Face& f = faces_[fi];
        for (uint32_t ti = f.firstTile; ti < f.firstTile + f.tileCount; ++ti) {
            Tile& t = tiles_[ti];
            if (t.dense || t.coarseBase != kNone) continue;
            t.coarseBase = uint32_t(mesh.vertices.size());
            for (uint32_t v : {f.at(t.i0, t.j0), f.at(t.i1, t.j0), f.at(t.i0, t.j1), f.at(t.i1, t.j1)}) append(v);
        }
    }
    rebuildIndices(mesh);
    mesh.recalculateBounds();
    mesh.markDirty();
}

// Chooses the grid lines the middle level draws: every tile border, and between two borders the
// line that moved most. The choice holds for the whole face, so dense tiles side by side keep the
// same points on their shared edge and no crack opens.
void PanelFaces::keptLines(const Face& f, const engine::Mesh& mesh, std::vector<uint8_t>& keepI, std::vector<uint8_t>& keepJ) const {
    // How far the dent moved each grid line, at its most.
    std::vector<float> movedI(f.nu + 1, 0.0f), movedJ(f.nv + 1, 0.0f);
    for (uint32_t j = 0; j <= f.nv; ++j)
        for (uint32_t i = 0; i <= f.nu; ++i) {
            const uint32_t v = f.at(i, j);
            // Not in the live mesh as a grid point, so no dent has moved it.
            if (placed_[v] == kNone) continue;
            const float d = glm::distance(mesh.vertices[placed_[v]], dense_->vertices[v]);
            movedI[i] = std::max(movedI[i], d);
            movedJ[j] = std::max(movedJ[j], d);
        }
    auto pick = [](const std::vector<float>& moved, uint32_t cells, std::vector<uint8_t>& keep) {
        keep.assign(cells + 1, 0);
        for (uint32_t a = 0; a < cells; a += kTileCells) {
            const uint32_t b = std::min(cells, a + kTileCells);
            keep[a] = keep[b] = 1;
            uint32_t best = a;
            for (uint32_t i = a + 1; i < b; ++i)
                if (moved[i] >= kFlatDent && (best == a || moved[i] > moved[best])) best = i;
            keep[best] = 1;
        }
    };
    pick(movedI, f.nu, keepI);
    pick(movedJ, f.nv, keepJ);
}

// Draws an untouched face as one quad or its loose triangles, a coarse tile of a touched face as
// its own quad, and a dense tile from placed_, which take() has filled for all its vertices. Null
// `coarser` gives full detail; otherwise it is the live mesh whose dents decide the lines kept.
void PanelFaces::emitIndices(std::vector<uint32_t>& out, const engine::Mesh* coarser) const {
    out.clear();
    std::vector<uint8_t> keepI, keepJ;
    const std::vector<uint32_t>& d = dense_->indices;
    for (size_t fi = 0; fi < faces_.size(); ++fi) {
        const Face& f = faces_[fi];
        if (faceDense_[fi] == 0) {
            coarseTriangles(*dense_, f, f.coarseBase, out);
            continue;
        }
        if (coarser && f.nu > 0) keptLines(f, *coarser, keepI, keepJ);
        for (uint32_t ti = f.firstTile; ti < f.firstTile + f.tileCount; ++ti) {
            const Tile& t = tiles_[ti];
            if (!t.dense) {
                coarseTriangles(*dense_, f, t.coarseBase, out);
            } else if (f.nu == 0) {
                for (uint32_t k = f.firstIndex; k < f.firstIndex + f.indexCount; ++k) out.push_back(placed_[d[k]]);
            } else if (!coarser) {
                for (uint32_t j = t.j0; j < t.j1; ++j)
                    for (uint32_t i = t.i0; i < t.i1; ++i) {
                        // Six indices per cell, row by row, as faces() verified: with nu 3, cell
                        // (1, 1) starts 24 after the face's first index.
                        const uint32_t k = f.firstIndex + 6 * (j * f.nu + i);
                        for (uint32_t c = 0; c < 6; ++c) out.push_back(placed_[d[k + c]]);
                    }
            } else {
                // keptLines() leaves at most three lines each way in a tile, its borders and one
                // between, so a dense tile costs at most 4 quads.
                uint32_t is[kTileCells + 1], js[kTileCells + 1], ni = 0, nj = 0;
                for (uint32_t i = t.i0; i <= t.i1; ++i)
                    if (keepI[i]) is[ni++] = i;
                for (uint32_t j = t.j0; j <= t.j1; ++j)
                    if (keepJ[j]) js[nj++] = j;
                for (uint32_t b = 0; b + 1 < nj; ++b)
                    for (uint32_t a = 0; a + 1 < ni; ++a) {
                        // Wound as the grid's own cells are.
                        const uint32_t p00 = placed_[f.at(is[a], js[b])], p10 = placed_[f.at(is[a + 1], js[b])];
                        const uint32_t p11 = placed_[f.at(is[a + 1], js[b + 1])], p01 = placed_[f.at(is[a], js[b + 1])];
                        out.insert(out.end(), {p00, p10, p11, p00, p11, p01});
                    }
            }
        }
    }
}

void PanelFaces::rebuildIndices(engine::Mesh& mesh) const { emitIndices(mesh.indices, nullptr); }

// The lines are picked from the vertex positions at the time of the call, so the list must be made
// again after a further dent or take().
void PanelFaces::middleIndices(const engine::Mesh& mesh, std::vector<uint32_t>& out) const {
    const size_t expected = coarseVertices_.size() + appended_.size();
    if (!ready() || mesh.vertices.size() != expected) {
        out = mesh.indices; // not the layout this class left: drawn as it is
        return;
    }
    emitIndices(out, &mesh);
}

// Undented positions in the order of the live vertices, one for each, including the corners added
// for coarse tiles.
std::vector<glm::vec3> PanelFaces::restShape() const {
    std::vector<glm::vec3> rest = coarseVertices_;
    for (uint32_t v : appended_) rest.push_back(dense_->vertices[v]);
    return rest;
}

} // namespace vehicle
