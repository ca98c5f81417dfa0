// SPDX-License-Identifier: MIT
#pragma once
#include <nlohmann/json.hpp>

#include "platform/core/JsonRead.h"
#include "platform/scene/Component.h"

namespace platform {

// Whole-subtree transparency: the renderer multiplies every colour below by `alpha`.
class CanvasGroup : public Component {
  public:
    float alpha = 1.0f;
    bool interactable = true;
    void Configure(const nlohmann::json& v) override {
        alpha = platform::JsonRead(v, "alpha", alpha);
        interactable = platform::JsonRead(v, "interactable", interactable);
    }
};

}  // namespace platform
