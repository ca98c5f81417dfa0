// SPDX-License-Identifier: MIT
#pragma once
// One flying icon: bursts out from where the gain happened, then flies to its counter and goes
// back to the pool. Moves on game time.
#include <string>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/time/Tween.h"

namespace platform {
class Image;
}

class FxCoinProxy : public platform::Component {
  public:
    platform::Image* imgCoin = nullptr;
    platform::Vec3 spawnPos;
    platform::Vec3 flyPos;
    platform::Vec3 targetPos;
    platform::TweenPtr tweener;
    float speed = 10;

    void Init(const std::string& iconStr);
    void Spawn(platform::Vec3 spawnPos, platform::Vec3 targetPos, float radius, float size);
    void Collect();
    void Clear();

  private:
    void StopMoving();
};
