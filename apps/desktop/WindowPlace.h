// SPDX-License-Identifier: MIT
#pragma once
// The window's size and place between runs, in a small file of the state folder (never in
// the save: a save copied to another machine should not move its window).
#include <optional>
#include <string>

struct WindowPlace {
    int width = 540, height = 960;  // screen points, each [kMinSide, 16384]
    std::optional<int> x, y;        // top-left corner; none: centred
    bool fullscreen = false;
    static constexpr int kMinSide = 200;
};

// The place kept at `path`; nothing when there is none or it does not read (a warning line
// then says why, and the window opens at its default place).
std::optional<WindowPlace> LoadWindowPlace(const std::string& path);
// Writes `place` whole or not at all (a temporary file renamed over the old one).
bool SaveWindowPlace(const std::string& path, const WindowPlace& place);
