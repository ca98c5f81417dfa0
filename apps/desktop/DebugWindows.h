// SPDX-License-Identifier: MIT
#pragma once
// Opening one of the game's windows from the command line, to look at it (and take its
// screenshot) without playing the game to the moment it opens.
#include <string_view>

// craft, people, upgrade, get, sheep, ufo, gameover
bool IsDebugWindowName(std::string_view name);
const char* DebugWindowNames();
// Opens it once the level has started (a few frames after boot).
void OpenDebugWindowSoon(std::string_view name);
