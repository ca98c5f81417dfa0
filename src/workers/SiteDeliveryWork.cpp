// SPDX-License-Identifier: MIT
#include "workers/SiteDeliveryWork.h"

#include "economy/CulMgr.h"
#include "foundation/core/Enums.h"
#include "foundation/core/SoundCue.h"
#include "platform/core/Log.h"
#include "workers/PlayerControl.h"
#include "world/SmallItemControl.h"

SiteDeliveryWork::SiteDeliveryWork(WorkCdt cdt, PlayerControl* worker) : PlayerWork(cdt, worker) {}

bool SiteDeliveryWork::JudgeToMove(PickCdt m) {
    pickCdt = m;
    FirstTimes = true;
    if (Site().found) return true;
    // Only while a craft or a rocket is under way is there a site; the bag is kept.
    platform::Log::Error(EnumName(workCdt) + ": no site to deliver to; worker " +
                         std::to_string(playerControl->bh) + " keeps its bag");
    return false;
}

void SiteDeliveryWork::MovePrepare() {
    PlayerWork::MovePrepare();
    // Prepared again while an earlier chain still ran: that chain is over.
    KillStep();
    if (smelting_) {
        smelting_ = false;
        if (playerControl->transProgress) playerControl->transProgress->SetActive(false);
    }
    if (NeedsSmelting()) {
        const WorkSite smelter = WorkSites::SmelterSite();
        if (smelter.found) {
            // Always a fresh place and a real walk, even for a worker standing there already.
            WalkToRing(smelter.ring, smelter.position, true);
            return;
        }
        // Reported by the lookup; the ore goes on unsmelted rather than not at all.
        FirstTimes = false;
    }
    const WorkSite site = Site();
    if (!site.found) {
        // The site went while the ore smelted: the worker is free again, bag and all.
        platform::Log::Error(EnumName(workCdt) + ": the site is gone; worker " +
                             std::to_string(playerControl->bh) + " keeps its bag");
        WorkEnd();
        return;
    }
    WalkToRing(site.ring, site.position);
}

void SiteDeliveryWork::MoveEnd() {
    PlayerWork::MoveEnd();
    TurnThen([this] {
        if (!StillCurrent()) return;
        if (NeedsSmelting())
            Smelt();
        else
            Deliver();
    });
}

void SiteDeliveryWork::Smelt() {
    PlayerControl& w = *playerControl;
    w.SetTrigger("Idle");
    w.SetProgress(0);
    if (w.transProgress) w.transProgress->SetActive(true);
    smelting_ = true;
    const float seconds = WorkSites::SmeltSeconds(CulMgr::Instance().MetalSpeed);
    ProgressThen(
        seconds,
        [this](float rate) {
            if (StillCurrent()) {
                playerControl->SetProgress(rate);
                return;
            }
            // Sent elsewhere meanwhile: the ring goes with the smelting.
            KillStep();
            smelting_ = false;
            if (playerControl->transProgress) playerControl->transProgress->SetActive(false);
        },
        [this] { EndSmelting(); });
}

void SiteDeliveryWork::EndSmelting() {
    PlayerControl& w = *playerControl;
    w.SetProgress(1);
    if (w.transProgress) w.transProgress->SetActive(false);
    smelting_ = false;
    if (!StillCurrent()) return;
    FirstTimes = false;
    // The bag still counts the units as ore; now they go to the site.
    MovePrepare();
}

void SiteDeliveryWork::Deliver() {
    PlayerControl& w = *playerControl;
    if (pickCdt != PickCdt::None) {
        HandOver(pickCdt, w.GetBagNum(pickCdt));
        SoundCues::EmitAt(SoundCue::CraftDelivered, trans->position());
    }
    w.ClearBag();
    for (const auto& node : w.smallItemControls)
        if (node) node->SetIsUse(true);
    w.smallItemControls.clear();
    WorkEnd();
}

bool SiteDeliveryWork::StillCurrent() const {
    return playerControl->playerWork == this;
}
