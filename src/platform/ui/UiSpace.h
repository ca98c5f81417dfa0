// SPDX-License-Identifier: MIT
#pragma once
// The three spaces the interface meets: screen pixels (bottom-left origin), interface units
// (750 wide, centred on the screen's middle) and the world the scene's objects live in.
//
// The interface is made for portrait screens. On a screen wider than kWidestShape (a landscape
// or square desktop window) it keeps that shape in a column as tall as the screen, centred,
// and the island fills the rest: 750 units span the column, not the screen.
#include "platform/core/Math.h"

namespace platform {

class Camera;
class GameObject;

class UiSpace {
  public:
    static constexpr float kReferenceWidth = 750.0f;
    // Width over height of the widest column the interface takes (a 3:4 tablet's).
    static constexpr float kWidestShape = 3.0f / 4.0f;
    // The column's left edge and width in pixels: 0 and the screen's width on a screen no
    // wider than kWidestShape.
    static float ColumnLeft();
    static float ColumnWidth();
    // The interface's height in units: it keeps the screen's shape at 750 units wide.
    static float ReferenceHeight();
    static float PixelsPerUnit();

    static Vec2 ScreenToUi(Vec2 screen);
    static Vec2 UiToScreen(Vec2 ui);
    // A point of the 3D world, as seen by the camera, in interface units; z = 0.
    static Vec3 WorldToUi(Vec3 world, const Camera& camera);

    // Interface units of a root canvas and world positions of the objects under it: the
    // canvas object's own transform takes one to the other.
    static Vec3 CanvasToWorld(const GameObject& canvasRoot, Vec2 ui);
    static Vec2 WorldToCanvas(const GameObject& canvasRoot, Vec3 world);
};

}  // namespace platform
