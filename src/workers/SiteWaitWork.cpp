// SPDX-License-Identifier: MIT
#include "workers/SiteWaitWork.h"

#include "platform/core/Log.h"
#include "workers/PlayerControl.h"

SiteWaitWork::SiteWaitWork(WorkCdt cdt, PlayerControl* worker) : PlayerWork(cdt, worker) {}

void SiteWaitWork::MovePrepare() {
    PlayerWork::MovePrepare();
    KillStep();
    const WorkSite site = Site();
    if (!site.found) {
        // It waits where it stands until the scheduler wakes it.
        platform::Log::Error(EnumName(workCdt) + ": no site to wait at; worker " +
                             std::to_string(playerControl->bh) + " waits where it stands");
        return;
    }
    WalkToRing(site.ring, site.position);
}

void SiteWaitWork::MoveEnd() {
    PlayerWork::MoveEnd();
    TurnThen([this] {
        PlayerControl& w = *playerControl;
        // Woken or sent elsewhere during the turn: it is no longer waiting here.
        if (w.playerWork != this || w.playerWorkCdt != PlayerWorkCdt::Wait) return;
        w.SetTrigger("Idle");
        Ready();
    });
}
