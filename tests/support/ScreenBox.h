// SPDX-License-Identifier: MIT
#pragma once
// A rectangle of screen pixels (bottom-left origin), grown to hold points: where a widget or a
// projected part of the island lies on the screen.
#include <algorithm>

#include "platform/core/Math.h"
#include "platform/ui/UiLayout.h"

struct ScreenBox {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    static ScreenBox Of(const platform::UiRect& r) { return {r.x, r.y, r.x + r.w, r.y + r.h}; }
    void Add(platform::Vec3 p) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    bool Holds(platform::Vec3 p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
    bool Meets(const ScreenBox& o) const {
        return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
    }
    float w() const { return x1 - x0; }
    float h() const { return y1 - y0; }
};
