// SPDX-License-Identifier: MIT
#pragma once
// The desktop's side of the time away: the wall clock the core is told at boot, and the
// catch-up before the first interactive frame, with its progress window when it takes long.
#include <functional>

struct GameOptions;

// The wall clock now and the cap (below 0: the game's own) into the game's options.
void TellTheClock(GameOptions& game, double capSeconds);

// Plays the time away; `draw` paints one frame of what stands (called only once the catch-up
// has run for about kProgressAfter seconds, then about every 1/30 s).
void PlayTimeAway(const std::function<void()>& draw);
