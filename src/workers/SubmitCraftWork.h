// SPDX-License-Identifier: MIT
#pragma once
// Carries the bag to the crafting site, ore through the Smelter first, and hands its
// materials to the crafting queue, which counts them off the recipe.
#include "workers/SiteDeliveryWork.h"

class SubmitCraftWork : public SiteDeliveryWork {
  public:
    explicit SubmitCraftWork(PlayerControl* worker);

  protected:
    WorkSite Site() override;
    void HandOver(PickCdt m, int units) override;
};
