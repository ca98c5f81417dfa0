// SPDX-License-Identifier: MIT
#pragma once
// Waits at the rocket and asks it whether its build can begin.
#include "platform/scene/Handle.h"
#include "workers/SiteWaitWork.h"

class GoRocketWork : public SiteWaitWork {
  public:
    explicit GoRocketWork(PlayerControl* worker);

    platform::Handle<RocketControl> rocketControl;  // taken when the walk to the rocket starts

  protected:
    WorkSite Site() override;
    void Ready() override;
};
