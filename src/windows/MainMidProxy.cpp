// SPDX-License-Identifier: MIT
#include "windows/MainMidProxy.h"

#include "ads/AdManager.h"
#include "ads/Vintrel.h"
#include "economy/CulMgr.h"
#include "foundation/core/LocalSave.h"
#include "foundation/scene/CoDelegator.h"
#include "foundation/scene/Util.h"
#include "workers/PlayerMgr.h"

using platform::GameObject;

// Runs the two advert offers of the main window. A press locks its button through HaveAD, asks for
// a rewarded advert and starts a countdown coroutine; the reward callback applies the bonus, while
// the coroutine ends it and unlocks the button. The reward callbacks and the coroutine hold a
// handle to the button's object and check it after waiting, before they touch the offer. Both
// offers read and write one saved visibility flag.
MidAD::MidAD(GameObject* obj, MidCdt cdt) : midCdt(cdt), ObjGo(obj) {
    if (obj != nullptr) {
        btn = obj->GetComponent<platform::Button>();
        txt = Util::GetChildControl<platform::Text>(obj, "Text");
    }
    MidShow = LocalSave::GetBool(MIDSHOW, false);
    if (btn != nullptr) listener_ = btn->AddListener([this] { OnPress(); });
    if (obj != nullptr) obj->SetActive(MidShow);
}

MidAD::~MidAD() {
    // The countdown runs on the process-wide host and would outlive the offer.
    if (countdown_ != 0 && CoDelegator::HasInstance()) CoDelegator::Instance().stop(countdown_);
    if (btn != nullptr && ObjGo) btn->RemoveListener(listener_);
}

void MidAD::SetMidShow(bool show) {
    MidShow = show;
    LocalSave::SetBool(MIDSHOW, show);
    if (GameObject* obj = ObjGo.get()) obj->SetActive(show);
}

std::string MidAD::FormatTime(int32_t seconds) {
    return std::to_string(seconds / 60) + ":" + std::to_string(seconds % 60);
}

void MidAD::OnPress() {
    if (HaveAD) return;
    // Set before the advert is requested, so a second press while it plays cannot request another
    // or start a second countdown over countdown_.
    HaveAD = true;
    // The countdown starts whatever the advert does: shown, closed early or never ready.
    if (midCdt == MidCdt::Speed) {
        Vintrel::TrackCustomEvent("Ad_DoubleSpeed_Click");
        AdManager::Instance().ShowRewardAD("DoubleSpeed", [this, life = ObjGo] {
            if (life) SuccessSpeed();
        });
    } else {
        Vintrel::TrackCustomEvent("Ad_InvitePeople_Click");
        AdManager::Instance().ShowRewardAD("InvitePeople", [this, life = ObjGo] {
            if (life) SuccessFriend();
        });
    }
    countdown_ = CoDelegator::Instance().start(CountDown(this, ObjGo));
}

void MidAD::SuccessSpeed() {
    PlayerMgr::Instance().InitSpeed = 2;
    CulMgr::Instance().SetMoveSpeed();
}

void MidAD::SuccessFriend() {
    PlayerMgr::Instance().ADFriend(true);
}

// Runs when the countdown ends even if no reward was granted, so both branches must be harmless
// for a bonus that never began.
void MidAD::EndBonus() {
    if (midCdt == MidCdt::Speed) {
        PlayerMgr::Instance().InitSpeed = 1;
        CulMgr::Instance().SetMoveSpeed();
    } else {
        PlayerMgr::Instance().ADFriend(false);
    }
}

// Each second shows the seconds left before subtracting one, so the last number seen is 0:2
// and the label comes back exactly WaitTime seconds after the press.
platform::Routine MidAD::CountDown(MidAD* ad, platform::Handle<GameObject> life) {
    ad->nowTime = ad->WaitTime;
    while (ad->nowTime > 0) {
        co_await platform::WaitSeconds(1);
        if (!life) co_return;
        Util::SetText(ad->txt, FormatTime(ad->nowTime));
        ad->nowTime -= 1;
    }
    // The pass that writes "0:1" ends the loop, and the label replaces it without a further wait.
    Util::SetText(ad->txt, ad->Label());
    ad->HaveAD = false;
    // Zero marks that no routine runs, so the destructor does not stop a finished one.
    ad->countdown_ = 0;
    ad->EndBonus();
}

void MainMidProxy::Init(GameObject* mid) {
    ItemGO = mid;
    // Destroys the old offers first, which removes their listeners and stops their countdowns
    // before new offers bind to the buttons.
    midADs.clear();
    midADs.push_back(
        std::make_unique<MidAD>(Util::GetChildControl<GameObject>(mid, "ADS01"), MidCdt::Invite));
    midADs.push_back(
        std::make_unique<MidAD>(Util::GetChildControl<GameObject>(mid, "ADS02"), MidCdt::Speed));
}

void MainMidProxy::SetView(bool active) {
    for (auto& ad : midADs) ad->SetMidShow(active);
}
