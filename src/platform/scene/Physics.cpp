// SPDX-License-Identifier: MIT
#include "platform/scene/Physics.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/scene/Components.h"

namespace platform {
namespace {

// Slab test in the collider's own space, distance measured in world units.
bool RayBox(const BoxCollider& box, Vec3 origin, Vec3 dir, float& outDist) {
    Mat4 world = box.gameObject()->WorldMatrix();
    Mat4 inv = world.InverseAffine();
    Vec3 o = inv.TransformPoint(origin) - box.center;
    // Not normalised again, so a step t along the local ray is the same step along the world ray,
    // whatever the object's scale.
    Vec3 d = inv.TransformDirection(dir);
    Vec3 half = box.size * 0.5f;
    float tmin = -1e30f, tmax = 1e30f;
    const float oa[3] = {o.x, o.y, o.z}, da[3] = {d.x, d.y, d.z}, ha[3] = {half.x, half.y, half.z};
    for (int i = 0; i < 3; ++i) {
        // Running along this pair of faces, the ray never crosses them: it misses if it starts
        // outside them, and otherwise the other axes decide. This also avoids dividing by nearly
        // zero.
        if (std::fabs(da[i]) < 1e-9f) {
            if (oa[i] < -ha[i] || oa[i] > ha[i]) return false;
            continue;
        }
        // With half 1, origin -5 and direction 1, the ray enters at 4 and leaves at 6.
        float t1 = (-ha[i] - oa[i]) / da[i], t2 = (ha[i] - oa[i]) / da[i];
        if (t1 > t2) std::swap(t1, t2);
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
    }
    // The box lies wholly behind the origin.
    if (tmax < 0) return false;
    float t = tmin >= 0 ? tmin : 0;
    Vec3 localHit = o + d * t + box.center;
    outDist = Distance(world.TransformPoint(localHit), origin);
    return true;
}

}  // namespace

bool Physics::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance) {
    // Unit length makes `origin + direction * d` lie exactly d world units away.
    direction = Normalize(direction);
    bool found = false;
    CurrentScene().ForEach<BoxCollider>([&](BoxCollider* box) {
        if (!box->enabled) return;
        float d = 0;
        if (RayBox(*box, origin, direction, d) && d <= maxDistance &&
            (!found || d < hit.distance)) {
            found = true;
            hit.object = box->gameObject();
            hit.collider = box;
            hit.distance = d;
            hit.point = origin + direction * d;
        }
    });
    return found;
}

}  // namespace platform
