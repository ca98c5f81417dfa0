#include "foundation/scene/ToolMgr.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/core/Random.h"
#include "platform/scene/Components.h"

using platform::Vec2;
using platform::Vec3;

// Follows the screen: a desktop window can be resized while the game runs.
float ToolMgr::curWindowScaleY() {
    return 750.0f / static_cast<float>(platform::Screen::width()) *
           static_cast<float>(platform::Screen::height());
}

Vec3 ToolMgr::WorldPosToUI(Vec3 pos, const platform::Camera& camera) {
    Vec3 s = camera.WorldToScreenPoint(pos);
    Vec2 ui = ScreenToUI({s.x, s.y});
    return {ui.x, ui.y, 0};
}

Vec2 ToolMgr::ScreenToUI(Vec2 screen) {
    float w = static_cast<float>(platform::Screen::width());
    float h = static_cast<float>(platform::Screen::height());
    float sy = curWindowScaleY();
    return {screen.x * 750.0f / w - 375.0f, screen.y * sy / h - sy / 2.0f};
}

Vec2 ToolMgr::UIToScreen(Vec2 ui) {
    float w = static_cast<float>(platform::Screen::width());
    float h = static_cast<float>(platform::Screen::height());
    float sy = curWindowScaleY();
    return {(ui.x + 375.0f) * w / 750.0f, (ui.y + sy / 2.0f) * h / sy};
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
