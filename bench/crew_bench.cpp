// SPDX-License-Identifier: MIT
// A frame of the full island with the whole crew (eleven and the advert worker) busy filling
// the storages: the frame's median time and its heap allocations, once warm.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "alloc_counter.h"
#include "bench_boot.h"
#include "economy/CurrencyMgr.h"
#include "game/GameApp.h"
#include "platform/Engine.h"
#include "platform/store/MemoryStore.h"
#include "workers/PlayerControl.h"
#include "workers/PlayerMgr.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr PickCdt kStored[] = {PickCdt::Wood, PickCdt::Stone, PickCdt::Food, PickCdt::Ore};

void BootFullCrew() {
    auto store = std::make_unique<platform::MemoryStore>();
    // Every storage and both tools built, the Tower raised, eleven in the crew.
    for (const char* key : {"BUILDLV1011", "BUILDLV1051", "BUILDLV1071", "BUILDLV1081",
                            "BUILDLV1001", "BUILDLV1041", "BUILDLV1031"})
        store->SetInt(key, 3);
    store->SetInt("PLAYERNUM", 11);
    BootIsland(std::move(store));
    PlayerMgr::Instance().ADFriend(true);
}

// The storages are emptied now and then, as if the stock were spent, so the crew never runs
// out of demand and idles at the fire.
void SpendStock() {
    CurrencyMgr& stock = CurrencyMgr::Instance();
    for (PickCdt m : kStored) {
        const int held = stock.GetMat(m);
        stock.DecreaseMatNum(m, -held);
        stock.UseMatToDecrease(m, -held);
    }
}

int BusyWorkers() {
    int busy = 0;
    for (PlayerControl* w : PlayerMgr::Instance().AllBodies())
        busy += w->playerWorkCdt == PlayerWorkCdt::Work ? 1 : 0;
    return busy;
}

void BM_CrewFrame(benchmark::State& state) {
    BootFullCrew();
    for (int i = 0; i < 600; ++i) {  // warm up: every worker out on its first trips
        GameApp::Frame(kFrame);
        if (i % 60 == 0) SpendStock();
    }
    constexpr size_t kMaxSamples = 1 << 20;
    std::vector<double> micros;
    micros.reserve(kMaxSamples);
    long long allocations = 0;
    long long busySum = 0;
    int frame = 0;
    for (auto _ : state) {
        if (++frame % 60 == 0) {
            state.PauseTiming();
            SpendStock();
            busySum += BusyWorkers();
            state.ResumeTiming();
        }
        const long long before = AllocationCount();
        TraceAllocations(true);
        const auto start = std::chrono::steady_clock::now();
        GameApp::Frame(kFrame);
        const auto end = std::chrono::steady_clock::now();
        TraceAllocations(false);
        allocations += AllocationCount() - before;
        if (micros.size() < kMaxSamples)
            micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    std::sort(micros.begin(), micros.end());
    const auto frames = static_cast<double>(state.iterations());
    state.counters["median_us"] = micros.empty() ? 0 : micros[micros.size() / 2];
    state.counters["p99_us"] = micros.empty() ? 0 : micros[micros.size() * 99 / 100];
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    state.counters["busy_workers"] =
        static_cast<double>(busySum) / std::max(1.0, static_cast<double>(frame / 60));
}
BENCHMARK(BM_CrewFrame)->MinTime(2.0);

}  // namespace
