// SPDX-License-Identifier: MIT
#pragma once
// The level's set pieces (sea, island, camp fire, space sheep, UFO, treasure chest, rocket),
// the references through which the chest and the rocket are reached, and the two wandering
// reward objects, driven each physics step.
#include <memory>
#include <string>
#include <vector>

#include "foundation/core/Singleton.h"
#include "platform/core/Math.h"
#include "platform/scene/GameObject.h"
#include "world/BackGroundADControl.h"

class TreasureControl;
class RocketControl;

class BackgroundMgr : public Singleton<BackgroundMgr> {
  public:
    static constexpr float kFireRingRadius = 0.37f;
    static constexpr float kWaitTime = 900;
    static constexpr float kSpeed = 1;
    static constexpr float kFlyTime = 30;

    const std::string FName = "Background";
    platform::Handle<platform::GameObject> F;
    platform::Handle<platform::GameObject> deepSum, fire, Plane, spaceSheep, UFO, transTreasure,
        transRocket;
    platform::Handle<TreasureControl> treasureControl;
    platform::Handle<RocketControl> rocketControl;
    std::vector<std::unique_ptr<BackGroundADControl>> backGroundADControls;  // sheep, UFO
    const std::vector<platform::Vec3> ADCowPos{{4, 0, -7}, {-4, 0, -7}};
    const std::vector<platform::Vec3> ADFlyPos{{3.73f, 3.01f, -2.19f}, {-1.9f, 3.01f, -9.34f}};
    int level = 0;

    void Init();
    void Clear() {}
    void InitMsg() {}
    void ClearMsg() {}
    void Updata();

  private:
    platform::GameObject* Place(const char* templateName);
};
