// SPDX-License-Identifier: MIT
// The tips table sorted by kind, and the saved tips switch.
#include <gtest/gtest.h>

#include "crafting/TipSumMgr.h"
#include "foundation/refdata/RefDataMgr.h"
#include "platform/Engine.h"
#include "support/TestSupport.h"

namespace {

// Fills the tips table by hand, has TipSumMgr sort the rows into one list per kind, and checks the
// switch it keeps in the store under SHOWTIP. Each test calls Init itself, because that is the
// step that picks up the rows or the saved value.
class TipsTest : public GameTest {};

void Row(int32_t id, BuildTipType type, const std::string& text) {
    RefBuildTips row;
    row.ItemID = id;
    row.tipType = type;
    row.tips = text;
    RefBuildTips::cacheMap().Set(id, row);
}

TEST_F(TipsTest, TipsAreSortedByKindInTableOrderAndNotDoubledByASecondStart) {
    Row(1, BuildTipType::Build, "b1");
    Row(2, BuildTipType::Wait, "w1");
    Row(3, BuildTipType::Build, "b2");
    Row(4, BuildTipType::Friend, "f1");
    Row(5, BuildTipType::Upgrade, "u1");
    Row(6, BuildTipType::End, "e1");
    Row(7, BuildTipType::End, "e2");
    TipSumMgr& tips = TipSumMgr::Instance();
    tips.Init();
    // A second Init that merely appended would give b1, b2, b1, b2 and a count of 4, and the exact
    // comparisons below would fail.
    tips.Init();
    using S = std::vector<std::string>;
    EXPECT_EQ(tips.BuildTips, (S{"b1", "b2"}));
    EXPECT_EQ(tips.WaitTips, S{"w1"});
    EXPECT_EQ(tips.FriendTips, S{"f1"});
    EXPECT_EQ(tips.UpgradeTips, S{"u1"});
    EXPECT_EQ(tips.EndTips, (S{"e1", "e2"}));
    EXPECT_EQ(tips.GetBuildTipsCount(), 2);
}

TEST_F(TipsTest, TheTipsSwitchIsOnForAFreshSaveAndKeepsItsSavedValue) {
    auto& store = platform::Engine::Get().store();
    TipSumMgr::Instance().Init();
    EXPECT_TRUE(TipSumMgr::Instance().ShowTip());
    // The fallback of -1 differs from both switch values, so reading 1 proves that Init wrote the
    // default into the save.
    EXPECT_EQ(store.GetInt("SHOWTIP", -1), 1);
    store.SetInt("SHOWTIP", 0);
    TipSumMgr::Instance().Init();
    EXPECT_FALSE(TipSumMgr::Instance().ShowTip());
    store.SetInt("SHOWTIP", 7);  // not a boolean: false, rewritten as 0
    TipSumMgr::Instance().Init();
    EXPECT_FALSE(TipSumMgr::Instance().ShowTip());
    EXPECT_EQ(store.GetInt("SHOWTIP", -1), 0);
}

}  // namespace
