#pragma once
// Shared helpers of the economy tests: a bus recorder and a fresh stock.
#include <string>
#include <vector>

#include "economy/CurrencyMgr.h"
#include "foundation/core/Send.h"
#include "platform/Engine.h"

// Writes down, in order, which of the stock's messages arrived.
class BusRecorder {
  public:
    std::vector<std::string> messages;

    void Listen() {
        Send::RegisterMsg(SendType::MainTopView,
                          BroadcastCallBack::Bind<&BusRecorder::OnTop>(this));
        Send::RegisterMsg(SendType::UpgradeRefresh,
                          BroadcastCallBack::Bind<&BusRecorder::OnUpgrade>(this));
        Send::RegisterMsg(SendType::BuildDataRefresh,
                          BroadcastCallBack::Bind<&BusRecorder::OnRefresh>(this));
    }
    void OnTop(const MsgArgs&) { messages.push_back("MainTopView"); }
    void OnUpgrade(const MsgArgs&) { messages.push_back("UpgradeRefresh"); }
    void OnRefresh(const MsgArgs&) { messages.push_back("BuildDataRefresh"); }
};

inline platform::KeyValueStore& Store() {
    return platform::Engine::Get().store();
}
