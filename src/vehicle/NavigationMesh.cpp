/*
 * Turns a scene's static collision triangles into one Detour navigation mesh by way of Recast's
 * voxel pipeline, then answers route and random point queries on it. Queries go through ready(),
 * which runs build() on first use; the result lives in Impl, where a non-null query is the sign of
 * a complete mesh. A failed build is remembered, so queries then fail cheaply until build() is
 * called again.
 */
#include "vehicle/NavigationMesh.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/physics/PhysicsWorld.hpp"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <cmath>

namespace vehicle {

namespace {
// Trucks are wide: a coarse grid keeps the build at level load short.
constexpr float kCellSize = 0.8f;
constexpr float kCellHeight = 0.3f;
constexpr float kMaxClimb = 0.6f;
constexpr float kMaxSlope = 40.0f;
constexpr int kMaxPathPolys = 256;
constexpr int kMaxCorners = 64;

// Detour wants a random number below 1; the factor keeps a source value of exactly 1 under it.
float random01() { return engine::Random::value() * 0.9999f; }
} // namespace

// Owns both Detour objects. The query points into the mesh, so it is freed first; both free
// functions accept null.
struct NavigationMesh::Impl {
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;
    int polys = 0;
    ~Impl() { reset(); }
    void reset() {
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
        query = nullptr;
        mesh = nullptr;
        polys = 0;
    }
};

NavigationMesh::NavigationMesh(engine::Scene& scene) : scene_(scene), impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
NavigationMesh::~NavigationMesh() = default;

NavigationMesh& NavigationMesh::of(engine::Scene& scene) { return scene.system<NavigationMesh>(); }

bool NavigationMesh::ready() {
    if (!attempted_) build();
    return impl_->query != nullptr;
}

int NavigationMesh::polygonCount() const { return impl_->polys; }

// The old mesh is dropped before anything else, so a failure leaves no mesh. agentRadius and
// agentHeight are read here only: a later change needs another build().
bool NavigationMesh::build() {
    attempted_ = true;
    impl_->reset();
    std::vector<glm::vec3> verts;
    std::vector<int> tris;
    engine::PhysicsWorld::of(scene_).staticTriangles(verts, tris);
    if (tris.empty()) return false;
    // glm::vec3 is three packed floats, so the array reads as the flat xyz list Recast takes.
    const float* v = &verts[0].x;
    const int nv = int(verts.size()), nt = int(tris.size() / 3);

    rcConfig cfg{};
    cfg.cs = kCellSize;
    cfg.ch = kCellHeight;
    cfg.walkableSlopeAngle = kMaxSlope;
    // Recast wants whole cells. Headroom and radius round up and climb rounds down, so rounding
    // does not admit tighter places: 2.6 / 0.3 gives 9 cells, 0.6 / 0.3 gives 2, 1.6 / 0.8 gives
    // 2.
    cfg.walkableHeight = int(std::ceil(agentHeight / cfg.ch));
    cfg.walkableClimb = int(std::floor(kMaxClimb / cfg.ch));
    cfg.walkableRadius = int(std::ceil(agentRadius / cfg.cs));
    cfg.maxEdgeLen = int(24.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Region areas count cells of 0.8 by 0.8: 8 cells are 5.12 square units, 160 are 102.4.
    cfg.minRegionArea = 8;
    cfg.mergeRegionArea = 160;
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;
    rcCalcBounds(v, nv, cfg.bmin, cfg.bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    rcContext ctx(false);
    bool ok = false;
    // The context does not log, so this names the step under way for the message on failure.
    const char* stage = "start";
    rcHeightfield* hf = rcAllocHeightfield();
    rcCompactHeightfield* chf = rcAllocCompactHeightfield();
    rcContourSet* cset = rcAllocContourSet();
    rcPolyMesh* pmesh = rcAllocPolyMesh();
    rcPolyMeshDetail* dmesh = rcAllocPolyMeshDetail();
    std::vector<unsigned char> areas(size_t(nt), 0);
    // Runs once; each break leaves for the shared clean-up below.
    do {
        stage = "rcCreateHeightfield";
        if (!rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) break;
        // Only triangles within the slope limit are marked. Steeper ones keep area 0 but are still
        // rasterized, so walls block.
        rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, v, nv, tris.data(), nt, areas.data());
        stage = "rcRasterizeTriangles";
        if (!rcRasterizeTriangles(&ctx, v, nv, tris.data(), areas.data(), nt, *hf, cfg.walkableClimb)) break;
        // Must come before the ledge filter, whose result it would otherwise override.
        rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
        rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf);
        rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);
        stage = "rcBuildCompactHeightfield";
        if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf)) break;
        stage = "rcErodeWalkableArea";
        // Shrinks the ground by the truck's radius, so routes can treat the truck as a point.
        if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) break;
        stage = "rcBuildDistanceField";
        if (!rcBuildDistanceField(&ctx, *chf)) break;
        stage = "rcBuildRegions";
        if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) break;
        stage = "rcBuildContours";
        if (!rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) break;
        stage = "rcBuildPolyMesh";
        if (!rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) break;
        stage = "rcBuildPolyMeshDetail";
        if (!rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh)) break;
        stage = "polygons";
        if (pmesh->npolys == 0) break;
        // Detour's filter passes a polygon only if it shares a flag with the include flags, set to
        // 1 below.
        for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? 1 : 0;

        dtNavMeshCreateParams params{};
        params.verts = pmesh->verts;
        params.vertCount = pmesh->nverts;
        params.polys = pmesh->polys;
        params.polyAreas = pmesh->areas;
        params.polyFlags = pmesh->flags;
        params.polyCount = pmesh->npolys;
        params.nvp = pmesh->nvp;
        params.detailMeshes = dmesh->meshes;
        params.detailVerts = dmesh->verts;
        params.detailVertsCount = dmesh->nverts;
        params.detailTris = dmesh->tris;
        params.detailTriCount = dmesh->ntris;
        // These three are in world units, unlike the cell counts in cfg.
        params.walkableHeight = agentHeight;
        params.walkableRadius = agentRadius;
        params.walkableClimb = kMaxClimb;
        rcVcopy(params.bmin, pmesh->bmin);
        rcVcopy(params.bmax, pmesh->bmax);
        params.cs = cfg.cs;
        params.ch = cfg.ch;
        params.buildBvTree = true;
        unsigned char* data = nullptr;
        int size = 0;
        stage = "detour data";
        if (!dtCreateNavMeshData(&params, &data, &size)) break;
        impl_->mesh = dtAllocNavMesh();
        // With DT_TILE_FREE_DATA the mesh owns the data once init succeeds, so it is freed here
        // only on failure.
        if (!impl_->mesh || dtStatusFailed(impl_->mesh->init(data, size, DT_TILE_FREE_DATA))) {
            dtFree(data);
            break;
        }
        impl_->query = dtAllocNavMeshQuery();
        if (!impl_->query || dtStatusFailed(impl_->query->init(impl_->mesh, 2048))) break;
        impl_->filter.setIncludeFlags(1);
        impl_->polys = pmesh->npolys;
        ok = true;
    } while (false);
    rcFreeHeightField(hf);
    rcFreeCompactHeightfield(chf);
    rcFreeContourSet(cset);
    rcFreePolyMesh(pmesh);
    rcFreePolyMeshDetail(dmesh);
    if (!ok) {
        // Also removes a query whose init failed, which ready() would take for a usable one.
        impl_->reset();
        engine::log("navigation: no walkable ground in scene '" + scene_.name() + "' (" + stage + ")");
    }
    return ok;
}

// Snaps both ends to the mesh, finds the chain of polygons between them, then pulls it tight into
// corners. On failure the only corner is the raw target.
bool NavigationMesh::findPath(const glm::vec3& from, const glm::vec3& to, std::vector<glm::vec3>& corners) {
    corners.clear();
    if (!ready()) {
        corners.push_back(to);
        return false;
    }
    // Half sizes of the search box: polygons are looked for 6 units to each side and 8 up and
    // down.
    const float extents[3] = {6.0f, 8.0f, 6.0f};
    dtPolyRef startRef = 0, endRef = 0;
    float start[3], end[3];
    auto* q = impl_->query;
    q->findNearestPoly(&from.x, extents, &impl_->filter, &startRef, start);
    q->findNearestPoly(&to.x, extents, &impl_->filter, &endRef, end);
    if (!startRef || !endRef) {
        corners.push_back(to);
        return false;
    }
    dtPolyRef path[kMaxPathPolys];
    int npath = 0;
    q->findPath(startRef, endRef, start, end, &impl_->filter, path, &npath, kMaxPathPolys);
    if (npath == 0) {
        corners.push_back(to);
        return false;
    }
    // The chain may stop short of the target's polygon. The route then ends at the nearest point
    // of the last one reached and still counts as found.
    if (path[npath - 1] != endRef) q->closestPointOnPoly(path[npath - 1], end, end, nullptr);
    float straight[kMaxCorners * 3];
    int n = 0;
    q->findStraightPath(start, end, path, npath, straight, nullptr, nullptr, &n, kMaxCorners);
    // Point 0 is the start itself. If both ends snap to the same place nothing else follows, and
    // the raw target is used.
    for (int i = 1; i < n; ++i) corners.push_back({straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]});
    if (corners.empty()) corners.push_back(to);
    return true;
}

// `out` is written only on success.
bool NavigationMesh::randomPoint(glm::vec3& out) {
    if (!ready()) return false;
    dtPolyRef ref = 0;
    float p[3];
    if (dtStatusFailed(impl_->query->findRandomPoint(&impl_->filter, random01, &ref, p)) || !ref) return false;
    out = {p[0], p[1], p[2]};
    return true;
}

} // namespace vehicle
