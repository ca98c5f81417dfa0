// SPDX-License-Identifier: MIT
#pragma once
// The island's one camera: fixed angle, pulled back along a line as the Tower grows, and the
// judge of what is on screen (nodes off screen are hidden and never worked).
#include <string>

#include "foundation/core/Singleton.h"
#include "platform/core/Math.h"
#include "platform/scene/Components.h"
#include "platform/scene/GameObject.h"

class CameraMgr : public Singleton<CameraMgr> {
  public:
    const std::string FName = "Camera";
    platform::Handle<platform::GameObject> F;
    platform::Handle<platform::GameObject> transCamera;
    platform::Handle<platform::Camera> camera;
    const platform::Vec3 NearestLocation{0.08f, 4.77f, -8.47f};
    const platform::Vec3 FarthestLocation{0.05f, 6.22f, -11.6f};
    int level = 0;

    void Init();
    void InitModel();
    void Clear() {}
    void InitMsg() {}
    void ClearMsg() {}

    // Moves the camera for Tower level lv (no clamp above 4), then redraws the nodes.
    void ChangeView(int lv);
    bool IsInView(platform::Vec3 world) const;

    platform::Vec3 PositionForLevel(int lv) const;
    static float FieldOfViewFor(float aspect);
    // The on-screen rule on a viewport point (x, y in 0..1, z = distance in front).
    static bool ViewportInView(platform::Vec3 viewport, float farClip);
};
