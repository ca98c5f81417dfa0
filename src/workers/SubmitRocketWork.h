// SPDX-License-Identifier: MIT
#pragma once
// Carries the bag to the rocket, ore through the Smelter first, and hands its materials over;
// the rocket counts what it got, beyond its need too.
#include "platform/scene/Handle.h"
#include "workers/SiteDeliveryWork.h"

class SubmitRocketWork : public SiteDeliveryWork {
  public:
    explicit SubmitRocketWork(PlayerControl* worker);

    platform::Handle<RocketControl> rocketControl;  // taken when the walk to the rocket starts

  protected:
    WorkSite Site() override;
    void HandOver(PickCdt m, int units) override;
};
