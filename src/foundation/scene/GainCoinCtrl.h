// SPDX-License-Identifier: MIT
#pragma once
// Shows gained material as icons flying from where it was gained to its counter.
#include <string>
#include <string_view>

#include "foundation/core/Singleton.h"
#include "platform/core/Math.h"

class GainCoinCtrl : public SceneSingleton<GainCoinCtrl> {
  public:
    static constexpr std::string_view kTypeName = "GainCoinCtrl";

    // `count` icons of the "UI" sprite `iconStr`, bursting `radius` world units out of `start`
    // before flying to `final`; they live in the system layer, above every window.
    void ShowFlyEffect(platform::Vec3 start, platform::Vec3 final, int count, float radius,
                       const std::string& iconStr);
};
