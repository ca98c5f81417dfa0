// SPDX-License-Identifier: MIT
#pragma once
#include "foundation/core/Send.h"

// Listens to the time tick; nothing else of it is used yet.
class TimeMgr : public Singleton<TimeMgr> {
  public:
    void Init() { Send::RegisterMsg(SendType::TimeUpdate, Callback()); }
    void Clear() { Send::UnregisterMsg(SendType::TimeUpdate, Callback()); }

  private:
    void OnTimeUpdate(const MsgArgs&) {}
    BroadcastCallBack Callback() { return BroadcastCallBack::Bind<&TimeMgr::OnTimeUpdate>(this); }
};
