// SPDX-License-Identifier: MIT
#pragma once
// One wandering reward object (the space sheep or the UFO): waits, then crosses the island
// for a while; the player may tap it meanwhile. Driven by the background manager each
// physics step.
#include <vector>

#include "foundation/core/Enums.h"
#include "foundation/core/Send.h"
#include "platform/core/Math.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Tween.h"

class BackGroundADControl {
  public:
    BackGroundADControl(float waitTime, float speed, float flyTime);
    ~BackGroundADControl();
    BackGroundADControl(const BackGroundADControl&) = delete;
    BackGroundADControl& operator=(const BackGroundADControl&) = delete;

    platform::Handle<platform::GameObject> trans;
    std::vector<platform::Vec3> ADPos;  // start and end of the path
    ADCdt aDcdt = ADCdt::Cow;
    float WaitTime = 900;
    float nowTime = 0;
    float speed = 1;
    bool IsShow = false;
    float flyTime = 30;

    void OnStart(platform::GameObject* obj, std::vector<platform::Vec3> path, ADCdt cdt);
    void Updata();
    void StartAD();
    void EndAD();
    // Bus handler: the reward window closed the offer of one kind.
    void CloseGroundAD(const MsgArgs& args);

  private:
    BroadcastCallBack CloseCallback() {
        return BroadcastCallBack::Bind<&BackGroundADControl::CloseGroundAD>(this);
    }
    bool subscribed_ = false;
    platform::TweenPtr move_;
};
