// SPDX-License-Identifier: MIT
#pragma once
// A window's settings, authored on its template.
#include <cstdint>
#include <nlohmann/json.hpp>

#include "foundation/core/Enums.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

class WindowInfo : public platform::Component {
  public:
    WindowType windowType = WindowType::Normal;
    OpenAnimType openAnimType = OpenAnimType::None;
    OpenAnimType closeAnimType = OpenAnimType::None;
    float animTime = 0.3f;  // seconds, either animation
    bool closeOnEmpty = false;
    bool mask = false;
    platform::Vec3 defaultPos;  // local position when closed, start of a Position opening
    platform::Vec3 openPos;     // end of a Position opening
    int32_t group = 0;          // windows sharing a non-zero group exclude each other

    // Enumerations by name ("Modal") or number; a bad value is logged and keeps the default.
    void Configure(const nlohmann::json& v) override;
};
