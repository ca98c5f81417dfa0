// SPDX-License-Identifier: MIT
#include "platform/ui/UiSpace.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/scene/Components.h"
#include "platform/scene/GameObject.h"

namespace platform {

// Converts points between pixels, interface units and the world. The screen size is read again on
// each call, so a resize needs no refresh, and the scale, left edge and height all follow from
// ColumnWidth. Both screen dimensions must be above zero, since the conversions divide by them.
static float W() {
    return static_cast<float>(Screen::width());
}
static float H() {
    return static_cast<float>(Screen::height());
}

// A 1600x900 screen gives 900 * 0.75 = 675 pixels; a 1080x1920 one keeps its 1080.
float UiSpace::ColumnWidth() {
    const float widest = H() * kWidestShape;
    return W() > widest ? widest : W();
}

float UiSpace::ColumnLeft() {
    // Whole pixels: the interface's edges stay crisp.
    return std::floor((W() - ColumnWidth()) * 0.5f);
}

float UiSpace::ReferenceHeight() {
    return kReferenceWidth / ColumnWidth() * H();
}

float UiSpace::PixelsPerUnit() {
    return ColumnWidth() / kReferenceWidth;
}

// At 1600x900 the column starts at 462 with 0.9 pixels per unit, so pixel (462, 0) becomes (-375,
// -500).
Vec2 UiSpace::ScreenToUi(Vec2 s) {
    const float k = PixelsPerUnit();
    return {(s.x - ColumnLeft()) / k - kReferenceWidth / 2, s.y / k - ReferenceHeight() / 2};
}

Vec2 UiSpace::UiToScreen(Vec2 ui) {
    const float k = PixelsPerUnit();
    return {(ui.x + kReferenceWidth / 2) * k + ColumnLeft(), (ui.y + ReferenceHeight() / 2) * k};
}

Vec3 UiSpace::WorldToUi(Vec3 world, const Camera& camera) {
    Vec3 s = camera.WorldToScreenPoint(world);
    Vec2 ui = ScreenToUi({s.x, s.y});
    return {ui.x, ui.y, 0};
}

Vec3 UiSpace::CanvasToWorld(const GameObject& canvasRoot, Vec2 ui) {
    return canvasRoot.WorldMatrix().TransformPoint({ui.x, ui.y, 0});
}

// Drops the depth off the canvas plane.
Vec2 UiSpace::WorldToCanvas(const GameObject& canvasRoot, Vec3 world) {
    Vec3 p = canvasRoot.WorldMatrix().InverseAffine().TransformPoint(world);
    return {p.x, p.y};
}

}  // namespace platform
