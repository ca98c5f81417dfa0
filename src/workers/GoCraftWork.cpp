// SPDX-License-Identifier: MIT
#include "workers/GoCraftWork.h"

#include "crafting/TaskMgr.h"
#include "workers/PlayerControl.h"

GoCraftWork::GoCraftWork(PlayerControl* worker) : SiteWaitWork(WorkCdt::GoCraft, worker) {}

WorkSite GoCraftWork::Site() {
    return WorkSites::CraftSite();
}

void GoCraftWork::Ready() {
    // The queue starts the craft for everyone once enough of the crew is ready.
    playerControl->craftNow = CraftNow::Now;
    TaskMgr::Instance().JudgeToCraft();
}
