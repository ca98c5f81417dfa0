// SPDX-License-Identifier: MIT
#pragma once
// Waits at the crafting site, ready, and asks the crafting queue whether the craft can begin.
#include "workers/SiteWaitWork.h"

class GoCraftWork : public SiteWaitWork {
  public:
    explicit GoCraftWork(PlayerControl* worker);

  protected:
    WorkSite Site() override;
    void Ready() override;
};
