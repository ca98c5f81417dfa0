// SPDX-License-Identifier: MIT
#include "workers/GoRocketWork.h"

#include "world/RocketControl.h"

GoRocketWork::GoRocketWork(PlayerControl* worker) : SiteWaitWork(WorkCdt::GoRocket, worker) {}

WorkSite GoRocketWork::Site() {
    rocketControl = WorkSites::Rocket();
    return WorkSites::RocketSite();
}

void GoRocketWork::Ready() {
    // The rocket starts its build once every need is met; until then the worker only waits.
    if (RocketControl* rocket = rocketControl.get()) rocket->JudgeToCraft();
}
