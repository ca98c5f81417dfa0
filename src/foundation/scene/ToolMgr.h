// SPDX-License-Identifier: MIT
#pragma once
// Screen and interface coordinates, rotations in the plane, random whole numbers.
#include "foundation/core/Singleton.h"
#include "platform/core/Math.h"

namespace platform {
class Camera;
}

class ToolMgr : public Singleton<ToolMgr> {
  public:
    // The interface is laid out 750 units wide; its height follows the screen's shape.
    static constexpr platform::Vec2 windowScale{750, 1334};
    static float curWindowScaleY();

    static platform::Vec3 WorldPosToUI(platform::Vec3 pos, const platform::Camera& camera);
    static platform::Vec2 ScreenToUI(platform::Vec2 screen);
    // Interface units (centred) back to screen pixels.
    static platform::Vec2 UIToScreen(platform::Vec2 ui);
    static platform::Vec3 GetRotPos(platform::Vec3 pos1, platform::Vec3 centerPos, float angle,
                                    bool yAxis);
    static int RangeWithMax(int min, int max);
};
