// SPDX-License-Identifier: MIT
#include "platform/nav/NavObstacle.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/JsonRead.h"
#include "platform/core/Log.h"
#include "platform/scene/Components.h"
#include "platform/scene/GameObject.h"

namespace platform {

// Reads an obstacle's shape from its template values and, through the object's world matrix, turns
// it into the world-space footprint the mesh builder cuts out; a "radius" key wins over "size",
// and a bad radius is logged without trying the size.
void NavObstacle::Configure(const nlohmann::json& values) {
    center = JsonVec3(values.value("center", nlohmann::json()), Vec3{});
    if (auto r = values.find("radius"); r != values.end()) {
        if (r->is_number() && platform::JsonFloat(*r, 0.0f) > 0) {
            radius = platform::JsonFloat(*r, 0.0f);
            return;
        }
        Log::Error("NavObstacle: \"radius\" must be a positive number");
        return;
    }
    if (auto s = values.find("size"); s != values.end()) {
        if (s->is_array() && s->size() == 2 && (*s)[0].is_number() && (*s)[1].is_number() &&
            platform::JsonFloat((*s)[0], 0.0f) > 0 && platform::JsonFloat((*s)[1], 0.0f) > 0) {
            size = {platform::JsonFloat((*s)[0], 0.0f), platform::JsonFloat((*s)[1], 0.0f)};
            return;
        }
        Log::Error("NavObstacle: \"size\" must be two positive numbers (x, z)");
        return;
    }
    Log::Error("NavObstacle: neither \"radius\" nor \"size\" given; the obstacle blocks nothing");
}

NavFootprint NavObstacle::Footprint() const {
    NavFootprint out;
    if (gameObject() == nullptr) return out;
    const Mat4 world = gameObject()->WorldMatrix();
    out.centre = world.TransformPoint(center);
    if (radius > 0) {
        // A disc grows with the larger of the two ground scales.
        const float sx = Length(world.TransformDirection({1, 0, 0}));
        const float sz = Length(world.TransformDirection({0, 0, 1}));
        // Radius 0.5 under ground scales 2 and 3 gives 1.5: the result stays a circle, wide enough
        // for the longer axis.
        out.radius = radius * std::max(sx, sz);
        return out;
    }
    const float hx = size.x * 0.5f, hz = size.y * 0.5f;
    // The corners run round the edge, as the mesh builder marks them as one convex polygon; a size
    // of (2, 4) gives x of -1 and 1, z of -2 and 2.
    const Vec3 local[4] = {{-hx, 0, -hz}, {hx, 0, -hz}, {hx, 0, hz}, {-hx, 0, hz}};
    for (int i = 0; i < 4; ++i) out.corners[i] = world.TransformPoint(center + local[i]);
    return out;
}

}  // namespace platform
