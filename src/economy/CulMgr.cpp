// SPDX-License-Identifier: MIT
#include "economy/CulMgr.h"

#include <nlohmann/json.hpp>
#include <string>

#include "economy/CurrencyMgr.h"
#include "foundation/core/CrewLink.h"
#include "platform/core/Log.h"

// Turns levels into the tuning numbers other code reads. The storage setters multiply a level into
// a capacity, keep it here and pass it to the matching stock entry, which then recounts its room.
// Move speed is stored first and then handed to the crew through CrewLink. Configure takes the
// single value that the scene object supplies.
void CulMgr::Configure(const nlohmann::json& values) {
    auto it = values.find("MaxPlayerNum");
    if (it == values.end()) return;
    // The type test comes first because reading text as a number would throw; the 64-bit read lets
    // the upper limit be tested before narrowing.
    if (!it->is_number_integer() || it->get<int64_t>() < 1 || it->get<int64_t>() > INT32_MAX) {
        platform::Log::Error("CulMgr MaxPlayerNum must be a whole number of at least 1, got " +
                             it->dump());
        MaxPlayerNum = kFallbackMaxPlayerNum;
        return;
    }
    MaxPlayerNum = it->get<int32_t>();
}

namespace {
// The stock entry takes the new capacity; a stock that has not started yet has none to take.
void SetStockMax(PickCdt pickCdt, int capacity) {
    if (MatNum* entry = CurrencyMgr::Instance().GetMatNum(pickCdt)) entry->SetMaxNum(capacity);
}
}  // namespace

void CulMgr::SetWoodStorage(int lv) {
    // Level 3 gives 21 places; with 5 units stored, the entry's unclaimed room becomes 16.
    WoodCapacity = lv * 7;
    SetStockMax(PickCdt::Wood, WoodCapacity);
}

void CulMgr::SetStoneStorage(int lv) {
    StoneCapacity = lv * 12;
    SetStockMax(PickCdt::Stone, StoneCapacity);
}

void CulMgr::SetFoodStorage(int lv) {
    FoodCapacity = lv * 20;
    SetStockMax(PickCdt::Food, FoodCapacity);
}

void CulMgr::SetOreStorage(int lv) {
    OreCapacity = lv * 10;
    SetStockMax(PickCdt::Ore, OreCapacity);
}

int CulMgr::GetOnceNum(PickCdt pickCdt) const {
    switch (pickCdt) {
        case PickCdt::Wood:
            return OnceCutDown;
        case PickCdt::Stone:
            return OnceMine;
        case PickCdt::Food:
            return 1;
        // OnceMine 3 with OnceProcess 2 brings 6; at OnceProcess 0 the plain product would bring
        // nothing.
        case PickCdt::Ore:
            // Without a Smelter the pickaxe alone decides the load.
            return OnceProcess == 0 ? OnceMine : OnceMine * OnceProcess;
        default:
            return 0;
    }
}

void CulMgr::SetMoveSpeed(int Lv) {
    // Must be stored before the next call, which reads MoveSpeed back through GetPlayerSpeed.
    MoveSpeed = Lv;
    SetMoveSpeed();
}

void CulMgr::SetMoveSpeed() {
    CrewLink::Get().ApplyPlayerSpeed(GetPlayerSpeed());
}

float CulMgr::GetPlayerSpeed() const {
    return PlayerSpeedFor(MoveSpeed, CrewLink::Get().InitSpeed());
}

float CulMgr::PlayerSpeedFor(int moveSpeed, float initSpeed) {
    // Move level 3 with a factor of 2 gives 1.3 x 2 = 2.6; level 0 leaves the factor unchanged.
    return (1.0f + static_cast<float>(moveSpeed) * 0.1f) * initSpeed;
}
