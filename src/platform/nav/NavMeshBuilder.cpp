// SPDX-License-Identifier: MIT
#include "platform/nav/NavMeshBuilder.h"

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Recast's intermediate fields, freed by their own functions whatever step fails.
struct HeightfieldFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactFree {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContoursFree {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshFree {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailFree {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// Every walkable polygon carries this flag; Detour's default filter passes nothing without one.
constexpr unsigned short kWalkFlag = 1;

NavMeshBlob Failed(const char* step) {
    NavMeshBlob out;
    out.failedStep = step;
    return out;
}

}  // namespace

NavBuildSettings DefaultNavBuildSettings() {
    return NavBuildSettings{};
}

void DetourFree::operator()(unsigned char* data) const {
    dtFree(data);
}

NavMeshBlob BuildNavMeshData(const NavGeometry& geometry, const NavBuildSettings& s) {
    if (geometry.ground.empty()) return Failed("1. bounds: no walkable ground");
    // Logging and timers off: the build reads no clock.
    rcContext ctx(false);

    // 1. Bounds round the ground, with head room for the walker.
    std::vector<float> verts;
    std::vector<int> tris;
    for (const auto& quad : geometry.ground) {
        const int base = static_cast<int>(verts.size() / 3);
        for (const Vec3& c : quad) verts.insert(verts.end(), {c.x, c.y, c.z});
        // Both windings, so the ground faces up whichever way its corners run.
        tris.insert(tris.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        tris.insert(tris.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
    }
    float bmin[3], bmax[3];
    rcCalcBounds(verts.data(), static_cast<int>(verts.size() / 3), bmin, bmax);
    bmin[1] -= s.cellHeight * 4;
    bmax[1] += s.agentHeight + s.cellHeight * 4;
    int width = 0, height = 0;
    rcCalcGridSize(bmin, bmax, s.cellSize, &width, &height);
    if (width <= 0 || height <= 0) return Failed("1. bounds: the ground has no area");

    const int walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    const int walkableClimb = static_cast<int>(std::floor(s.maxClimb / s.cellHeight));
    const int walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));

    // 2. Voxelise the ground.
    std::unique_ptr<rcHeightfield, HeightfieldFree> solid(rcAllocHeightfield());
    if (!solid ||
        !rcCreateHeightfield(&ctx, *solid, width, height, bmin, bmax, s.cellSize, s.cellHeight))
        return Failed("2. heightfield: out of memory");
    const int triCount = static_cast<int>(tris.size() / 3);
    std::vector<unsigned char> areas(static_cast<size_t>(triCount), 0);
    rcMarkWalkableTriangles(&ctx, 45.0f, verts.data(), static_cast<int>(verts.size() / 3),
                            tris.data(), triCount, areas.data());
    if (!rcRasterizeTriangles(&ctx, verts.data(), static_cast<int>(verts.size() / 3), tris.data(),
                              areas.data(), triCount, *solid, walkableClimb))
        return Failed("2. heightfield: rasterising the ground failed");

    // 3. Open space above the ground.
    std::unique_ptr<rcCompactHeightfield, CompactFree> open(rcAllocCompactHeightfield());
    if (!open || !rcBuildCompactHeightfield(&ctx, walkableHeight, walkableClimb, *solid, *open))
        return Failed("3. compact heightfield failed");
    solid.reset();

    // 4. Cut out every footprint before the erosion, so the walker's radius keeps off them too.
    for (const NavFootprint& f : geometry.obstacles) {
        if (f.round()) {
            const float foot[3] = {f.centre.x, f.centre.y - s.maxClimb, f.centre.z};
            rcMarkCylinderArea(&ctx, foot, f.radius, s.obstacleHeight, RC_NULL_AREA, *open);
        } else {
            float quad[12];
            for (int i = 0; i < 4; ++i) {
                quad[i * 3] = f.corners[i].x;
                quad[i * 3 + 1] = f.corners[i].y;
                quad[i * 3 + 2] = f.corners[i].z;
            }
            rcMarkConvexPolyArea(&ctx, quad, 4, f.centre.y - s.maxClimb,
                                 f.centre.y + s.obstacleHeight, RC_NULL_AREA, *open);
        }
    }

    // 5. Keep the walker's radius off every edge and footprint.
    if (!rcErodeWalkableArea(&ctx, walkableRadius, *open)) return Failed("5. erosion failed");

    // 6. Regions: monotone sweeps, several times cheaper than the watershed on a field this
    // fine; the polygons come out longer, which paths do not mind.
    if (!rcBuildRegionsMonotone(&ctx, *open, 0, s.minRegionCells, s.minRegionCells * 50))
        return Failed("6. regions failed");

    // 7. Contours.
    std::unique_ptr<rcContourSet, ContoursFree> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *open, s.edgeError, 0, *contours))
        return Failed("7. contours failed");

    // 8. Polygons.
    std::unique_ptr<rcPolyMesh, PolyMeshFree> polys(rcAllocPolyMesh());
    if (!polys || !rcBuildPolyMesh(&ctx, *contours, DT_VERTS_PER_POLYGON, *polys))
        return Failed("8. polygons failed");
    if (polys->npolys == 0) return Failed("8. polygons: nothing walkable is left");
    for (int i = 0; i < polys->npolys; ++i)
        if (polys->areas[i] == RC_WALKABLE_AREA) polys->flags[i] = kWalkFlag;

    // 9. Heights on the polygons: the ground is flat, so a sparse sampling says it all.
    std::unique_ptr<rcPolyMeshDetail, DetailFree> detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&ctx, *polys, *open, 1.0f, s.cellHeight, *detail))
        return Failed("9. detail mesh failed");

    // 10. Detour's tile.
    dtNavMeshCreateParams p{};
    p.verts = polys->verts;
    p.vertCount = polys->nverts;
    p.polys = polys->polys;
    p.polyAreas = polys->areas;
    p.polyFlags = polys->flags;
    p.polyCount = polys->npolys;
    p.nvp = polys->nvp;
    p.detailMeshes = detail->meshes;
    p.detailVerts = detail->verts;
    p.detailVertsCount = detail->nverts;
    p.detailTris = detail->tris;
    p.detailTriCount = detail->ntris;
    p.walkableHeight = s.agentHeight;
    p.walkableRadius = s.agentRadius;
    p.walkableClimb = s.maxClimb;
    std::copy(polys->bmin, polys->bmin + 3, p.bmin);
    std::copy(polys->bmax, polys->bmax + 3, p.bmax);
    p.cs = s.cellSize;
    p.ch = s.cellHeight;
    p.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&p, &data, &size)) return Failed("10. Detour tile failed");
    NavMeshBlob out;
    out.data.reset(data);
    out.size = size;
    out.polygons = polys->npolys;
    return out;
}

}  // namespace platform
