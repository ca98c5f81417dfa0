// SPDX-License-Identifier: MIT
#include "workers/SubmitRocketWork.h"

#include "platform/core/Log.h"
#include "world/RocketControl.h"

// Delivers a bag to the rocket: Site stores the rocket's handle and returns its place, and
// HandOver looks the handle up again, since the rocket may be gone by then.
SubmitRocketWork::SubmitRocketWork(PlayerControl* worker)
    : SiteDeliveryWork(WorkCdt::SubimtRocket, worker) {}

WorkSite SubmitRocketWork::Site() {
    rocketControl = WorkSites::Rocket();
    return WorkSites::RocketSite();
}

void SubmitRocketWork::HandOver(PickCdt m, int units) {
    if (RocketControl* rocket = rocketControl.get()) {
        rocket->DecreaseMatNum(m, units);
        return;
    }
    platform::Log::Error("SubimtRocket: the rocket is gone; " + std::to_string(units) +
                         " units are lost with the bag");
}
