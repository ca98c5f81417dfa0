// SPDX-License-Identifier: MIT
// The time away: eight hours of the late game played before the first frame, with the whole
// crew at work the whole time (the rocket's need is taken back whenever it could be met, as in
// BM_FrameLateGame), on a save file as the desktop plays it. Also how the resident memory
// grows from the first hour to the eighth: a catch-up must not keep what it played.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "alloc_counter.h"
#include "foundation/core/Singleton.h"
#include "game/GameApp.h"
#include "late_game.h"
#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/SqliteStore.h"
#include "workers/PlayerControl.h"
#include "workers/PlayerMgr.h"

namespace {

using namespace late_game;

constexpr int kMoment = 1'800'000'000;
constexpr int kFramesAtOnce = 1;  // the rocket looked at after every frame

double PeakResidentMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

std::string FreshSavePath() {
    const std::string path = "/tmp/liftoff-bench-away-" + std::to_string(getpid()) + ".db";
    for (const char* suffix : {"", "-wal", "-shm"}) unlink((path + suffix).c_str());
    return path;
}

void BM_TimeAwayLateGame(benchmark::State& state) {
    const int fps = static_cast<int>(state.range(0));
    const double hours = static_cast<double>(state.range(1));
    const std::string path = FreshSavePath();
    {
        auto store = platform::OpenSqliteStore(path);
        for (const auto& [key, value] : LateGameSave()) store->SetInt(key, value);
        store->SetInt("LASTPLAYED", kMoment);
        store->EndFrame();
    }
    SingletonRegistry::ResetAll();
    platform::Engine::Reset();
    platform::Log::SetStderr(false);
    GameOptions options;
    options.clock.awaySeconds = hours * 3600;
    options.clock.frameSeconds = 1.0f / static_cast<float>(fps);
    GameApp::Boot(options, platform::OpenSqliteStore(path));
    GameApp::Frame(1.0f / static_cast<float>(fps));  // the level starts
    PlayerMgr::Instance().ADFriend(true);
    double firstHourMb = 0, atWork = 0, looks = 0;
    long long refills = 0;
    long long allocations = 0;  // the game's own, in its frames
    auto playOn = [&] {
        const long long before = AllocationCount();
        const bool more = GameApp::CatchUp(kFramesAtOnce);
        allocations += AllocationCount() - before;
        return more;
    };
    for (auto _ : state) {
        while (playOn()) {
            if (RocketStillNeeds() >= 0 && RocketStillNeeds() < kLateRefillBelow) {
                RefillRocket();
                ++refills;
            }
            for (PlayerControl* w : PlayerMgr::Instance().AllBodies())
                atWork += w->playerWorkCdt == PlayerWorkCdt::Work ? 1 : 0;
            looks += 1;
            if (firstHourMb == 0 && TimeAway::Instance().SecondsPlayed() >= 3600)
                firstHourMb = PeakResidentMb();
        }
    }
    state.counters["allocs_per_frame"] = looks > 0 ? static_cast<double>(allocations) / looks : 0;
    state.counters["game_hours"] = TimeAway::Instance().SecondsPlayed() / 3600;
    state.counters["at_work"] = looks > 0 ? atWork / looks : 0;
    state.counters["refills"] = static_cast<double>(refills);
    state.counters["peak_mb_after_1h"] = firstHourMb;
    state.counters["peak_mb_growth"] = PeakResidentMb() - firstHourMb;
    GameApp::Quit();
    platform::Engine::Get().SetStore(nullptr);
    for (const char* suffix : {"", "-wal", "-shm"}) unlink((path + suffix).c_str());
}
BENCHMARK(BM_TimeAwayLateGame)
    ->ArgNames({"fps", "hours"})
    ->Args({3, 8})
    ->Args({60, 8})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
