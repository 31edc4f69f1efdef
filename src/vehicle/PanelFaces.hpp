#pragma once
#include "engine/core/Mesh.hpp"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace vehicle {

// A body part cut into tiles of the dent grid: every face of the dense part (a grid of cells, as
// BodyMesh builds it) is split into tiles of at most kTileCells × kTileCells cells. The part drives with
// one quad a face and takes the grid tile by tile, where hits reach: a dent moves only vertices within
// its radius of a contact, so every vertex it can move is on a tile taken dense first. A face a hit
// reached is its dense tiles and one quad for each of its other tiles; what no hit came near keeps its
// one quad.
//
// The part's mesh holds the faces' coarse quads first, as the part was built, then what hits added in
// the order they added it: the grid's vertices of the tiles taken and the quads of the other tiles of
// the faces reached. Dense tiles of one face share their grid's vertices, as the whole grid does, so
// they dent as one surface. Vertices that no triangle uses any more stay in the arrays, so no vertex
// already there (nor the undented copy the dent code keeps of it) ever moves to another place.
class PanelFaces {
public:
    static constexpr int kTileCells = 3;

    // The coarse mesh of a dense part: one quad a face, with the grid's corners, normals and colours.
    static engine::MeshPtr coarseTiles(const engine::Mesh& dense);

    // Pairs the part's coarse mesh (undented, from coarseTiles) with its dense mesh. False, and nothing
    // kept, when they do not match.
    bool init(const engine::Mesh& coarse, engine::MeshPtr dense);
    bool ready() const { return dense_ != nullptr; }
    size_t tileCount() const { return tiles_.size(); }
    size_t denseTiles() const { return denseTiles_; }
    bool isDense(size_t tile) const { return tiles_[tile].dense; }

    // Adds to `out` the tiles still coarse with a grid point that a contact at `point` (mesh-local) with
    // this radius moves.
    void reached(const glm::vec3& point, float radius, std::vector<size_t>& out) const;
    // Cuts `tiles` into the grid in `mesh`, the part's mesh as this class left it (or the coarse one),
    // and appends their new vertices, undented, to `undented` when that matches the mesh vertex for vertex.
    void take(engine::Mesh& mesh, const std::vector<size_t>& tiles, std::vector<glm::vec3>& undented);
    // The part's vertices before any dent, in the mesh's present layout.
    std::vector<glm::vec3> restShape() const;
    // Triangles over `mesh`, the part's mesh as this class left it (dented or not), for a truck too small
    // on screen for the whole grid to show: a dense tile keeps its edges and, each way, the one grid
    // line between them that the dent moved most (if by kFlatDent or more), so a tile of 18 triangles
    // is 8 at most, and 2 where the dent moved none of its lines by kFlatDent; the rest is as in the
    // mesh. A line is kept or dropped along the whole face, so neighbouring tiles meet on the same
    // vertices. A mesh of another layout gets its own triangles.
    static constexpr float kFlatDent = 0.03f;
    void middleIndices(const engine::Mesh& mesh, std::vector<uint32_t>& out) const;

private:
    // A face of the dense mesh: a grid of nu × nv cells, or (nu = 0) triangles taken as they are.
    struct Face {
        uint32_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
        uint32_t nu = 0, nv = 0;
        // The first coarse vertex of the face's own quad (or of its triangles), and its tiles.
        uint32_t coarseBase = 0, firstTile = 0, tileCount = 0;
        uint32_t at(uint32_t i, uint32_t j) const { return firstVertex + j * (nu + 1) + i; }
    };
    struct Tile {
        uint32_t face = 0, i0 = 0, i1 = 0, j0 = 0, j1 = 0; // cells [i0, i1) × [j0, j1)
        uint32_t coarseBase = UINT32_MAX;                 // its coarse quad's first vertex, once it has one
        engine::Bounds bounds;
        bool dense = false;
    };
    static constexpr uint32_t kNone = UINT32_MAX;
    static bool faces(const engine::Mesh& dense, std::vector<Face>& out);
    // The tiles of `faces`, and the coarse mesh: the faces' own quads (or triangles).
    static void tiles(const engine::Mesh& dense, std::vector<Face>& faces, std::vector<Tile>& out, engine::Mesh& coarse);
    // Coarse triangles over `base`: one quad, or a face's own triangles as they are.
    static void coarseTriangles(const engine::Mesh& dense, const Face& f, uint32_t base, std::vector<uint32_t>& out);
    void rebuildIndices(engine::Mesh& mesh) const;
    // The grid lines of face `f` the coarser triangles keep, each way.
    void keptLines(const Face& f, const engine::Mesh& mesh, std::vector<uint8_t>& keepI, std::vector<uint8_t>& keepJ) const;
    // The mesh's triangles, dense tiles whole or, given the mesh as dented (`coarser`), on the lines
    // middleIndices keeps.
    void emitIndices(std::vector<uint32_t>& out, const engine::Mesh* coarser) const;

    engine::MeshPtr dense_;
    std::vector<Face> faces_;
    std::vector<Tile> tiles_;
    std::vector<glm::vec3> coarseVertices_;
    std::vector<uint32_t> placed_;   // dense vertex -> its index in the part's mesh, once taken
    std::vector<uint32_t> appended_; // the dense vertices added to the part's mesh, in order
    std::vector<uint32_t> faceDense_; // dense tiles of each face
    size_t denseTiles_ = 0;
};

} // namespace vehicle
