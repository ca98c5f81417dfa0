// SPDX-License-Identifier: MIT
#include "DesktopTimeAway.h"

#include <chrono>
#include <ctime>

#include "game/GameApp.h"
#include "game/TimeAway.h"
#include "windows/AwayWindow.h"

namespace {
// A catch-up quicker than this shows nothing; a longer one shows its progress.
constexpr double kProgressAfter = 0.3;
constexpr double kRedrawEvery = 1.0 / 30;
constexpr int kFramesAtOnce = 64;  // between looks at the clock

double Since(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}
}  // namespace

// A negative cap, such as the -1 default of awayCap, leaves the game's own cap in place; 0 is
// passed on.
void TellTheClock(GameOptions& game, double capSeconds) {
    game.clock.nowUtc = static_cast<int64_t>(std::time(nullptr));
    if (capSeconds >= 0) game.away.capSeconds = capSeconds;
}

// Runs the catch-up in batches until CatchUp answers false, calling `draw` between batches at most
// about 30 times a second.
void PlayTimeAway(const std::function<void()>& draw) {
    const TimeAway& away = TimeAway::Instance();
    if (!away.CatchingUp()) return;
    const auto began = std::chrono::steady_clock::now();
    // Starting below zero lets the first draw through: at t = 0.3 the gap is already 1.3 seconds.
    double drawnAt = -1;
    bool shown = false;
    while (GameApp::CatchUp(kFramesAtOnce)) {
        const double t = Since(began);
        if (t < kProgressAfter || t - drawnAt < kRedrawEvery) continue;
        CatchUpWindow::Show(away.SecondsPlayed(), away.SecondsToPlay());
        shown = true;
        draw();
        drawnAt = t;
    }
    // A quick catch-up never opened the window, so there is nothing to close.
    if (shown) CatchUpWindow::CloseThis();
}
