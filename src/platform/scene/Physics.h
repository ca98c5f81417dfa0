// SPDX-License-Identifier: MIT
#pragma once
// Ray casts against the box colliders of the engine's scene: what a tap on the world hits.
#include "platform/core/Math.h"

namespace platform {

class BoxCollider;
class GameObject;

struct RaycastHit {
    GameObject* object = nullptr;  // the collider's object: use it within this frame
    BoxCollider* collider = nullptr;
    float distance = 0;  // from the ray's origin, in world units
    Vec3 point;          // where the ray enters the box, in world space
};

class Physics {
  public:
    // First enabled collider shown in the hierarchy along the ray; `hit` is filled only when
    // one is found within `maxDistance` world units. A ray starting inside a box hits it at 0.
    static bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = 1e9f);
};

}  // namespace platform
