// SPDX-License-Identifier: MIT
#include "workers/SubmitCraftWork.h"

#include "crafting/TaskMgr.h"

SubmitCraftWork::SubmitCraftWork(PlayerControl* worker)
    : SiteDeliveryWork(WorkCdt::SubmitCraft, worker) {}

WorkSite SubmitCraftWork::Site() {
    return WorkSites::CraftSite();
}

void SubmitCraftWork::HandOver(PickCdt m, int units) {
    // Not capped by the need: a full bag may take it below zero. Food counts for nothing.
    TaskMgr::Instance().DecreaseMatNum(m, units);
}
