#pragma once
// The three spaces the interface meets: screen pixels (bottom-left origin), interface units
// (750 wide, centred on the screen's middle) and the world the scene's objects live in.
#include "platform/core/Math.h"

namespace platform {

class Camera;
class GameObject;

class UiSpace {
  public:
    static constexpr float kReferenceWidth = 750.0f;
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
