// SPDX-License-Identifier: MIT
#include "crafting/CraftingInvariants.h"

#include <algorithm>

#include "crafting/TaskMgr.h"
#include "foundation/core/Enums.h"
#include "foundation/core/Invariants.h"
#include "workers/PlayerControl.h"
#include "workers/PlayerMgr.h"
#include "workers/PlayerWork.h"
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

// What one worker gathering for the craft holds of m: the fetch under way (a big node its
// reserved count, a chest, a storage or a small node one unit) and its bag.
int HeldForCraft(const PlayerControl& w, PickCdt m) {
    if (w.workThings != WorkThings::Craft) return 0;
    int held = w.GetBagNum(m);
    const PlayerWork* work = w.playerWork;
    if (work == nullptr || w.playerWorkCdt != PlayerWorkCdt::Work || work->pickCdt != m ||
        work->workThings != WorkThings::Craft || !(work->IsWalking() || work->InTimedStep()))
        return held;
    switch (work->workCdt) {
        case WorkCdt::PickBig:
            return held + work->TaskNum;
        case WorkCdt::PickTreasure:
        case WorkCdt::PickStorage:
        case WorkCdt::PickSmall:
            return held + 1;
        default:
            return held;
    }
}

// While the crew gathers for the craft, the units the queue handed out and that are neither
// delivered nor given back are on their way: held by the workers sent for them. A unit handed
// out that nobody carries is never handed out again, and the craft would wait for it until the
// whole crew stands at the site.
void CraftHandOutRule(std::vector<std::string>& violations) {
    if (!TaskMgr::HasInstance() || !PlayerMgr::HasInstance()) return;
    const TaskMgr& task = TaskMgr::Instance();
    const PlayerMgr& roster = PlayerMgr::Instance();
    if (task.craftingCdt() != CraftingCdt::Schedule || roster.workThings != WorkThings::Craft)
        return;
    static constexpr PickCdt kByList[] = {PickCdt::Wood, PickCdt::Stone, PickCdt::Ore};
    for (int k = 1; k <= TaskMgr::kListCount; ++k) {
        const TaskMgr::CraftList& list = task.List(k);
        const int out = std::max(list.remaining, 0) - list.unhanded;
        if (out <= 0) continue;
        const PickCdt m = kByList[k - 1];
        int held = 0;
        for (const auto* bodies : {&roster.playerControls, &roster.ADplayerControls})
            for (const auto& body : *bodies)
                if (const PlayerControl* w = body.get()) held += HeldForCraft(*w, m);
        if (held < out)
            violations.push_back("list " + std::to_string(k) + " (" + EnumName(m) + ") has " +
                                 std::to_string(out) + " handed out, the crew holds " +
                                 std::to_string(held));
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
    Invariants::Add("craft hand-out", CraftHandOutRule);
    Invariants::Add("rocket", RocketRule);
}
