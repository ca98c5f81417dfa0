// SPDX-License-Identifier: MIT
#pragma once
// The delivery shared by the crafting site and the rocket: carry the bag to the site and hand
// it over; ore goes through the Smelter first, where the worker waits under its progress ring
// while it smelts, and only then to the site. The kinds differ in the site and in whom they
// hand the materials to.
#include "workers/PlayerWork.h"
#include "workers/WorkSites.h"

class SiteDeliveryWork : public PlayerWork {
  public:
    using PlayerWork::MovePrepare;

    // True from JudgeToMove until this delivery's ore has been smelted.
    bool FirstTimes = false;

    // Records m; a delivery takes any bag, so it answers true whenever there is a site.
    bool JudgeToMove(PickCdt m) override;
    void MovePrepare() override;
    void MoveEnd() override;

    // The ore of this delivery still has to pass the Smelter.
    bool NeedsSmelting() const { return pickCdt == PickCdt::Ore && FirstTimes; }
    // The worker stands under its progress ring at the Smelter.
    bool IsSmelting() const { return smelting_; }

  protected:
    SiteDeliveryWork(WorkCdt cdt, PlayerControl* worker);
    // Where the bag goes now; not found when the level has no such place.
    virtual WorkSite Site() = 0;
    // `units` of m reach the site.
    virtual void HandOver(PickCdt m, int units) = 0;

  private:
    void Smelt();
    void EndSmelting();
    void Deliver();
    // A later plan (everyone sent back at the end of a craft) may have given the worker
    // another work while this one's timed steps still ran; those steps then stop.
    bool StillCurrent() const;

    bool smelting_ = false;
};
