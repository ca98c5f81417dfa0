/*
 * Converts points between screen pixels, interface units and world positions. Each conversion
 * reads the current screen size, so results must not be kept across a resize, and the width must
 * be above 0.
 */
#include "platform/ui/UiSpace.h"

#include "platform/Engine.h"
#include "platform/scene/Components.h"
#include "platform/scene/GameObject.h"

namespace platform {

static float W() {
    return static_cast<float>(Screen::width());
}
static float H() {
    return static_cast<float>(Screen::height());
}

float UiSpace::ReferenceHeight() {
    // A 1080 x 1920 screen gives 750 / 1080 * 1920, about 1333 units.
    return kReferenceWidth / W() * H();
}

float UiSpace::PixelsPerUnit() {
    return W() / kReferenceWidth;
}

Vec2 UiSpace::ScreenToUi(Vec2 s) {
    float sy = ReferenceHeight();
    // Scale first, then move the origin to the middle: on a 1500-pixel-wide screen x = 1500
    // becomes 750 - 375 = 375.
    return {s.x * kReferenceWidth / W() - kReferenceWidth / 2, s.y * sy / H() - sy / 2};
}

Vec2 UiSpace::UiToScreen(Vec2 ui) {
    float sy = ReferenceHeight();
    return {(ui.x + kReferenceWidth / 2) * W() / kReferenceWidth, (ui.y + sy / 2) * H() / sy};
}

Vec3 UiSpace::WorldToUi(Vec3 world, const Camera& camera) {
    Vec3 s = camera.WorldToScreenPoint(world);
    Vec2 ui = ScreenToUi({s.x, s.y});
    return {ui.x, ui.y, 0};
}

Vec3 UiSpace::CanvasToWorld(const GameObject& canvasRoot, Vec2 ui) {
    return canvasRoot.WorldMatrix().TransformPoint({ui.x, ui.y, 0});
}

Vec2 UiSpace::WorldToCanvas(const GameObject& canvasRoot, Vec3 world) {
    // The depth off the canvas plane is dropped.
    Vec3 p = canvasRoot.WorldMatrix().InverseAffine().TransformPoint(world);
    return {p.x, p.y};
}

}  // namespace platform
