#pragma once
// The walkable ground of the level and the walkers on it. At level start the game asks for a
// mesh built from the scene's NavSurface ground and NavObstacle footprints; from then on each
// fixed step moves every walking NavAgent along its path (Detour's crowd, with separation and
// avoidance off: workers stand 0.06 apart on a ring and must reach exactly their place).
// Without a mesh (unit tests that never build one) agents walk in straight lines.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/scene/Handle.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtCrowd;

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
    // Crowd slots; the crew is at most a dozen.
    static constexpr int kMaxWalkers = 32;
    // How far from a point the mesh is searched for it, metres.
    static constexpr float kSnapReach = 2.0f;
    // A destination moved further than this onto the mesh is reported (the works' arrival).
    static constexpr float kSnapTolerance = 0.2f;
    // Fixed steps without progress on a settled path before a walk ends.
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
    // end is off the mesh. `complete` is false when the path stops short of `to`.
    std::vector<Vec3> FindPath(Vec3 from, Vec3 to, bool* complete = nullptr) const;
    // Length of FindPath's polyline; negative when there is no path.
    float PathLength(Vec3 from, Vec3 to) const;
    // The whole path left to a walker in the crowd, along the corridor it follows; negative
    // when the agent walks outside the crowd.
    float CorridorLength(const NavAgent& agent) const;

  private:
    struct MeshFree {
        void operator()(dtNavMesh* p) const;
    };
    struct QueryFree {
        void operator()(dtNavMeshQuery* p) const;
    };
    struct CrowdFree {
        void operator()(dtCrowd* p) const;
    };

    void Prepare(NavAgent& agent, float dt);
    bool Admit(NavAgent& agent);
    void RequestTarget(NavAgent& agent);
    void Follow(NavAgent& agent);
    void Release(NavAgent& agent);
    void Finish(NavAgent& agent, Vec3 at);
    void DropVanished();

    NavBuildSettings settings_;
    std::unique_ptr<dtNavMesh, MeshFree> mesh_;
    std::unique_ptr<dtNavMeshQuery, QueryFree> query_;
    std::unique_ptr<dtCrowd, CrowdFree> crowd_;
    // Who owns each crowd slot. Detour reuses slots without a generation, so the slot number
    // stays in here and in the agent's private field, never in game code.
    std::vector<Handle<NavAgent>> slots_;
    // Corner points of a corridor being measured; kept so a measurement allocates nothing.
    mutable std::vector<float> cornerScratch_;
};

}  // namespace platform
