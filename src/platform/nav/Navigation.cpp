// SPDX-License-Identifier: MIT
#include "platform/nav/Navigation.h"

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <algorithm>
#include <cfloat>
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

static_assert(sizeof(dtPolyRef) == sizeof(unsigned), "polygon references are 32 bits");

constexpr int kQueryNodes = 8192;
constexpr int kMaxPathPolys = 1024;
constexpr float kMovedAside = 1e-3f;  // an object this far from where its step left it was moved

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
    return Length2D(a.x - b.x, a.z - b.z);
}

Vec3 FromDetour(const float* v) {
    return {v[0], v[1], v[2]};
}

// Half the width of the first box the nearest polygon is looked for in, metres.
constexpr float kNarrowSnap = 1e-3f;

// How far above or below a polygon a point still stands on it, as Detour measures it.
float ClimbOf(const dtNavMeshQuery& query) {
    const dtNavMesh* mesh = query.getAttachedNavMesh();
    const dtMeshTile* tile = mesh != nullptr ? mesh->getTile(0) : nullptr;
    return tile != nullptr && tile->header != nullptr ? tile->header->walkableClimb : 0;
}

// The polygon and point of the mesh nearest to p, looked for within kSnapReach.
// findNearestPoly reports success with a zero reference when the box holds no polygon.
bool NearestOnMesh(const dtNavMeshQuery& query, Vec3 p, dtPolyRef& ref, float* nearest) {
    const float at[3] = {p.x, p.y, p.z};
    const dtQueryFilter filter;
    // Walkers stand on the mesh: a box around the point alone holds every polygon at distance 0
    // (those it stands on within the climb, in Detour's measure), in the order the wide box
    // visits them, and the first of those is what the wide box finds too. Only a point off the
    // mesh needs the wide box, which visits hundreds of polygons.
    const float narrow[3] = {kNarrowSnap, Navigation::kSnapReach * 0.5f, kNarrowSnap};
    ref = 0;
    bool over = false;
    if (dtStatusSucceed(query.findNearestPoly(at, narrow, &filter, &ref, nearest, &over)) &&
        ref != 0 && over && !(std::fabs(at[1] - nearest[1]) - ClimbOf(query) > 0))
        return true;
    const float half[3] = {Navigation::kSnapReach, Navigation::kSnapReach * 0.5f,
                           Navigation::kSnapReach};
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

}  // namespace

void Navigation::MeshFree::operator()(dtNavMesh* p) const {
    dtFreeNavMesh(p);
}
void Navigation::QueryFree::operator()(dtNavMeshQuery* p) const {
    dtFreeNavMeshQuery(p);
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

    mesh_ = std::move(mesh);
    query_ = std::move(query);
    polyScratch_.resize(kMaxPathPolys);
    memo_.assign(kMemoSlots, PathMemo{});
    cornerScratch_.resize(static_cast<size_t>(kMaxPathPolys) * 3);
    candidate_.reserve(kMaxPathPolys);
    report.ok = true;
    report.polygons = blob.polygons;
    return report;
}

void Navigation::Clear() {
    // Paths laid on this mesh go stale; walks go on in straight lines until the next build.
    ++meshVersion_;
    memo_.clear();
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
    if (const PathMemo* m = Recall(from, to)) {
        out.assign(m->corners.begin(), m->corners.begin() + static_cast<long>(m->count));
        if (complete != nullptr) *complete = true;
        return out;
    }
    dtPolyRef startRef = 0, endRef = 0;
    float start[3], end[3];
    if (!NearestOnMesh(*query_, from, startRef, start) || !NearestOnMesh(*query_, to, endRef, end))
        return out;
    bool reached = false;
    if (!Shortest(startRef, start, endRef, end, out, reached)) out.clear();
    // The walk asked about is often the walk about to start: its path is kept for it.
    if (reached && Distance2D(FromDetour(end), to) <= kSnapTolerance)
        Remember(from, to, FromDetour(end), out);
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

std::vector<Vec3> Navigation::FindCorridorPath(Vec3 from, Vec3 to) const {
    std::vector<Vec3> out;
    dtPolyRef startRef = 0, endRef = 0;
    float start[3], end[3];
    if (!query_ || !NearestOnMesh(*query_, from, startRef, start) ||
        !NearestOnMesh(*query_, to, endRef, end))
        return out;
    const dtQueryFilter filter;
    int count = 0;
    query_->findPath(startRef, endRef, start, end, &filter, polyScratch_.data(), &count,
                     kMaxPathPolys);
    if (count > 0) PullStraight(start, end, count, out);
    return out;
}

namespace {
float PolylineLength(const std::vector<Vec3>& corners) {
    float length = 0;
    for (size_t i = 1; i < corners.size(); ++i) length += Distance2D(corners[i - 1], corners[i]);
    return length;
}
}  // namespace

void Navigation::PullStraight(const float* start, const float* end, int polys,
                              std::vector<Vec3>& out) const {
    int count = 0;
    query_->findStraightPath(start, end, polyScratch_.data(), polys, cornerScratch_.data(), nullptr,
                             nullptr, &count, kMaxPathPolys);
    for (int i = 0; i < count; ++i)
        out.push_back(FromDetour(&cornerScratch_[static_cast<size_t>(i) * 3]));
}

// Detour's corridor search scores a polygon by the midpoint of the edge it was entered by. On
// this mesh of long, thin polygons those midpoints lie far off any good line, so the cheapest
// corridor is often the wrong way round a footprint: walks twice as long as they need be. The
// search here: the straight line where nothing blocks it (the common case: exact); otherwise
// the corridor search that shortcuts by line of sight (any-angle), both ways, and the plain
// one, each pulled straight, and the shortest of them.
bool Navigation::Shortest(unsigned startRef, const float* start, unsigned endRef, const float* end,
                          std::vector<Vec3>& out, bool& complete) const {
    out.clear();
    complete = false;
    const dtQueryFilter filter;
    dtRaycastHit hit{};
    if (dtStatusSucceed(query_->raycast(startRef, start, end, &filter, 0, &hit)) &&
        hit.t == FLT_MAX) {
        out.push_back(FromDetour(start));
        out.push_back(FromDetour(end));
        complete = true;
        return true;
    }
    float best = -1;
    auto consider = [&](bool reversed, bool anyAngle) {
        const float* from = reversed ? end : start;
        const float* to = reversed ? start : end;
        const dtPolyRef fromRef = reversed ? endRef : startRef;
        const dtPolyRef toRef = reversed ? startRef : endRef;
        int count = 0;
        dtStatus status;
        if (anyAngle) {
            status = query_->initSlicedFindPath(fromRef, toRef, from, to, &filter,
                                                DT_FINDPATH_ANY_ANGLE);
            int iterations = 0;
            if (dtStatusInProgress(status))
                status = query_->updateSlicedFindPath(kQueryNodes, &iterations);
            if (dtStatusSucceed(status))
                status = query_->finalizeSlicedFindPath(polyScratch_.data(), &count, kMaxPathPolys);
        } else {
            status = query_->findPath(fromRef, toRef, from, to, &filter, polyScratch_.data(),
                                      &count, kMaxPathPolys);
        }
        if (dtStatusFailed(status) || count == 0) return;
        const bool reached = polyScratch_[static_cast<size_t>(count - 1)] == toRef &&
                             !dtStatusDetail(status, DT_PARTIAL_RESULT);
        // Backwards, only a whole path counts: its far end must be the walker's own place.
        if (reversed && !reached) return;
        float target[3] = {to[0], to[1], to[2]};
        // A partial path ends on the polygon nearest the goal: aim at that polygon's nearest
        // point.
        if (!reached)
            query_->closestPointOnPoly(polyScratch_[static_cast<size_t>(count - 1)], to, target,
                                       nullptr);
        candidate_.clear();
        PullStraight(from, target, count, candidate_);
        if (candidate_.empty()) return;
        if (reversed) std::reverse(candidate_.begin(), candidate_.end());
        const float length = PolylineLength(candidate_);
        // A whole path always beats one that stops short.
        if (best >= 0 && (complete && !reached)) return;
        if (best >= 0 && complete == reached && length >= best) return;
        best = length;
        complete = reached;
        out.swap(candidate_);
    };
    consider(false, true);
    consider(true, true);
    consider(false, false);
    return best >= 0;
}

void Navigation::Step(const Scene& scene, float dt) {
    if (!HasMesh()) {
        scene.ForEach<NavAgent>([dt](NavAgent* agent) {
            if (agent->enabled) agent->Step(dt);
        });
        return;
    }
    // Hidden walkers stand still and walk on once shown.
    scene.ForEach<NavAgent>([&](NavAgent* agent) {
        if (agent->enabled && agent->IsMoving()) Walk(*agent, dt);
    });
}

void Navigation::Finish(NavAgent& agent, Vec3 at) {
    // Heights are the destination's own: the walk ends exactly where it was asked to, as far
    // as the ground allows.
    agent.Arrive({at.x, agent.destination_.y, at.z});
}

namespace {
uint64_t Bits(float f) {
    uint32_t u = 0;
    std::memcpy(&u, &f, sizeof u);
    return u;
}
}  // namespace

size_t Navigation::MemoSlot(Vec3 from, Vec3 to) {
    uint64_t h = 1469598103934665603ull;
    for (const float f : {from.x, from.y, from.z, to.x, to.y, to.z})
        h = (h ^ Bits(f)) * 1099511628211ull;
    return static_cast<size_t>(h ^ (h >> 29)) % kMemoSlots;
}

const Navigation::PathMemo* Navigation::Recall(Vec3 from, Vec3 to) const {
    if (memo_.empty()) return nullptr;
    const PathMemo& m = memo_[MemoSlot(from, to)];
    if (m.count == 0 || !(m.from == from) || !(m.to == to)) return nullptr;
    return &m;
}

void Navigation::Remember(Vec3 from, Vec3 to, Vec3 goal, const std::vector<Vec3>& corners) const {
    if (memo_.empty() || corners.size() > PathMemo::kCorners) return;
    PathMemo& m = memo_[MemoSlot(from, to)];
    m.from = from;
    m.to = to;
    m.goal = goal;
    m.count = corners.size();
    std::copy(corners.begin(), corners.end(), m.corners.begin());
}

bool Navigation::LayPath(NavAgent& agent) {
    GameObject* object = agent.gameObject();
    const Vec3 here = object->position();
    agent.placementDirty_ = false;
    if (const PathMemo* m = Recall(here, agent.destination_)) {
        agent.goal_ = m->goal;
        agent.corners_.assign(m->corners.begin(), m->corners.begin() + static_cast<long>(m->count));
        agent.complete_ = true;
        return Follow(agent, here, agent.corners_.front());
    }
    dtPolyRef startRef = 0, goalRef = 0;
    float start[3], goal[3];
    if (!NearestOnMesh(*query_, here, startRef, start)) {
        Log::Error("NavAgent " + Who(agent) + " stands off the walkable ground at " + Where(here) +
                   "; the walk ends");
        agent.Arrive(here);
        return false;
    }
    if (!NearestOnMesh(*query_, agent.destination_, goalRef, goal)) {
        Log::Error("NavAgent " + Who(agent) + ": no walkable ground near the destination " +
                   Where(agent.destination_) + "; the walk ends");
        Finish(agent, here);
        return false;
    }
    agent.goal_ = FromDetour(goal);
    const bool snappedFar = Distance2D(agent.goal_, agent.destination_) > kSnapTolerance;
    if (snappedFar)
        Log::Error("NavAgent " + Who(agent) + ": the destination " + Where(agent.destination_) +
                   " lies off the walkable ground; it walks to " + Where(agent.goal_));
    bool complete = false;
    if (!Shortest(startRef, start, goalRef, goal, agent.corners_, complete)) {
        Log::Error("NavAgent " + Who(agent) + ": no path to " + Where(agent.goal_) +
                   "; the walk ends at " + Where(here));
        Finish(agent, here);
        return false;
    }
    agent.complete_ = complete;
    // Walks repeat (ring place to ring place): a whole path that said nothing is kept.
    if (complete && !snappedFar) Remember(here, agent.destination_, agent.goal_, agent.corners_);
    return Follow(agent, here, FromDetour(start));
}

bool Navigation::Follow(NavAgent& agent, Vec3 here, Vec3 start) {
    GameObject* object = agent.gameObject();
    agent.nextCorner_ = 1;  // the first corner is the start itself
    agent.onPath_ = true;
    agent.meshVersion_ = meshVersion_;
    agent.pathLeft_ = PolylineLength(agent.corners_);
    // A walk's measure starts where its first path starts.
    if (agent.planned_ < 0) agent.planned_ = agent.pathLeft_;
    agent.placedAt_ = {start.x, here.y, start.z};
    object->SetPosition(agent.placedAt_);
    return true;
}

void Navigation::Walk(NavAgent& agent, float dt) {
    GameObject* object = agent.gameObject();
    const Vec3 here = object->position();
    // Warped, moved by other code since the last step, or laid on an older mesh: walk on
    // from where it stands.
    if (agent.onPath_ && !agent.placementDirty_ && agent.meshVersion_ == meshVersion_) {
        if (Distance2D(here, agent.placedAt_) > kMovedAside) {
            agent.walked_ = 0;
            agent.planned_ = -1;
            agent.onPath_ = false;
        }
    } else {
        agent.onPath_ = false;
    }
    if (!agent.onPath_ && !LayPath(agent)) return;

    // Along the corners, as far as this step's stride reaches.
    float stride = agent.speed_ * dt;
    Vec3 at = {agent.placedAt_.x, here.y, agent.placedAt_.z};
    const std::vector<Vec3>& corners = agent.corners_;
    while (stride > 0 && agent.nextCorner_ < corners.size()) {
        const Vec3 corner = corners[agent.nextCorner_];
        const float d = Distance2D(at, corner);
        if (d <= stride) {
            at = {corner.x, at.y, corner.z};
            stride -= d;
            agent.walked_ += d;
            agent.pathLeft_ -= d;
            ++agent.nextCorner_;
        } else {
            const float k = stride / d;
            at = {at.x + (corner.x - at.x) * k, at.y, at.z + (corner.z - at.z) * k};
            agent.walked_ += stride;
            agent.pathLeft_ -= stride;
            stride = 0;
        }
    }
    if (agent.nextCorner_ >= corners.size()) {
        if (!agent.complete_)
            Log::Error("NavAgent " + Who(agent) + ": no path to " + Where(agent.goal_) +
                       "; the walk ends at " + Where(at));
        Finish(agent, agent.complete_ ? agent.goal_ : at);
        return;
    }
    agent.pathLeft_ = std::max(0.0f, agent.pathLeft_);
    agent.placedAt_ = at;
    object->SetPosition(at);
}

}  // namespace platform
