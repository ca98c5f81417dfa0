// SPDX-License-Identifier: MIT
#pragma once
// The main window's advert strip: invite (the advert worker joins) and double speed. A press
// shows a rewarded advert and starts a two-minute countdown on the button; at its end the
// bonus ends and the label returns. The strip stays hidden until the first toast.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/core/Enums.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Handle.h"
#include "platform/time/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Widgets.h"

class MidAD {
  public:
    MidAD(platform::GameObject* obj, MidCdt cdt);
    ~MidAD();
    MidAD(const MidAD&) = delete;
    MidAD& operator=(const MidAD&) = delete;

    const std::string MIDSHOW = "MIDSHOW";  // one key for both offers

    MidCdt midCdt;
    platform::Handle<platform::GameObject> ObjGo;
    platform::Button* btn = nullptr;  // on the offer's object itself
    platform::Text* txt = nullptr;    // its child "Text": the countdown or the label
    bool HaveAD = false;              // a countdown runs; presses are ignored (not saved)
    bool MidShow = false;             // saved under MIDSHOW
    int32_t nowTime = 120;            // seconds left of the countdown
    int32_t WaitTime = 120;           // countdown length, seconds

    // Saves whether the strip is shown and shows or hides the offer.
    void SetMidShow(bool show);
    void OnPress();
    // The countdown's text: minutes, ":", seconds, no leading zeros (120 -> "2:0", 65 -> "1:5").
    static std::string FormatTime(int32_t seconds);
    // The label shown while idle.
    const char* Label() const { return midCdt == MidCdt::Speed ? "SPEED" : "INVITE"; }

  private:
    static platform::Routine CountDown(MidAD* ad, platform::Handle<platform::GameObject> life);
    void SuccessSpeed();
    void SuccessFriend();
    void EndBonus();

    platform::Button::ListenerId listener_ = 0;
    platform::RoutineId countdown_ = 0;
};

class MainMidProxy {
  public:
    platform::GameObject* ItemGO = nullptr;  // "Root/Mid"
    // Invite ("ADS01"), then speed ("ADS02").
    std::vector<std::unique_ptr<MidAD>> midADs;

    void Init(platform::GameObject* mid);
    // Shows or hides both offers, and saves it.
    void SetView(bool active);
};
