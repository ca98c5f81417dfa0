// SPDX-License-Identifier: MIT
#include "world/BackGroundADControl.h"

#include "economy/CurrencyMgr.h"
#include "foundation/core/SoundCue.h"
#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "world/BackgroundMgr.h"
#include "world/TreasureControl.h"

using platform::Log;

BackGroundADControl::BackGroundADControl(float waitTime, float speed_, float flyTime_)
    : WaitTime(waitTime), speed(speed_), flyTime(flyTime_) {}

BackGroundADControl::~BackGroundADControl() {
    if (move_) move_->Kill();  // its callback points at this object
    if (subscribed_ && Send::HasInstance())
        Send::UnregisterMsg(SendType::CloseGroundAD, CloseCallback());
}

void BackGroundADControl::OnStart(platform::GameObject* obj, std::vector<platform::Vec3> path,
                                  ADCdt cdt) {
    trans = obj;
    ADPos = std::move(path);
    aDcdt = cdt;
    // The sheep's first wait is shorter: it shows up 600 s after start, the UFO after 900 s.
    nowTime = cdt == ADCdt::Cow ? 300.0f : 0.0f;
    Send::RegisterMsg(SendType::CloseGroundAD, CloseCallback());
    subscribed_ = true;
}

void BackGroundADControl::Updata() {
    if (IsShow) return;
    if (nowTime < WaitTime) {
        nowTime += platform::Time::deltaTime() * speed;
        return;
    }
    nowTime = 0;
    StartAD();
}

namespace {
int CapacityOf(PickCdt material) {
    const MatNum* entry = CurrencyMgr::Instance().GetMatNum(material);
    return entry != nullptr ? entry->NumMax : 0;
}
}  // namespace

void BackGroundADControl::StartAD() {
    IsShow = true;
    platform::GameObject* obj = trans.get();
    const platform::Vec3 start = ADPos.empty() ? platform::Vec3{} : ADPos.front();
    const platform::Vec3 end = ADPos.size() > 1 ? ADPos[1] : start;
    if (obj != nullptr) obj->SetPosition(start);
    Log::Info("tobrin" + EnumName(aDcdt));

    bool moving = false;
    if (aDcdt == ADCdt::Cow) {
        if (obj != nullptr) obj->SetActive(true);
        // The sheep fills the food storage: with no House there is nowhere for it to go.
        if (obj != nullptr && CapacityOf(PickCdt::Food) != 0) {
            move_ = platform::Tweens().Move(obj, end, flyTime - 1);
            moving = true;
        }
    } else {
        // An untouched airdrop still waits in the chest: this pass goes by unseen.
        TreasureControl* chest = BackgroundMgr::Instance().treasureControl.get();
        const bool untouched = chest != nullptr && chest->JudgeAllMax();
        if (obj != nullptr && !untouched) obj->SetActive(true);
        if (obj != nullptr && CapacityOf(PickCdt::Wood) != 0) {
            move_ = platform::Tweens().Move(obj, end, flyTime);
            moving = true;
        }
    }
    if (obj != nullptr && obj->activeSelf())
        SoundCues::EmitAt(aDcdt == ADCdt::Cow ? SoundCue::SheepPass : SoundCue::UfoPass, start);
    if (!moving) move_ = platform::Tweens().DelayedCall(flyTime, [] {});
    move_->OnComplete([this] { EndAD(); });
}

void BackGroundADControl::EndAD() {
    move_.reset();
    if (platform::GameObject* obj = trans.get()) obj->SetActive(false);
    IsShow = false;
}

void BackGroundADControl::CloseGroundAD(const MsgArgs& args) {
    const ADCdt* cdt = args.empty() ? nullptr : std::any_cast<ADCdt>(&args[0]);
    if (cdt == nullptr) {
        Log::Error("CloseGroundAD: the payload is not an ADCdt");
        return;
    }
    // Hidden at once; the appearance itself runs on until its move or wait ends.
    if (*cdt == aDcdt)
        if (platform::GameObject* obj = trans.get()) obj->SetActive(false);
}
