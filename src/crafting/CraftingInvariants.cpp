// SPDX-License-Identifier: MIT
#include "crafting/CraftingInvariants.h"

#include <algorithm>

#include "crafting/TaskMgr.h"
#include "foundation/core/Enums.h"
#include "foundation/core/Invariants.h"
#include "world/BackgroundMgr.h"
#include "world/RocketControl.h"

namespace {

// Units handed out and not yet delivered or given back (remaining - unhanded) never exceed
// what the queue still needs: 0 <= unhanded <= max(remaining, 0) for every list.
void CraftQueueRule(std::vector<std::string>& violations) {
    if (!TaskMgr::HasInstance()) return;
    const TaskMgr& task = TaskMgr::Instance();
    for (int k = 1; k <= TaskMgr::kListCount; ++k) {
        const TaskMgr::CraftList& list = task.List(k);
        if (list.unhanded < 0 || list.unhanded > std::max(list.remaining, 0))
            violations.push_back("list " + std::to_string(k) + " has " +
                                 std::to_string(list.unhanded) + " to hand out of " +
                                 std::to_string(list.remaining) + " still needed");
    }
}

// Every slot's delivered count is 0 or more and its need is 0 (never built) or the fixed
// amount of one rocket; while a rocket is being built the need is that amount.
void RocketRule(std::vector<std::string>& violations) {
    if (!BackgroundMgr::HasInstance()) return;
    const RocketControl* rocket = BackgroundMgr::Instance().rocketControl.get();
    if (rocket == nullptr) return;
    for (const auto& slot : rocket->RocketMatNums) {
        const int32_t need = rocket->InitBuildNum[static_cast<size_t>(slot.bh)];
        const bool needOk = slot.rocketNumMax == need ||
                            (slot.rocketNumMax == 0 && rocket->ToShow() != RocketCdt::Building);
        if (slot.rocketNum < 0 || !needOk)
            violations.push_back("slot " + std::to_string(slot.bh) + " has " +
                                 std::to_string(slot.rocketNum) + " delivered of " +
                                 std::to_string(slot.rocketNumMax) + " needed");
    }
}

}  // namespace

void RegisterCraftingInvariants() {
    Invariants::Add("craft queue", CraftQueueRule);
    Invariants::Add("rocket", RocketRule);
}
