// SPDX-License-Identifier: MIT
#pragma once
// The wait shared by the crafting site and the rocket: walk to the site, face it, say the
// worker is ready, and rest there until the craft begins or everyone is sent back.
#include "workers/PlayerWork.h"
#include "workers/WorkSites.h"

class SiteWaitWork : public PlayerWork {
  public:
    using PlayerWork::MovePrepare;
    void MovePrepare() override;
    void MoveEnd() override;

  protected:
    SiteWaitWork(WorkCdt cdt, PlayerControl* worker);
    // Where to wait now; not found when the level has no such place.
    virtual WorkSite Site() = 0;
    // The worker stands at the site facing it.
    virtual void Ready() = 0;
};
