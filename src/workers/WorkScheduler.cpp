// SPDX-License-Identifier: MIT
#include "workers/WorkScheduler.h"

#include <algorithm>
#include <any>

#include "crafting/TaskMgr.h"
#include "economy/CulMgr.h"
#include "economy/CurrencyMgr.h"
#include "economy/functions/FunctionView.h"
#include "foundation/windows/ScreenLink.h"
#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/Components.h"
#include "workers/PlayerControl.h"
#include "workers/PlayerMgr.h"
#include "workers/PlayerWork.h"
#include "workers/StockClaims.h"
#include "world/BackgroundMgr.h"
#include "world/CameraMgr.h"
#include "world/RocketControl.h"

// Plans the crew on each update: a worker whose playerWorkCdt is None gets one step, chosen from
// the roster's workThings, its own bag and the master's demand. The planning functions set
// playerWorkCdt before starting a work, which keeps HandOut away from that worker until the state
// is None again. Fetch reserves units at once, so Wanted has to be asked anew for each worker.
// AddOneWork, AllPlayerToWait and JudegToReGo put workers back to None, while HandleTap passes
// whatever was hit to OnTap.
void WorkScheduler::OnUpdate() {
    if (roster_.PlayerNum() < 1) return;  // everyone has escaped: no work, no taps
    // One after another, so each reservation already counts for the next worker.
    for (const auto& body : roster_.playerControls)
        if (body) HandOut(*body, false);
    for (const auto& body : roster_.ADplayerControls)
        if (body) HandOut(*body, true);
    HandleTap();
}

void WorkScheduler::HandOut(PlayerControl& w, bool advert) {
    if (w.playerWorkCdt != PlayerWorkCdt::None) return;
    switch (w.playerShowCdt) {
        case PlayerShowCdt::None:
            return;
        case PlayerShowCdt::Disable:
            GoFire(w);  // a new friend waits at the fire to be tapped
            return;
        case PlayerShowCdt::Enable:
            break;
    }
    switch (roster_.workThings) {
        case WorkThings::Rocket:
            // The lent worker stays out of the rocket's build, free where it stands.
            if (!advert) GoRocket(w);
            break;
        case WorkThings::Craft:
            GoCraft(w);
            break;
        case WorkThings::None:
            GoInitThing(w);
            break;
    }
}

WorkScheduler::Want WorkScheduler::Wanted() const {
    switch (roster_.workThings) {
        case WorkThings::None: {
            const CurrencyMgr& stock = CurrencyMgr::Instance();
            return {stock.JudgeHaveMat(), stock.JudgeMatNum()};
        }
        case WorkThings::Craft: {
            const TaskMgr& queue = TaskMgr::Instance();
            return {queue.JudgeHaveMat(), queue.JudgeMatNum()};
        }
        case WorkThings::Rocket: {
            const RocketControl* rocket = BackgroundMgr::Instance().rocketControl.get();
            // The empty want reads as nothing needed, so GoSite lets a loaded worker deliver and
            // sends an empty-handed one to wait.
            if (rocket == nullptr) return {};
            return {rocket->JudgeHaveMat(), rocket->JudgeMatNum()};
        }
    }
    return {};
}

// Storage room is claimed on the stock; the crafting queue's counters take the claims of both
// the queue and the rocket (the rocket's own need does not see them).
void WorkScheduler::Reserve(PickCdt m, int n) const {
    if (roster_.workThings == WorkThings::None)
        CurrencyMgr::Instance().UseMatToDecrease(m, n);
    else
        TaskMgr::Instance().UseMatToDecrease(m, n);
}

WorkCdt WorkScheduler::DeliveryOf(WorkThings mode) {
    switch (mode) {
        case WorkThings::Craft:
            return WorkCdt::SubmitCraft;
        case WorkThings::Rocket:
            return WorkCdt::SubimtRocket;
        case WorkThings::None:
            break;
    }
    return WorkCdt::SubmitStorage;
}

WorkCdt WorkScheduler::WaitingOf(WorkThings mode) {
    // WaitAt is reached only through GoSite, which passes Craft or Rocket, so None never gets this
    // far.
    return mode == WorkThings::Rocket ? WorkCdt::GoRocket : WorkCdt::GoCraft;
}

void WorkScheduler::GoFire(PlayerControl& w) {
    // Overwrites the Work state set by GoInitThing or GoSite, so a worker sent here after a
    // refused delivery or a fruitless search counts as waiting and JudegToReGo can free it.
    w.playerWorkCdt = PlayerWorkCdt::Wait;
    w.Work(WorkCdt::GoFire)->MovePrepare();
}

void WorkScheduler::Deliver(PlayerControl& w, WorkCdt delivery, PickCdt m) {
    PlayerWork* work = w.Work(delivery);
    if (work->JudgeToMove(m)) {
        work->MovePrepare();
        return;
    }
    // A delivery that cannot take the bag yet leaves the worker waiting at the fire.
    GoFire(w);
}

void WorkScheduler::WaitAt(PlayerControl& w, WorkCdt waiting) {
    w.playerWorkCdt = PlayerWorkCdt::Wait;
    w.Work(waiting)->MovePrepare();
}

// A storage delivery books one material and then clears the whole bag, so materials must not be
// mixed. A full slot therefore goes first, then a held material that is not the wanted one, and
// only then is more fetched. A worker holding 2 wood fetches on while wood is wanted, but delivers
// the 2 once stone is wanted.
void WorkScheduler::GoInitThing(PlayerControl& w) {
    w.playerWorkCdt = PlayerWorkCdt::Work;
    const PickCdt full = w.JudgeBagMax();
    const PickCdt held = w.NowNagPickCdt();
    const Want want = Wanted();
    if (full != PickCdt::None)
        Deliver(w, WorkCdt::SubmitStorage, full);
    else if (want.material == PickCdt::None && held == PickCdt::None)
        GoFire(w);
    else if (want.material == PickCdt::None)
        Deliver(w, WorkCdt::SubmitStorage, held);
    else if (held != PickCdt::None && held != want.material)
        Deliver(w, WorkCdt::SubmitStorage, held);
    else
        Fetch(w, WorkThings::None, want, false);
}

void WorkScheduler::GoCraft(PlayerControl& w) {
    GoSite(w, WorkThings::Craft);
}

void WorkScheduler::GoRocket(PlayerControl& w) {
    GoSite(w, WorkThings::Rocket);
}

void WorkScheduler::GoSite(PlayerControl& w, WorkThings mode) {
    w.playerWorkCdt = PlayerWorkCdt::Work;
    const PickCdt full = w.JudgeBagMax();
    const PickCdt held = w.NowNagPickCdt();
    const Want want = Wanted();
    // The held material is tested before the empty want: with nothing wanted, anything held
    // differs from None and is delivered before the worker goes to wait. Only an empty-handed
    // worker reaches WaitAt.
    if (full != PickCdt::None)
        Deliver(w, DeliveryOf(mode), full);
    else if (held != PickCdt::None && held != want.material)
        Deliver(w, DeliveryOf(mode), held);
    else if (want.material == PickCdt::None)
        WaitAt(w, WaitingOf(mode));
    else
        Fetch(w, mode, want, true);
}

void WorkScheduler::Fetch(PlayerControl& w, WorkThings mode, Want want, bool fromStorage) {
    struct Source {
        WorkCdt work;
        GetMatCdt kind;
    };
    const Source sources[] = {{WorkCdt::PickTreasure, GetMatCdt::Treasure},
                              {WorkCdt::PickStorage, GetMatCdt::Storage},
                              {WorkCdt::PickSmall, GetMatCdt::Small},
                              {WorkCdt::PickBig, GetMatCdt::Big}};
    const PickCdt m = want.material;
    // The order of the list is the priority: the first source whose JudgeToMove accepts the
    // material wins. Storage is left out in storage mode, where taking from the stock to refill it
    // would gain nothing.
    for (const Source& source : sources) {
        if (source.kind == GetMatCdt::Storage && !fromStorage) continue;
        PlayerWork* work = w.Work(source.work);
        if (!work->JudgeToMove(m)) continue;
        int n = 1;
        if (source.kind == GetMatCdt::Big) {
            // The smallest limit wins: with 6, 4 and 3 the load is 3. TaskNum must equal the
            // number reserved below, because the invariants count it as the claim of this trip.
            // The other sources reserve one unit.
            n = std::min({w.GetHaveBagNum(m), CulMgr::Instance().GetOnceNum(m), want.number});
            work->TaskNum = n;
        }
        roster_.getMatCdt = source.kind;
        // Comes after JudgeToMove has accepted, so a refused source leaves no reservation behind.
        Reserve(m, n);
        if (mode == WorkThings::None) {
            // Bag units claimed under another capacity lost their claims with it.
            const auto i = static_cast<size_t>(ToInt(m));
            if (!StockClaims::Stands(w.claimCapacity[i], m)) {
                // With 4 units in the bag from capacity 50 and a capacity of 80 now, all 4 become
                // stale and the worker's claim capacity becomes 80. Units added later are claimed
                // again, so delivering 7 records only 4 as unclaimed.
                w.staleBagNum[i] = w.nowBagNum[i];
                w.claimCapacity[i] = StockClaims::Capacity(m);
            }
        }
        // The follow-up delivery is picked from the mode this trip was planned in, so the load
        // matches the master it was fetched for.
        work->MovePrepare(mode, w.Work(DeliveryOf(mode)));
        return;
    }
    // No source took the material, so nothing was reserved; the worker waits at the fire even in
    // craft or rocket mode.
    roster_.getMatCdt = GetMatCdt::None;
    GoFire(w);
}

void WorkScheduler::AddOneWork(const MsgArgs& objs) {
    // The pointer form of any_cast gives null on a wrong type instead of throwing, so an empty
    // list and a wrong first value both end in the error branch before a worker is touched.
    const WorkThings* kind = objs.empty() ? nullptr : std::any_cast<WorkThings>(&objs[0]);
    if (kind == nullptr) {
        platform::Log::Error("PlayerMgr AddWork needs a WorkThings as its first value");
        return;
    }
    auto redirect = [](PlayerControl& w) {
        if (w.playerWorkCdt == PlayerWorkCdt::Wait) {
            // Whatever it waits at, the camp-fire work stops it.
            w.Work(WorkCdt::GoFire)->StopMove();
            // Only None lets HandOut plan this worker again; one that is gathering keeps its Work
            // state and finishes its delivery first.
            w.playerWorkCdt = PlayerWorkCdt::None;
        } else if (w.playerWorkCdt == PlayerWorkCdt::Work && w.playerWork != nullptr) {
            // The gathering under way goes straight on to the delivery it was meant for.
            w.playerWork->ToNext();
        }
    };
    for (const auto& body : roster_.playerControls)
        if (body) redirect(*body);
    for (const auto& body : roster_.ADplayerControls)
        if (body && body->gameObject()->activeSelf()) redirect(*body);
    // Switched after the redirects, so ToNext still runs under the old mode and the next update
    // plans under the new one.
    roster_.workThings = *kind;
    Send::SendMsg(SendType::ShowbtnRocket, MsgArgs{*kind != WorkThings::None});
}

void WorkScheduler::AllPlayerToWait() {
    roster_.workThings = WorkThings::None;
    Send::SendMsg(SendType::ShowbtnRocket, MsgArgs{false});
    // Current works are not stopped: everyone is simply planned again next frame.
    roster_.ForEachBody([](PlayerControl& body) {
        // Unlike JudegToReGo, this also frees workers in the Work state.
        if (body.playerShowCdt == PlayerShowCdt::Enable) body.playerWorkCdt = PlayerWorkCdt::None;
    });
}

void WorkScheduler::JudegToReGo() {
    // Dimmed friends at the fire wait for their tap, not for material.
    roster_.ForEachBody([](PlayerControl& body) {
        if (body.playerShowCdt != PlayerShowCdt::Enable) return;
        if (body.playerWorkCdt != PlayerWorkCdt::Wait) return;
        if (body.playerWork != nullptr) body.playerWork->StopMove();
        body.playerWorkCdt = PlayerWorkCdt::None;
    });
}

void WorkScheduler::HandleTap() {
    // True only in the frame the button goes down, so holding it does not repeat the tap.
    if (!platform::Input::GetMouseButtonDown(0)) return;
    const platform::Camera* camera = CameraMgr::Instance().camera.get();
    if (camera == nullptr) return;
    const auto ray = camera->ScreenPointToRay(platform::Input::mousePosition());
    platform::RaycastHit hit;
    if (!platform::Physics::Raycast(ray.origin, ray.direction, hit) || hit.object == nullptr)
        return;
    OnTap(hit.object->tag, hit.object);
}

void WorkScheduler::OnTap(const std::string& tag, platform::GameObject* hit) {
    if (tag == "Player") {
        // Only a dimmed friend's collider is enabled, so this always recruits.
        roster_.DecreaseNewFriend();
        if (auto* body = hit->GetComponent<PlayerControl>()) body->ShowThis();
    } else if (tag == "Building") {
        // Upgrades open only in storage mode and while IsBuildRocket is false.
        if (CulMgr::Instance().IsBuildRocket || roster_.workThings != WorkThings::None) return;
        // The view is looked up on the parent of the object that was hit, and a hit without one is
        // ignored.
        platform::GameObject* parent = hit->parent();
        const FunctionView* view =
            parent != nullptr ? parent->GetComponent<FunctionView>() : nullptr;
        if (view == nullptr) return;
        ScreenLink::Get().OpenFunctionUpgrade(view->functionCdt);
    } else if (tag == "ADCow") {
        ScreenLink::Get().OpenReward(ADCdt::Cow);
    } else if (tag == "ADFly") {
        ScreenLink::Get().OpenReward(ADCdt::Fly);
    } else if (tag == "Rocket") {
        if (roster_.workThings != WorkThings::None) return;
        RocketControl* rocket = hit->GetComponent<RocketControl>();
        // The object hit may lack the component itself, so the rocket of the background is used
        // instead.
        if (rocket == nullptr) rocket = BackgroundMgr::Instance().rocketControl.get();
        if (rocket != nullptr) rocket->BuildThis();
    }
}
