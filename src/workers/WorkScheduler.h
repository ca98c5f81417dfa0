// SPDX-License-Identifier: MIT
#pragma once
// The half of the crew manager that decides what every worker does. A free worker is never
// given more than one step: deliver what it carries, fetch one load of what the current master
// (the storages, the crafting queue or the rocket) wants, or wait somewhere. Fetches reserve
// their units against the master at once, so workers planned in the same frame never both go
// for the last missing unit. Waiting workers are only woken by events.
#include <string>

#include "foundation/core/Enums.h"
#include "foundation/core/Send.h"

namespace platform {
class GameObject;
}
class PlayerMgr;
class PlayerControl;

class WorkScheduler {
  public:
    explicit WorkScheduler(PlayerMgr& roster) : roster_(roster) {}

    // Hands out work to every free worker in worker order, then handles a tap.
    void OnUpdate();
    void AddOneWork(const MsgArgs& objs);
    void AllPlayerToWait();
    void JudegToReGo();

    void GoFire(PlayerControl& w);
    void GoInitThing(PlayerControl& w);
    void GoCraft(PlayerControl& w);
    void GoRocket(PlayerControl& w);

    // What a tap on a collider with this tag does (the ray cast found `hit`).
    void OnTap(const std::string& tag, platform::GameObject* hit);

  private:
    // The demand of the current master: wanted material and number.
    struct Want {
        PickCdt material = PickCdt::None;
        int number = 0;
    };
    Want Wanted() const;
    void Reserve(PickCdt m, int n) const;
    static WorkCdt DeliveryOf(WorkThings mode);
    static WorkCdt WaitingOf(WorkThings mode);

    void HandOut(PlayerControl& w, bool advert);
    void Deliver(PlayerControl& w, WorkCdt delivery, PickCdt m);
    void WaitAt(PlayerControl& w, WorkCdt waiting);
    // Mode decision for craft and rocket workers alike.
    void GoSite(PlayerControl& w, WorkThings mode);
    void Fetch(PlayerControl& w, WorkThings mode, Want want, bool fromStorage);
    void HandleTap();

    PlayerMgr& roster_;
};
