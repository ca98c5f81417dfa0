// SPDX-License-Identifier: MIT
#pragma once
// Shared helpers of the economy tests: a bus recorder, design rows and a started level.
#include <string>
#include <vector>

#include "economy/CurrencyMgr.h"
#include "foundation/core/Send.h"
#include "foundation/refdata/RefBase.h"
#include "game/LevelMgr.h"
#include "platform/Engine.h"
#include "support/TestSupport.h"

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

inline RefBuild BuildRow(int32_t itemID, float num1, float num2, int32_t num2Start, float num3,
                         int32_t num3Start) {
    RefBuild row;
    row.ItemID = itemID;
    row.Num1 = num1;
    row.Num2 = num2;
    row.Num2Start = num2Start;
    row.Num3 = num3;
    row.Num3Start = num3Start;
    return row;
}

// Twelve rows, ItemID 100 + function, with the same recipe shape.
inline void FillBuildTable() {
    RefBuild::cacheMap().clear();
    for (int32_t k = 0; k < 12; ++k)
        RefBuild::cacheMap().Set(100 + k, BuildRow(100 + k, 2, 1, 2, 0.5f, 3));
}

// Six rows, ItemID 1 + skill.
inline void FillUpgradeTable() {
    RefUpgrade::cacheMap().clear();
    for (int32_t k = 0; k < 6; ++k) {
        RefUpgrade row;
        row.ItemID = 1 + k;
        RefUpgrade::cacheMap().Set(row.ItemID, row);
    }
}

// Game level 1 with the stock started, as the level start has it before the catalogue.
class EconomyTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        RefBuild::cacheMap().clear();
        RefUpgrade::cacheMap().clear();
        LevelMgr::Instance().SetGameLv(1);
        CurrencyMgr::Instance().Init();
    }
    void TearDown() override {
        RefBuild::cacheMap().clear();
        RefUpgrade::cacheMap().clear();
        GameTest::TearDown();
    }
};
