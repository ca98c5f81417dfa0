// SPDX-License-Identifier: MIT
#pragma once
// A decoration that spins at a constant rate.
#include <nlohmann/json_fwd.hpp>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

class RotateProxy : public platform::Component {
  public:
    platform::Vec3 speed;  // degrees per second, per axis

    void Configure(const nlohmann::json& values) override;
    void Update() override;
};
