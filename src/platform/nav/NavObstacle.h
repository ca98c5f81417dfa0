// SPDX-License-Identifier: MIT
#pragma once
// Ground the crew never walks on: a tree's trunk, a rock, a building's footprint. Authored on
// templates and read once, when the navigation builds its mesh at level start; moving or hiding
// the object afterwards changes nothing (a felled tree's stump and an unbuilt site still block).
#include <array>
#include <nlohmann/json_fwd.hpp>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace platform {

// A footprint on the ground in world units: a disc when `radius` > 0, else the convex
// quadrilateral `corners` (x, z; counter-clockwise or clockwise, either works).
struct NavFootprint {
    Vec3 centre;                    // world; y is the foot of the obstacle
    float radius = 0;               // metres [Limit: >= 0]
    std::array<Vec3, 4> corners{};  // world; used when radius is 0
    bool round() const { return radius > 0; }
};

class NavObstacle : public Component {
  public:
    // Either "radius" (metres, a disc round the pivot) or "size": [x, z] (a box turned and
    // scaled with the object); "center": [x, y, z] moves the footprint off the pivot (local).
    void Configure(const nlohmann::json& values) override;

    // Where the footprint lies now, with the object's position, turn and scale.
    NavFootprint Footprint() const;

    float radius = 0;
    Vec2 size;    // local x, z extents of a box footprint
    Vec3 center;  // local offset of the footprint
};

}  // namespace platform
