// SPDX-License-Identifier: MIT
#pragma once
// The walkable ground of the level and the walkers on it. At level start the game asks for a
// mesh built from the scene's NavSurface ground and NavObstacle footprints; from then on each
// fixed step moves every walking NavAgent along the shortest path Detour's query finds for it
// (no crowd: workers never push each other aside, they stand 0.06 apart on a ring and must
// reach exactly their place). Without a mesh (unit tests that never build one) agents walk in
// straight lines.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/scene/Handle.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace platform {

class NavAgent;
class Scene;

// Where a level's tile came from.
enum class NavTileSource {
    None,    // nowhere: the build failed
    Built,   // Recast's passes over the level, just now
    Reused,  // the last tile of this process, made from the same input: no passes
    Baked,   // the baked tile file, baked from the same input: no passes
};

// What a build did, for the caller and for tests.
struct NavBuildReport {
    bool ok = false;
    int grounds = 0;
    int obstacles = 0;
    int polygons = 0;
    NavTileSource source = NavTileSource::None;
    std::string failedStep;  // the numbered step that failed, empty on success
};

class Navigation {
  public:
    // Walkers the navigation is sized for (the crew is at most a dozen); more still walk.
    static constexpr int kMaxWalkers = 32;
    // How far from a point the mesh is searched for it, metres.
    static constexpr float kSnapReach = 2.0f;
    // A destination moved further than this onto the mesh is reported (the works' arrival).
    static constexpr float kSnapTolerance = 0.2f;
    // A walk whose goal is cut off ends within this many steps of the nearest place it can
    // reach.
    static constexpr int kStallSteps = 50;

    Navigation();
    ~Navigation();
    Navigation(const Navigation&) = delete;
    Navigation& operator=(const Navigation&) = delete;

    // Builds the mesh from every NavSurface and NavObstacle whose parent is shown (the
    // obstacle itself may be hidden: an unbuilt site or a felled tree still blocks; a template
    // parked in a hidden pool does not). Replaces any earlier mesh. One error line on failure.
    // The tile comes from the first that has it for exactly this input: the last tile of this
    // process, the `bakedTile` file (a path; none when empty), Recast's passes. A baked file
    // that does not match gets an info line, a damaged one an error line; both build instead.
    NavBuildReport BuildFromScene(const Scene& scene,
                                  const NavBuildSettings& settings = DefaultNavBuildSettings(),
                                  const std::string& bakedTile = {});
    NavBuildReport Build(const NavGeometry& geometry,
                         const NavBuildSettings& settings = DefaultNavBuildSettings(),
                         const std::string& bakedTile = {});
    // The ground and footprints BuildFromScene builds from, in scene order.
    static NavGeometry GatherFromScene(const Scene& scene);
    // Back to no mesh; walkers fall back to straight lines.
    void Clear();
    bool HasMesh() const { return mesh_ != nullptr; }
    const NavBuildSettings& settings() const { return settings_; }

    // One fixed step for every agent in the scene (the engine calls it before the physics
    // callbacks, so arrival tests there see this step's positions).
    void Step(const Scene& scene, float dt);

    // The walkable point nearest to `p` within kSnapReach; false when there is none.
    bool Snap(Vec3 p, Vec3& onMesh) const;
    // Corner points of the shortest walkable path (start and end included); empty when either
    // end is off the mesh. `complete` is false when the path stops short of `to`. Walkers
    // follow exactly this path.
    std::vector<Vec3> FindPath(Vec3 from, Vec3 to, bool* complete = nullptr) const;
    // Length of FindPath's polyline; negative when there is no path.
    float PathLength(Vec3 from, Vec3 to) const;
    // The corridor search alone, as Detour's findPath gives it (polygon to polygon, between the
    // midpoints of their edges), pulled straight: what walkers followed before the shortest
    // search; kept to measure the difference.
    std::vector<Vec3> FindCorridorPath(Vec3 from, Vec3 to) const;

  private:
    struct MeshFree {
        void operator()(dtNavMesh* p) const;
    };
    struct QueryFree {
        void operator()(dtNavMeshQuery* p) const;
    };

    // The shortest path between two points already on the mesh, into `out` (start first);
    // false when there is none.
    bool Shortest(unsigned startRef, const float* start, unsigned endRef, const float* end,
                  std::vector<Vec3>& out, bool& complete) const;
    // Pulls a polygon corridor straight from start to end and appends its corners to `out`.
    void PullStraight(const float* start, const float* end, int polys,
                      std::vector<Vec3>& out) const;
    bool LayPath(NavAgent& agent);
    bool Follow(NavAgent& agent, Vec3 here, Vec3 start);
    // The paths laid down lately, by where they started and the destination asked for: the
    // same two points always give the same path on the same mesh, so a kept one is the path.
    struct PathMemo {
        static constexpr size_t kCorners = 16;
        Vec3 from, to, goal;
        size_t count = 0;  // 0: empty
        std::array<Vec3, kCorners> corners;
    };
    static constexpr size_t kMemoSlots = 2048;
    static size_t MemoSlot(Vec3 from, Vec3 to);
    const PathMemo* Recall(Vec3 from, Vec3 to) const;
    void Remember(Vec3 from, Vec3 to, Vec3 goal, const std::vector<Vec3>& corners) const;
    void Walk(NavAgent& agent, float dt);
    void Finish(NavAgent& agent, Vec3 at);

    NavBuildSettings settings_;
    std::unique_ptr<dtNavMesh, MeshFree> mesh_;
    std::unique_ptr<dtNavMeshQuery, QueryFree> query_;
    uint64_t meshVersion_ = 1;  // goes up with every build and clear: laid paths go stale
    // Search room kept from one path to the next, so that laying a path allocates nothing.
    mutable std::vector<unsigned> polyScratch_;
    mutable std::vector<float> cornerScratch_;
    mutable std::vector<Vec3> candidate_;
    mutable std::vector<PathMemo> memo_;  // kMemoSlots while there is a mesh, one path a slot
};

}  // namespace platform
