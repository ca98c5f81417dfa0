// SPDX-License-Identifier: MIT
#include "platform/nav/NavSurface.h"

#include <nlohmann/json.hpp>

#include "platform/core/JsonRead.h"
#include "platform/core/Log.h"
#include "platform/scene/Components.h"
#include "platform/scene/GameObject.h"

namespace platform {

// Reads a ground rectangle from template values and gives its four world-space corners to build
// the mesh on; a size that is not two positive numbers is logged and leaves the size as it was.
void NavSurface::Configure(const nlohmann::json& values) {
    center = JsonVec3(values.value("center", nlohmann::json()), Vec3{});
    auto s = values.find("size");
    if (s != values.end() && s->is_array() && s->size() == 2 && (*s)[0].is_number() &&
        (*s)[1].is_number() && platform::JsonFloat((*s)[0], 0.0f) > 0 &&
        platform::JsonFloat((*s)[1], 0.0f) > 0) {
        size = {platform::JsonFloat((*s)[0], 0.0f), platform::JsonFloat((*s)[1], 0.0f)};
        return;
    }
    Log::Error("NavSurface: \"size\" must be two positive numbers (x, z); no ground here");
}

std::array<Vec3, 4> NavSurface::Corners() const {
    std::array<Vec3, 4> out{};
    if (gameObject() == nullptr) return out;
    const Mat4 world = gameObject()->WorldMatrix();
    const float hx = size.x * 0.5f, hz = size.y * 0.5f;
    // Keep this order round the edge: the mesh builder splits the quad into triangles 0-1-2 and
    // 0-2-3, which would overlap if two corners were swapped.
    const Vec3 local[4] = {{-hx, 0, -hz}, {hx, 0, -hz}, {hx, 0, hz}, {-hx, 0, hz}};
    for (int i = 0; i < 4; ++i) out[i] = world.TransformPoint(center + local[i]);
    return out;
}

}  // namespace platform
