// SPDX-License-Identifier: MIT
#include "foundation/scene/ToolMgr.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/core/Random.h"
#include "platform/scene/Components.h"
#include "platform/ui/UiSpace.h"

using platform::Vec2;
using platform::Vec3;

// The interface's own space conversions; the height follows the screen, since a desktop
// window can be resized while the game runs.
float ToolMgr::curWindowScaleY() {
    return platform::UiSpace::ReferenceHeight();
}

Vec3 ToolMgr::WorldPosToUI(Vec3 pos, const platform::Camera& camera) {
    return platform::UiSpace::WorldToUi(pos, camera);
}

Vec2 ToolMgr::ScreenToUI(Vec2 screen) {
    return platform::UiSpace::ScreenToUi(screen);
}

Vec2 ToolMgr::UIToScreen(Vec2 ui) {
    return platform::UiSpace::UiToScreen(ui);
}

Vec3 ToolMgr::GetRotPos(Vec3 pos1, Vec3 c, float angle, bool yAxis) {
    float rad = angle * 0.017453292f;
    float cs = std::cos(rad), sn = std::sin(rad);
    Vec3 d = pos1 - c;
    if (yAxis)  // about the vertical axis, in the x-z plane
        return {c.x + d.x * cs + d.z * sn, c.y + d.y, c.z - d.x * sn + d.z * cs};
    return {c.x + d.x * cs - d.y * sn, c.y + d.x * sn + d.y * cs, c.z};
}

int ToolMgr::RangeWithMax(int min, int max) {
    return platform::Random::RangeInclusive(min, max);
}
