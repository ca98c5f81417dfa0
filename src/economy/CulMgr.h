// SPDX-License-Identifier: MIT
#pragma once
// The live tuning values: what the levels of the functions and the worker skills mean for
// the rest of the game. Everything reads this record instead of asking the catalogue.
#include <cstdint>
#include <string_view>

#include "foundation/core/Enums.h"
#include "foundation/core/Singleton.h"

class CulMgr : public SceneSingleton<CulMgr> {
  public:
    static constexpr std::string_view kTypeName = "CulMgr";
    // Used when the scene object authors no usable crew size; a ring needs at least one place.
    static constexpr int32_t kFallbackMaxPlayerNum = 1;

    int32_t MaxPlayerNum = kFallbackMaxPlayerNum;
    int32_t OnceCutDown = 0;
    int32_t WoodCapacity = 0;
    int32_t WoodAndStoneConsume = 0;
    int32_t WatchRangeLevel = 0;
    int32_t OnceMine = 0;
    int32_t FoodCapacity = 0;
    int32_t PackageCapacity = 0;
    int32_t StoneCapacity = 0;
    int32_t OreCapacity = 0;
    int32_t OnceProcess = 0;
    int32_t MetalConsume = 0;
    int32_t EscapeLevel = 0;
    int32_t MoveSpeed = 0;
    int32_t WoodSpeed = 0;
    int32_t StoneSpeed = 0;
    int32_t CraftSpeed = 0;
    int32_t OreSpeed = 0;
    int32_t MetalSpeed = 0;
    bool IsBuildRocket = false;

    // {"MaxPlayerNum": 11}: the only value the scene object decides.
    void Configure(const nlohmann::json& values) override;

    void Init() {}
    void InitMsg() {}
    void SetData() {}
    void ClearMsg() {}
    void Clear() {}

    // Capacities follow the storage levels and are pushed into the stock at once.
    void SetWoodStorage(int lv);
    void SetStoneStorage(int lv);
    void SetFoodStorage(int lv);
    void SetOreStorage(int lv);

    // Units one finished round at a large node brings, and the cap of one trip.
    int GetOnceNum(PickCdt pickCdt) const;

    void SetMoveSpeed(int Lv);
    // Gives every worker the speed that the move skill and the speed reward call for.
    void SetMoveSpeed();
    // (1 + MoveSpeed x 0.1) x the roster's speed factor, in single precision.
    float GetPlayerSpeed() const;
    static float PlayerSpeedFor(int moveSpeed, float initSpeed);
};
