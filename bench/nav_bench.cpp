// SPDX-License-Identifier: MIT
// Navigation costs: building the island's mesh at level start or loading its baked tile, and
// a full crew walking on it each fixed step.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench_boot.h"
#include "platform/Engine.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavTileFile.h"
#include "platform/nav/Navigation.h"
#include "world/OccupyControl.h"

namespace {

// Recast's passes over the island, as the first level start of a process runs them.
void BM_NavMeshBuild(benchmark::State& state) {
    BootIsland();
    const platform::NavGeometry island =
        platform::Navigation::GatherFromScene(platform::Engine::Get().scene());
    int polygons = 0;
    for (auto _ : state)
        polygons = platform::BuildNavMeshData(island, platform::DefaultNavBuildSettings()).polygons;
    state.counters["polygons"] = polygons;
    state.counters["footprints"] = static_cast<double>(island.obstacles.size());
}
BENCHMARK(BM_NavMeshBuild)->Unit(benchmark::kMillisecond);

// A level that starts again on the same island: the last tile comes back.
void BM_NavMeshRebuild(benchmark::State& state) {
    BootIsland();
    auto& engine = platform::Engine::Get();
    bool reused = false;
    for (auto _ : state)
        reused = engine.navigation().BuildFromScene(engine.scene()).source ==
                 platform::NavTileSource::Reused;
    state.counters["reused"] = reused ? 1 : 0;
}
BENCHMARK(BM_NavMeshRebuild)->Unit(benchmark::kMillisecond);

// The first level start of a process: the baked tile read from the assets and checked against
// the island's own input, instead of Recast's passes.
void BM_NavTileLoad(benchmark::State& state) {
    BootIsland();
    auto& engine = platform::Engine::Get();
    const std::vector<float> input = platform::NavBuildInput(
        platform::Navigation::GatherFromScene(engine.scene()), platform::DefaultNavBuildSettings());
    const std::string file = engine.resources().root() + "/" + platform::kBakedNavTile;
    bool loaded = false;
    int64_t bytes = 0;
    for (auto _ : state) {
        const platform::NavTileRead read = platform::ReadNavTileFile(file, input);
        loaded = read.outcome == platform::NavTileLoad::Loaded;
        bytes = read.tile.size;
    }
    state.counters["loaded"] = loaded ? 1 : 0;
    state.counters["tile_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_NavTileLoad)->Unit(benchmark::kMillisecond);

// A dozen walkers going from ring place to ring place across the whole island.
void BM_NavCrewStep(benchmark::State& state) {
    BootIsland();
    auto& engine = platform::Engine::Get();
    std::vector<platform::Vec3> places;
    engine.scene().ForEach<OccupyControl>(
        [&](OccupyControl* ring) {
            if (!ring->OccupyPos.empty()) places.push_back(ring->OccupyPos.front());
        },
        true);
    std::vector<platform::NavAgent*> crew;
    for (int i = 0; i < state.range(0); ++i) {
        platform::GameObject* body = engine.scene().CreateObject("walker " + std::to_string(i));
        body->SetPosition({0, 0, -2.37f});
        auto* agent = body->AddComponent<platform::NavAgent>();
        agent->SetSpeed(1.5f);
        crew.push_back(agent);
    }
    size_t next = 0;
    for (auto _ : state) {
        for (platform::NavAgent* agent : crew)
            if (!agent->IsMoving()) agent->SetDestination(places[(next += 7) % places.size()]);
        engine.navigation().Step(engine.scene(), platform::Time::kFixedDeltaTime);
    }
    state.counters["walks"] = static_cast<double>(next / 7);
}
BENCHMARK(BM_NavCrewStep)->Arg(12);

}  // namespace
