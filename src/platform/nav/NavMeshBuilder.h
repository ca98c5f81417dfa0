// SPDX-License-Identifier: MIT
#pragma once
// Turns walkable ground and obstacle footprints into one Detour mesh tile (Recast's steps:
// voxelise the ground, cut out the footprints, keep the walker's radius off every edge, trace
// regions and polygons). Pure: the same input gives the same bytes.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/nav/NavObstacle.h"

namespace platform {

struct NavGeometry {
    std::vector<std::array<Vec3, 4>> ground;  // flat walkable quads, world space
    std::vector<NavFootprint> obstacles;
};

struct NavBuildSettings {
    float cellSize = 0.02f;     // ground voxel, metres [Limit: > 0]; finer than the gaps on a ring
    float cellHeight = 0.01f;   // metres [Limit: > 0]
    float agentRadius = 0.03f;  // kept clear of obstacles and the edge, metres [Limit: >= 0]
    float agentHeight = 0.3f;   // metres
    float maxClimb = 0.05f;     // step a walker takes in its stride, metres
    float obstacleHeight = 2.0f;  // how high a footprint cuts, above its foot, metres
    float edgeError = 1.0f;       // how far a polygon edge may stray from the voxels, in cells
    int minRegionCells = 8;  // pockets smaller than this are dropped (nobody could stand there)
};
NavBuildSettings DefaultNavBuildSettings();

struct DetourFree {
    void operator()(unsigned char* data) const;
};

struct NavMeshBlob {
    std::unique_ptr<unsigned char, DetourFree> data;  // one tile, for dtNavMesh::init
    int size = 0;
    int polygons = 0;
    std::string failedStep;  // empty on success: the numbered build step that failed
    bool ok() const { return data != nullptr; }
};

NavMeshBlob BuildNavMeshData(const NavGeometry& geometry, const NavBuildSettings& settings);

}  // namespace platform
