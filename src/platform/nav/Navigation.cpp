#include "platform/nav/Navigation.h"

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavObstacle.h"
#include "platform/nav/NavSurface.h"
#include "platform/nav/NavTileFile.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace platform {
namespace {

// The crowd's own radius for every walker. The mesh already keeps the body's radius off
// every edge; a tiny crowd radius leaves the crowd nothing to push apart on a ring and no
// slow-down before the goal (it would otherwise creep the last two radii).
constexpr float kCrowdRadius = 0.001f;
// Sets the crowd's placement box when a walker enters; our own snap has put it on the mesh.
constexpr float kCrowdPlacementRadius = 0.1f;
constexpr int kQueryNodes = 8192;
constexpr int kMaxPathPolys = 1024;
// The crowd's corridors hold 256 polygons and copy what they are given without a check; a
// longer path is handed over cut short, and the crowd plans the rest near its end.
constexpr int kCorridorPolys = 255;
constexpr float kNoProgress = 1e-4f;  // metres a step; less counts as standing still
constexpr float kArriveSnap = 0.01f;  // this close to the goal, the walker steps onto it
constexpr float kMovedAside = 1e-3f;  // an object this far from its crowd place was moved

std::string Where(Vec3 p) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f)", p.x, p.z);
    return buf;
}

std::string Who(const NavAgent& agent) {
    return agent.gameObject() != nullptr ? "'" + agent.gameObject()->name + "'" : "an agent";
}

// An obstacle or ground piece counts while its parent is shown, or when it is a root.
bool InLevel(const Component& c) {
    const GameObject* parent = c.gameObject()->parent();
    return parent == nullptr || parent->activeInHierarchy();
}

float Distance2D(Vec3 a, Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

Vec3 FromDetour(const float* v) {
    return {v[0], v[1], v[2]};
}

// The polygon and point of the mesh nearest to p, looked for within kSnapReach.
// findNearestPoly reports success with a zero reference when the box holds no polygon.
bool NearestOnMesh(const dtNavMeshQuery& query, Vec3 p, dtPolyRef& ref, float* nearest) {
    const float half[3] = {Navigation::kSnapReach, Navigation::kSnapReach * 0.5f,
                           Navigation::kSnapReach};
    const float at[3] = {p.x, p.y, p.z};
    const dtQueryFilter filter;
    ref = 0;
    return dtStatusSucceed(query.findNearestPoly(at, half, &filter, &ref, nearest)) && ref != 0;
}

// The last tile built or loaded in this process and exactly what it was made from. A level that
// starts again (a restart; every test that boots the island) gets the same bytes back without the
// voxel passes: the same input always gives the same tile, so nothing else can tell.
struct TileCache {
    std::vector<float> input;
    std::vector<unsigned char> tile;
    int polygons = 0;
};
TileCache& LastTile() {
    static TileCache cache;
    return cache;
}

NavMeshBlob CopyOf(const TileCache& cache) {
    NavMeshBlob out;
    auto* data =
        static_cast<unsigned char*>(dtAlloc(static_cast<int>(cache.tile.size()), DT_ALLOC_PERM));
    if (data == nullptr) {
        out.failedStep = "10. Detour tile: out of memory";
        return out;
    }
    std::memcpy(data, cache.tile.data(), cache.tile.size());
    out.data.reset(data);
    out.size = static_cast<int>(cache.tile.size());
    out.polygons = cache.polygons;
    return out;
}

// The baked file's tile when it was baked from this very input; otherwise nothing, with a
// line saying why (a damaged file is an error, a stale or missing one only news).
NavMeshBlob BakedTile(const std::string& path, const std::vector<float>& input) {
    NavTileRead baked = ReadNavTileFile(path, input);
    switch (baked.outcome) {
        case NavTileLoad::Loaded:
            return std::move(baked.tile);
        case NavTileLoad::Missing:
            Log::Info("Navigation: no baked tile at " + path + "; the mesh was built");
            break;
        case NavTileLoad::Stale:
            Log::Info("Navigation: the baked tile " + path + " does not match this level (" +
                      baked.reason + "); the mesh was rebuilt");
            break;
        case NavTileLoad::Damaged:
            Log::Error("Navigation: the baked tile " + path + " is damaged (" + baked.reason +
                       "); the mesh was built instead");
            break;
    }
    return {};
}

// The crowd slices its own path searches over the steps (20 nodes at once, then 100 a step
// shared by every walker), so a walk that starts beside a dozen others would stand and wait.
// On a mesh this small the whole path costs little: find it at once and hand the crowd the
// corridor, as its own search would once finished.
void SeedPath(dtCrowd& crowd, const dtNavMeshQuery& query, int slot, dtPolyRef goalRef,
              const float* goal) {
    dtCrowdAgent* ag = crowd.getEditableAgent(slot);
    const dtQueryFilter* filter = crowd.getFilter(ag->params.queryFilterType);
    dtPolyRef polys[kCorridorPolys];  // on the stack: a walk starts without a heap allocation
    int count = 0;
    const dtStatus status = query.findPath(ag->corridor.getFirstPoly(), goalRef, ag->npos, goal,
                                           filter, polys, &count, kCorridorPolys);
    if (dtStatusFailed(status) || count == 0) return;  // the crowd's own search goes on
    float end[3] = {goal[0], goal[1], goal[2]};
    const bool partial = polys[count - 1] != goalRef || dtStatusDetail(status, DT_PARTIAL_RESULT);
    if (partial) query.closestPointOnPoly(polys[count - 1], goal, end, nullptr);
    ag->corridor.setCorridor(end, polys, count);
    ag->partial = partial;
    ag->targetState = DT_CROWDAGENT_TARGET_VALID;
    ag->targetReplan = false;
    ag->targetReplanTime = 0;
    ag->targetPathqRef = DT_PATHQ_INVALID;
}

}  // namespace

void Navigation::MeshFree::operator()(dtNavMesh* p) const {
    dtFreeNavMesh(p);
}
void Navigation::QueryFree::operator()(dtNavMeshQuery* p) const {
    dtFreeNavMeshQuery(p);
}
void Navigation::CrowdFree::operator()(dtCrowd* p) const {
    dtFreeCrowd(p);
}

Navigation::Navigation() = default;
Navigation::~Navigation() {
    Clear();
}

NavBuildReport Navigation::BuildFromScene(const Scene& scene, const NavBuildSettings& settings,
                                          const std::string& bakedTile) {
    return Build(GatherFromScene(scene), settings, bakedTile);
}

NavGeometry Navigation::GatherFromScene(const Scene& scene) {
    NavGeometry geometry;
    // Scene order is creation order: the same level gives the same input, in the same order.
    scene.ForEach<NavSurface>(
        [&](NavSurface* s) {
            if (InLevel(*s)) geometry.ground.push_back(s->Corners());
        },
        true);
    scene.ForEach<NavObstacle>(
        [&](NavObstacle* o) {
            if (InLevel(*o)) geometry.obstacles.push_back(o->Footprint());
        },
        true);
    return geometry;
}

NavBuildReport Navigation::Build(const NavGeometry& geometry, const NavBuildSettings& settings,
                                 const std::string& bakedTile) {
    Clear();
    settings_ = settings;
    NavBuildReport report;
    report.grounds = static_cast<int>(geometry.ground.size());
    report.obstacles = static_cast<int>(geometry.obstacles.size());
    auto fail = [&](const std::string& step) {
        Log::Error("Navigation: the mesh was not built: " + step +
                   "; walkers go in straight lines");
        report.failedStep = step;
        report.source = NavTileSource::None;
        Clear();
        return report;
    };

    const std::vector<float> input = NavBuildInput(geometry, settings);
    TileCache& last = LastTile();
    NavMeshBlob blob;
    if (!last.tile.empty() && last.input == input) {
        blob = CopyOf(last);
        report.source = NavTileSource::Reused;
    } else {
        if (!bakedTile.empty()) blob = BakedTile(bakedTile, input);
        report.source = blob.ok() ? NavTileSource::Baked : NavTileSource::Built;
        if (!blob.ok()) blob = BuildNavMeshData(geometry, settings);
    }
    if (!blob.ok()) return fail(blob.failedStep);
    if (report.source != NavTileSource::Reused) {
        last.input = input;
        last.tile.assign(blob.data.get(), blob.data.get() + blob.size);
        last.polygons = blob.polygons;
    }

    std::unique_ptr<dtNavMesh, MeshFree> mesh(dtAllocNavMesh());
    if (!mesh) return fail("11. navigation mesh: out of memory");
    // The mesh frees the tile from here on.
    if (dtStatusFailed(mesh->init(blob.data.get(), blob.size, DT_TILE_FREE_DATA)))
        return fail("11. navigation mesh: the tile was refused");
    blob.data.release();

    std::unique_ptr<dtNavMeshQuery, QueryFree> query(dtAllocNavMeshQuery());
    if (!query || dtStatusFailed(query->init(mesh.get(), kQueryNodes)))
        return fail("12. path query failed");

    std::unique_ptr<dtCrowd, CrowdFree> crowd(dtAllocCrowd());
    if (!crowd || !crowd->init(kMaxWalkers, kCrowdPlacementRadius, mesh.get()))
        return fail("13. crowd failed");

    mesh_ = std::move(mesh);
    query_ = std::move(query);
    crowd_ = std::move(crowd);
    slots_.assign(kMaxWalkers, Handle<NavAgent>());
    report.ok = true;
    report.polygons = blob.polygons;
    return report;
}

void Navigation::Clear() {
    // Agents forget their slots before the crowd goes; their walks go on in straight lines.
    for (auto& owner : slots_) {
        if (NavAgent* agent = owner.get()) {
            agent->crowdSlot_ = -1;
            agent->pathLeft_ = -1;
            agent->goal_ = agent->destination_;
            agent->targetDirty_ = true;
        }
    }
    slots_.clear();
    crowd_.reset();
    query_.reset();
    mesh_.reset();
}

bool Navigation::Snap(Vec3 p, Vec3& onMesh) const {
    dtPolyRef ref = 0;
    float nearest[3];
    if (!query_ || !NearestOnMesh(*query_, p, ref, nearest)) return false;
    onMesh = FromDetour(nearest);
    return true;
}

std::vector<Vec3> Navigation::FindPath(Vec3 from, Vec3 to, bool* complete) const {
    std::vector<Vec3> out;
    if (complete != nullptr) *complete = false;
    if (!query_) return out;
    dtPolyRef startRef = 0, endRef = 0;
    float start[3], end[3];
    if (!NearestOnMesh(*query_, from, startRef, start) || !NearestOnMesh(*query_, to, endRef, end))
        return out;
    const dtQueryFilter filter;
    std::vector<dtPolyRef> polys(kMaxPathPolys);
    int count = 0;
    const dtStatus status = query_->findPath(startRef, endRef, start, end, &filter, polys.data(),
                                             &count, kMaxPathPolys);
    if (dtStatusFailed(status) || count == 0) return out;
    float target[3] = {end[0], end[1], end[2]};
    // A partial path ends on the polygon nearest the goal: aim at that polygon's nearest point.
    const bool reached = polys[count - 1] == endRef && !dtStatusDetail(status, DT_PARTIAL_RESULT);
    if (!reached) query_->closestPointOnPoly(polys[count - 1], end, target, nullptr);
    std::vector<float> corners(kMaxPathPolys * 3);
    int cornerCount = 0;
    query_->findStraightPath(start, target, polys.data(), count, corners.data(), nullptr, nullptr,
                             &cornerCount, kMaxPathPolys);
    for (int i = 0; i < cornerCount; ++i) out.push_back(FromDetour(&corners[i * 3]));
    if (complete != nullptr) *complete = reached;
    return out;
}

float Navigation::PathLength(Vec3 from, Vec3 to) const {
    const std::vector<Vec3> path = FindPath(from, to);
    if (path.empty()) return -1;
    float length = 0;
    for (size_t i = 1; i < path.size(); ++i) length += Distance(path[i - 1], path[i]);
    return length;
}

float Navigation::CorridorLength(const NavAgent& agent) const {
    if (!crowd_ || agent.crowdSlot_ < 0) return -1;
    const dtCrowdAgent* ag = crowd_->getAgent(agent.crowdSlot_);
    const int polys = ag->corridor.getPathCount();
    if (polys == 0) return -1;
    cornerScratch_.resize(static_cast<size_t>(kCorridorPolys + 2) * 3);
    int count = 0;
    query_->findStraightPath(ag->npos, ag->corridor.getTarget(), ag->corridor.getPath(), polys,
                             cornerScratch_.data(), nullptr, nullptr, &count, kCorridorPolys + 2);
    float length = 0;
    Vec3 from = FromDetour(ag->npos);
    for (int i = 0; i < count; ++i) {
        const Vec3 corner = FromDetour(&cornerScratch_[static_cast<size_t>(i) * 3]);
        length += Distance2D(from, corner);
        from = corner;
    }
    // A corridor that stops short of the goal (a partial path, a long one handed over cut
    // short) leaves a straight stretch still to come.
    return length + Distance2D(from, agent.goal_);
}

void Navigation::Step(const Scene& scene, float dt) {
    if (!HasMesh()) {
        scene.ForEach<NavAgent>([dt](NavAgent* agent) {
            if (agent->enabled) agent->Step(dt);
        });
        return;
    }
    DropVanished();
    // Hidden agents are visited too, so that they leave the crowd and stand still.
    scene.ForEach<NavAgent>([&](NavAgent* agent) { Prepare(*agent, dt); }, true);
    // Nobody walking (the crew idles by the fire): nothing for the crowd to do.
    if (std::none_of(slots_.begin(), slots_.end(),
                     [](const Handle<NavAgent>& h) { return bool(h); }))
        return;
    crowd_->update(dt, nullptr);
    for (auto& owner : slots_)
        if (NavAgent* agent = owner.get()) Follow(*agent);
}

void Navigation::DropVanished() {
    for (size_t i = 0; i < slots_.size(); ++i) {
        const dtCrowdAgent* ag = crowd_->getAgent(static_cast<int>(i));
        if (ag != nullptr && ag->active && !slots_[i]) crowd_->removeAgent(static_cast<int>(i));
    }
}

void Navigation::Release(NavAgent& agent) {
    if (agent.crowdSlot_ < 0) return;
    crowd_->removeAgent(agent.crowdSlot_);
    slots_[static_cast<size_t>(agent.crowdSlot_)].reset();
    agent.crowdSlot_ = -1;
}

void Navigation::Finish(NavAgent& agent, Vec3 at) {
    Release(agent);
    // Heights are the destination's own: the walk ends exactly where it was asked to, as far
    // as the ground allows.
    agent.Arrive({at.x, agent.destination_.y, at.z});
}

void Navigation::Prepare(NavAgent& agent, float dt) {
    const bool walking =
        agent.enabled && agent.gameObject()->activeInHierarchy() && agent.IsMoving();
    if (!walking) {
        Release(agent);
        return;
    }
    // Warped, or moved by other code since the last step: walk on from where it stands.
    if (agent.crowdSlot_ >= 0 && !agent.placementDirty_) {
        const Vec3 crowdAt = FromDetour(crowd_->getAgent(agent.crowdSlot_)->npos);
        agent.placementDirty_ = Distance2D(crowdAt, agent.gameObject()->position()) > kMovedAside;
    }
    if (agent.placementDirty_) {
        Release(agent);
        agent.placementDirty_ = false;
        agent.targetDirty_ = true;
    }
    if (agent.crowdSlot_ < 0 && !Admit(agent)) {
        agent.Step(dt);  // still walking only when the crowd was full
        return;
    }
    if (agent.targetDirty_) {
        RequestTarget(agent);
        if (agent.crowdSlot_ < 0) return;
    }
    dtCrowdAgent* ag = crowd_->getEditableAgent(agent.crowdSlot_);
    if (ag->params.maxSpeed != agent.speed_) {
        dtCrowdAgentParams params = ag->params;
        params.maxSpeed = agent.speed_;
        params.maxAcceleration = std::max(1.0f, agent.speed_) * 1000.0f;
        crowd_->updateAgentParameters(agent.crowdSlot_, &params);
    }
    // The last stride: step onto the goal instead of letting the crowd overshoot it.
    const bool whole = ag->targetState == DT_CROWDAGENT_TARGET_VALID && !ag->partial;
    if (whole && agent.pathLeftWhole_ && agent.pathLeft_ >= 0 &&
        agent.pathLeft_ <= agent.speed_ * dt + 1e-5f)
        Finish(agent, agent.goal_);
}

bool Navigation::Admit(NavAgent& agent) {
    const Vec3 here = agent.gameObject()->position();
    Vec3 start;
    if (!Snap(here, start)) {
        Log::Error("NavAgent " + Who(agent) + " stands off the walkable ground at " + Where(here) +
                   "; the walk ends");
        agent.Arrive(here);
        return false;
    }
    dtCrowdAgentParams params{};
    params.radius = kCrowdRadius;
    params.height = settings_.agentHeight;
    params.maxSpeed = agent.speed_;
    params.maxAcceleration = std::max(1.0f, agent.speed_) * 1000.0f;
    params.collisionQueryRange = kCrowdRadius * 4;
    params.pathOptimizationRange = 2.0f;
    // Path shortcuts only: no separation, no avoidance, no corner anticipation.
    params.updateFlags = DT_CROWD_OPTIMIZE_VIS;
    params.obstacleAvoidanceType = 0;
    params.separationWeight = 0;
    const float pos[3] = {start.x, start.y, start.z};
    const int slot = crowd_->addAgent(pos, &params);
    if (slot < 0) {
        if (!agent.outsideCrowd_)
            Log::Error("NavAgent " + Who(agent) +
                       ": every crowd slot is taken; it walks in a straight line");
        agent.outsideCrowd_ = true;
        return false;
    }
    agent.outsideCrowd_ = false;
    // addAgent off the mesh still hands out a slot, with an invalid agent in it.
    if (crowd_->getAgent(slot)->state == DT_CROWDAGENT_STATE_INVALID) {
        crowd_->removeAgent(slot);
        Log::Error("NavAgent " + Who(agent) + ": the crowd could not place it at " + Where(start) +
                   "; the walk ends");
        agent.Arrive(here);
        return false;
    }
    slots_[static_cast<size_t>(slot)] = &agent;
    agent.crowdSlot_ = slot;
    agent.targetDirty_ = true;
    agent.stalledSteps_ = 0;
    agent.gameObject()->SetPosition({start.x, here.y, start.z});
    return true;
}

void Navigation::RequestTarget(NavAgent& agent) {
    agent.targetDirty_ = false;
    agent.stalledSteps_ = 0;
    // The crowd looks for the goal only within its agents' radius: snap it here, generously.
    dtPolyRef ref = 0;
    float nearest[3];
    if (!NearestOnMesh(*query_, agent.destination_, ref, nearest)) {
        Log::Error("NavAgent " + Who(agent) + ": no walkable ground near the destination " +
                   Where(agent.destination_) + "; the walk ends");
        Finish(agent, agent.gameObject()->position());
        return;
    }
    agent.goal_ = FromDetour(nearest);
    if (Distance2D(agent.goal_, agent.destination_) > kSnapTolerance)
        Log::Error("NavAgent " + Who(agent) + ": the destination " + Where(agent.destination_) +
                   " lies off the walkable ground; it walks to " + Where(agent.goal_));
    if (!crowd_->requestMoveTarget(agent.crowdSlot_, ref, nearest)) {
        Log::Error("NavAgent " + Who(agent) + ": the crowd refused the destination " +
                   Where(agent.goal_) + "; the walk ends");
        Finish(agent, agent.gameObject()->position());
        return;
    }
    SeedPath(*crowd_, *query_, agent.crowdSlot_, ref, nearest);
}

void Navigation::Follow(NavAgent& agent) {
    const dtCrowdAgent* ag = crowd_->getAgent(agent.crowdSlot_);
    GameObject* object = agent.gameObject();
    const Vec3 before = object->position();
    const Vec3 now = FromDetour(ag->npos);
    object->SetPosition({now.x, before.y, now.z});

    // Path left: along the corners the crowd steers by, then straight on to the goal. The
    // crowd looks a few corners ahead only, so this is the whole path only when its last
    // corner is the corridor's end; otherwise it is a lower bound, good for the last stride.
    float left = 0;
    Vec3 from = now;
    for (int i = 0; i < ag->ncorners; ++i) {
        const Vec3 corner = FromDetour(&ag->cornerVerts[i * 3]);
        left += Distance2D(from, corner);
        from = corner;
    }
    if (ag->ncorners == 0 || (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END) == 0 ||
        ag->partial)
        left += Distance2D(from, agent.goal_);
    agent.pathLeft_ = left;
    agent.pathLeftWhole_ =
        ag->ncorners > 0 && (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END) != 0;

    // A stride may carry the walker past the last corners onto the goal's polygon; with no
    // corner left, or a hair from the goal, the walk is done.
    const bool settled = ag->targetState == DT_CROWDAGENT_TARGET_VALID;
    if (settled && !ag->partial &&
        (ag->ncorners == 0 || Distance2D(now, agent.goal_) <= kArriveSnap)) {
        Finish(agent, agent.goal_);
        return;
    }
    // A walk that makes no progress on a settled path has nowhere left to go: the goal is cut
    // off from here. Say so and end it, rather than walk on the spot forever.
    if (settled && agent.speed_ > 0 && Distance2D(before, now) < kNoProgress) {
        if (++agent.stalledSteps_ >= kStallSteps) {
            Log::Error("NavAgent " + Who(agent) + ": no path to " + Where(agent.goal_) +
                       "; the walk ends at " + Where(now));
            Finish(agent, now);
        }
    } else {
        agent.stalledSteps_ = 0;
    }
}

}  // namespace platform
