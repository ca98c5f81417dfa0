// SPDX-License-Identifier: MIT
#pragma once
// Walkable ground: a flat rectangle the navigation mesh is built on (the island's grass).
// Authored on templates; read once at level start, like the obstacles.
#include <array>
#include <nlohmann/json_fwd.hpp>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace platform {

class NavSurface : public Component {
  public:
    // "size": [x, z] (metres, local, turned and scaled with the object); "center": [x, y, z]
    // (local; y is the walking height).
    void Configure(const nlohmann::json& values) override;

    // The rectangle's corners in world space, in order round the edge.
    std::array<Vec3, 4> Corners() const;

    Vec2 size;
    Vec3 center;
};

}  // namespace platform
