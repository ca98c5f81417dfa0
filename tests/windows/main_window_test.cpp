// SPDX-License-Identifier: MIT
// The main window: counters, toast, bottom bar with its tips, the upgrade unlock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "crafting/TipSumMgr.h"
#include "economy/BuildMgr.h"
#include "economy/CulMgr.h"
#include "economy/CurrencyMgr.h"
#include "foundation/core/Send.h"
#include "foundation/windows/WindowMgr.h"
#include "foundation/windows/WindowQueries.h"
#include "windows/WindowsTestSupport.h"

using platform::LogLevel;

namespace {

using MainWindowTest = BootedGameTest;

// Listed from left to right as they stand on the bar, and in the same order as the materials in
// the tests below, so one index serves for both.
const char* const kCounters[] = {"Root/Top/wood", "Root/Top/stone", "Root/Top/food",
                                 "Root/Top/ore"};

// Writes the capacity straight into CulMgr and sends nothing, so a test must send MainTopView
// before it reads the counters. The material's number picks the field, so it has to be one of the
// four: a number past the last would index outside the array.
void SetCapacity(PickCdt m, int32_t capacity) {
    CulMgr& cul = CulMgr::Instance();
    int32_t* fields[] = {&cul.WoodCapacity, &cul.StoneCapacity, &cul.FoodCapacity,
                         &cul.OreCapacity};
    *fields[static_cast<int>(m)] = capacity;
}

// Whether the framework lists the window as open and shown.
bool WindowOpen(const std::string& name) {
    // The first entry with the name decides. A window that is not listed, or whose entry has no
    // shown value, counts as not open.
    for (const auto& w : DumpWindows())
        if (w.value("name", "") == name) return w.value("shown", false);
    return false;
}

TEST_F(MainWindowTest, OpensOnceAtLevelStartWithEveryNamedPart) {
    ASSERT_NE(MainWindow::Instance(), nullptr);
    EXPECT_TRUE(Main().hasOpen);
    // The whole list is compared, so a second opening of the main window, or any other window open
    // at the start, would fail here.
    EXPECT_EQ(WindowMgr::Instance().openList, std::vector<std::string>{"MainWindow"});
    for (const char* path :
         {"Root/Top", "Root/Mid/ADS01/Text", "Root/Mid/ADS02/Text", "Root/Bottom/crafting",
          "Root/Bottom/CRAFT AND BUILD/entity", "Root/Bottom/UPGRADE PEOPLE/entity",
          "Root/Bottom/CRAFT AND BUILD/ToolTip/ToolTipText/ContentText",
          "Root/Bottom/UPGRADE PEOPLE/ToolTip/ToolTipText/ContentText",
          "Root/Z/ToolTip/ToolTipText/ContentText"})
        EXPECT_NE(platform::FindUiPath("Win_MainWindow/" + std::string(path)), nullptr) << path;
    // The loop below would pass on an empty list, so the size is asserted first; there must be one
    // item for each counter at least.
    ASSERT_GE(Main().mainTopProxy.mainTopItems.size(), 4u);
    for (const MainTopItem& item : Main().mainTopProxy.mainTopItems) {
        EXPECT_NE(item.txtNum, nullptr);
        EXPECT_NE(item.transIcon, nullptr);
    }
    EXPECT_EQ(TextOf("Root/Bottom/CRAFT AND BUILD/entity"), "CRAFT AND BUILD");
    EXPECT_EQ(TextOf("Root/Bottom/UPGRADE PEOPLE/entity"), "UPGRADE PEOPLE");
    EXPECT_TRUE(Lines(LogLevel::Error).empty());
}

TEST_F(MainWindowTest, ACounterShowsStockOverCapacityAndHidesWithoutCapacity) {
    // A fresh save has no storage yet: every counter is hidden.
    for (const char* c : kCounters) EXPECT_FALSE(Shown(c)) << c;

    const PickCdt materials[] = {PickCdt::Wood, PickCdt::Stone, PickCdt::Food, PickCdt::Ore};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(kCounters[i]);
        SetCapacity(materials[i], 100);
        // Each material gets a different stock, 35 to 38, so a counter that showed another
        // material's number would be caught. Wood reads 35/100 and ore 38/100.
        CurrencyMgr::Instance().GetMatNum(materials[i])->SetNum(35 + i);
        Send::SendMsg(SendType::MainTopView);
        EXPECT_TRUE(Shown(kCounters[i]));
        EXPECT_EQ(TextOf(std::string(kCounters[i]) + "/Text"), std::to_string(35 + i) + "/100");
        // The others keep their own state.
        for (int j = i + 1; j < 4; ++j) EXPECT_FALSE(Shown(kCounters[j]));
    }
    // The stone stock set in the loop is still 36 here. The counter hides all the same, so it is
    // the capacity that decides and not the stock.
    SetCapacity(PickCdt::Stone, 0);
    Send::SendMsg(SendType::MainTopView);
    EXPECT_FALSE(Shown(kCounters[1]));
    EXPECT_TRUE(Shown(kCounters[0]));
}

// The shown counters fill the bar from the left in their order: food without stone takes the
// stone's place instead of leaving a gap, and moves back once stone is shown.
TEST_F(MainWindowTest, ShownCountersFillTheBarFromTheLeftWithoutGaps) {
    auto x = [](const char* path) {
        return platform::FindUiPath("Win_MainWindow/" + std::string(path))->localPosition.x;
    };
    // The four places are read before any counter is shown, while each still stands where the
    // window first put it. Later positions are compared with these, so this must come before the
    // first MainTopView.
    const float slots[] = {x(kCounters[0]), x(kCounters[1]), x(kCounters[2]), x(kCounters[3])};
    ASSERT_LT(slots[0], slots[1]);
    SetCapacity(PickCdt::Wood, 10);
    SetCapacity(PickCdt::Food, 10);
    Send::SendMsg(SendType::MainTopView);
    EXPECT_FLOAT_EQ(x(kCounters[0]), slots[0]);
    // Food is third in order but second among those shown, so it has to stand in slots[1].
    EXPECT_FLOAT_EQ(x(kCounters[2]), slots[1]);
    SetCapacity(PickCdt::Stone, 10);
    SetCapacity(PickCdt::Ore, 10);
    Send::SendMsg(SendType::MainTopView);
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(x(kCounters[i]), slots[i]) << kCounters[i];
}

TEST_F(MainWindowTest, TheWoodCounterAppearsWithTheWoodStorage) {
    // The storage level is what gives wood its capacity. The stock is still 0, so the text starts
    // with 0, and the capacity is read from CulMgr instead of being written out.
    CulMgr::Instance().SetWoodStorage(1);
    Send::SendMsg(SendType::MainTopView);
    EXPECT_TRUE(Shown("Root/Top/wood"));
    EXPECT_EQ(TextOf("Root/Top/wood/Text"), "0/" + std::to_string(CulMgr::Instance().WoodCapacity));
}

TEST_F(MainWindowTest, AToastShowsForFiveSecondsAndRevealsTheOffersForGood) {
    EXPECT_FALSE(Shown("Root/Z"));
    EXPECT_FALSE(Shown("Root/Mid/ADS01"));
    MainWindow::ShowCon("Hello");
    EXPECT_TRUE(Shown("Root/Z"));
    EXPECT_EQ(TextOf("Root/Z/ToolTip/ToolTipText"), "Hello");
    EXPECT_EQ(TextOf("Root/Z/ToolTip/ToolTipText/ContentText"), "Hello");
    EXPECT_TRUE(Shown("Root/Mid/ADS01"));
    EXPECT_TRUE(Shown("Root/Mid/ADS02"));
    EXPECT_EQ(Store().GetInt("MIDSHOW", -1), 1);
    // With frames of 1/32 second this is 156 frames, and the 0.125 below adds 4 more. The toast
    // must still be up four frames before the five seconds end and be gone exactly at the end.
    Run(4.875f);
    EXPECT_TRUE(Shown("Root/Z"));
    Run(0.125f);
    EXPECT_FALSE(Shown("Root/Z"));
    EXPECT_TRUE(Shown("Root/Mid/ADS01"));

    // Restart carries over only the stored values, so the offers return because MIDSHOW was saved,
    // while the toast, which is not saved, stays away.
    Restart();
    EXPECT_TRUE(Shown("Root/Mid/ADS01"));
    EXPECT_TRUE(Shown("Root/Mid/ADS02"));
    EXPECT_FALSE(Shown("Root/Z"));
}

TEST_F(MainWindowTest, ASecondToastGoesWhenTheFirstOnesTimeIsUp) {
    MainWindow::ShowCon("first");
    // The second toast starts at 3 seconds. The first one's hide is due at 5 and the second one's
    // at 8, so the second text is up for only two seconds.
    Run(3);
    MainWindow::ShowCon("second");
    EXPECT_EQ(TextOf("Root/Z/ToolTip/ToolTipText/ContentText"), "second");
    Run(1.875f);
    EXPECT_TRUE(Shown("Root/Z"));
    Run(0.125f);  // five seconds after the first: its hide is not cancelled
    EXPECT_FALSE(Shown("Root/Z"));
    // The second one's own hide comes later and finds it hidden already.
    Run(3);
    EXPECT_FALSE(Shown("Root/Z"));
}

TEST_F(MainWindowTest, TheSavedUpgradeFlagReadsOnlyOneAsTrueAndIsWrittenBackAsOneOrZero) {
    // The flag is saved as an integer. An absent key, 0, 2 and -1 all read as locked and are
    // written back as 0, so a stray value does not outlive the first boot.
    struct Case {
        std::optional<int32_t> saved;
        bool unlocked;
        int32_t written;
    };
    for (const Case& c : {Case{std::nullopt, false, 0}, Case{0, false, 0}, Case{1, true, 1},
                          Case{2, false, 0}, Case{-1, false, 0}}) {
        SCOPED_TRACE(c.saved ? std::to_string(*c.saved) : "absent");
        // The fixture has already booted a game on an empty store. It is reset first, and the flag
        // goes into the new store before Boot because the window reads it while starting.
        ResetProcessState();
        auto store = std::make_unique<platform::MemoryStore>();
        if (c.saved) store->SetInt("SHOWUPGRADE", *c.saved);
        Boot(std::move(store));
        EXPECT_EQ(Main().mainBottomProxy.ShowUpgrade, c.unlocked);
        // The fallback of -9 is none of the written values, so a key that was never written back
        // cannot pass for 0.
        EXPECT_EQ(Store().GetInt("SHOWUPGRADE", -9), c.written);
        EXPECT_EQ(Shown("Root/Bottom/UPGRADE PEOPLE"), c.unlocked);
        // Unlocked in an earlier run: no tooltip, it was for the first time only.
        if (c.unlocked) {
            EXPECT_FALSE(Shown("Root/Bottom/UPGRADE PEOPLE/ToolTip"));
        }
    }
}

TEST_F(MainWindowTest, TheHouseUnlocksTheUpgradeButtonWithItsTooltipUntilFirstPressed) {
    MainBottomProxy& bottom = Main().mainBottomProxy;
    EXPECT_FALSE(Shown("Root/Bottom/UPGRADE PEOPLE"));
    Send::SendMsg(SendType::FruitShow);
    EXPECT_TRUE(bottom.ShowUpgrade);
    EXPECT_TRUE(bottom.ShowUpgradeTip);
    EXPECT_EQ(Store().GetInt("SHOWUPGRADE", -9), 1);
    // The group itself waits for the next change of the bottom bar.
    EXPECT_FALSE(Shown("Root/Bottom/UPGRADE PEOPLE"));
    // This message is what redraws the bar. It applies the flags set by FruitShow, and both the
    // group and its tooltip appear.
    Send::SendMsg(SendType::ChangeBuildTipState, {BuildTipState::ShowTips});
    EXPECT_TRUE(Shown("Root/Bottom/UPGRADE PEOPLE"));
    EXPECT_TRUE(Shown("Root/Bottom/UPGRADE PEOPLE/ToolTip"));

    EXPECT_EQ(platform::TapPath("Win_MainWindow/Root/Bottom/UPGRADE PEOPLE/entity"), "");
    // The first press uses the tip up for good, while ShowUpgrade stays set so that the button can
    // come back.
    EXPECT_FALSE(bottom.ShowUpgradeTip);
    EXPECT_FALSE(Shown("Root/Bottom/UPGRADE PEOPLE"));
    EXPECT_FALSE(Shown("Root/Bottom/CRAFT AND BUILD"));
    EXPECT_TRUE(WindowOpen("UpgradePeopleWindow"));

    // Closing the upgrade window brings both groups back; a later FruitShow changes nothing.
    Send::SendMsg(SendType::ShowBottom);
    EXPECT_TRUE(Shown("Root/Bottom/UPGRADE PEOPLE"));
    EXPECT_TRUE(Shown("Root/Bottom/CRAFT AND BUILD"));
    Send::SendMsg(SendType::FruitShow);
    EXPECT_FALSE(bottom.ShowUpgradeTip);
    // Enable makes the bar draw itself again, which shows that the second FruitShow did not raise
    // the tooltip anew.
    Send::SendMsg(SendType::ChangeBuildTipState, {BuildTipState::Enable});
    EXPECT_FALSE(Shown("Root/Bottom/UPGRADE PEOPLE/ToolTip"));
}

TEST_F(MainWindowTest, EachBuildTipStateSetsTheBuildGroupButtonAndTooltip) {
    struct Case {
        BuildTipState state;
        bool group, button, tooltip;
    };
    // The guide is at its craft stage on a fresh save, and the upgrade tip is not up.
    for (const Case& c : {Case{BuildTipState::Disable, true, false, false},
                          Case{BuildTipState::Enable, true, true, false},
                          Case{BuildTipState::ShowTips, true, true, true}}) {
        SCOPED_TRACE(ToInt(c.state));
        // The states are applied one after another to the same window, so each has to set all
        // three parts itself and cannot count on what the previous one left.
        Send::SendMsg(SendType::ChangeBuildTipState, {c.state});
        EXPECT_EQ(Shown("Root/Bottom/CRAFT AND BUILD"), c.group);
        EXPECT_EQ(Shown("Root/Bottom/CRAFT AND BUILD/entity"), c.button);
        EXPECT_EQ(Shown("Root/Bottom/CRAFT AND BUILD/ToolTip"), c.tooltip);
    }
    // None hides the group and leaves the rest as it was.
    Send::SendMsg(SendType::ChangeBuildTipState, {BuildTipState::None});
    EXPECT_FALSE(Shown("Root/Bottom/CRAFT AND BUILD"));
    MainBottomProxy& bottom = Main().mainBottomProxy;
    // Shown also looks at the parents and would be false for everything under the hidden group.
    // activeSelf reads the object's own flag, which still stands as ShowTips left it.
    EXPECT_TRUE(bottom.btnBuild->gameObject()->activeSelf());
    EXPECT_TRUE(bottom.transBuildTool->activeSelf());

    // While the upgrade tip is up, ShowTips leaves the build tooltip as it is.
    Send::SendMsg(SendType::ChangeBuildTipState, {BuildTipState::Enable});
    // Set by hand, and only after Enable has put the build tooltip away; otherwise the tooltip
    // left from the loop would still be up and the last check would fail.
    bottom.ShowUpgradeTip = true;
    Send::SendMsg(SendType::ChangeBuildTipState, {BuildTipState::ShowTips});
    EXPECT_FALSE(Shown("Root/Bottom/CRAFT AND BUILD/ToolTip"));
}

TEST_F(MainWindowTest, TheBuildTooltipFollowsTheUnlockedEntriesWhileTheGuideCrafts) {
    const TipSumMgr& tips = TipSumMgr::Instance();
    // The checks below read BuildTips[2], so there must be three tips at least.
    ASSERT_GE(tips.GetBuildTipsCount(), 3);
    const std::string tooltip = "Root/Bottom/CRAFT AND BUILD/ToolTip/ToolTipText";
    // At the start: the first tip, in both layers.
    EXPECT_EQ(TextOf(tooltip), tips.BuildTips[0]);
    EXPECT_EQ(TextOf(tooltip + "/ContentText"), tips.BuildTips[0]);

    // The tip's index is one less than the build number: 1 gives BuildTips[0] and 3 gives
    // BuildTips[2]. Setting the number does not redraw the text by itself here, so a tip message
    // follows.
    BuildMgr::Instance().SetBuildNum(3);
    Send::SendMsg(SendType::ChangeBuildTipState, {BuildTipState::Enable});
    EXPECT_EQ(TextOf(tooltip + "/ContentText"), tips.BuildTips[2]);
    // Past the last tip the text stays.
    BuildMgr::Instance().SetBuildNum(tips.GetBuildTipsCount() + 1);
    Send::SendMsg(SendType::ChangeBuildTipState, {BuildTipState::Enable});
    EXPECT_EQ(TextOf(tooltip + "/ContentText"), tips.BuildTips[2]);
    EXPECT_EQ(TextOf(tooltip), tips.BuildTips[2]);
}

TEST_F(MainWindowTest, WithTipsOffTheBuildButtonOpensWithoutItsTooltip) {
    // Restart keeps nothing but the store, so the setting has to be saved at once to be found
    // false again after the new boot.
    TipSumMgr::Instance().SetShowTip(false);
    Restart();
    EXPECT_FALSE(TipSumMgr::Instance().ShowTip());
    EXPECT_TRUE(Shown("Root/Bottom/CRAFT AND BUILD/entity"));
    EXPECT_FALSE(Shown("Root/Bottom/CRAFT AND BUILD/ToolTip"));
}

TEST_F(MainWindowTest, TheBuildButtonHidesTheBarAndOpensTheCraftList) {
    // On a fresh save the upgrade group is hidden already, so the craft group is the one that this
    // press hides.
    EXPECT_EQ(platform::TapPath("Win_MainWindow/Root/Bottom/CRAFT AND BUILD/entity"), "");
    EXPECT_FALSE(Shown("Root/Bottom/CRAFT AND BUILD"));
    EXPECT_FALSE(Shown("Root/Bottom/UPGRADE PEOPLE"));
    // The list is a window of its own.
    EXPECT_TRUE(WindowOpen("CraftAndBuildWindow"));
}

TEST_F(MainWindowTest, ClosingTheWindowStopsTheBuildButtonAndItsMessages) {
    MainWindow::CloseThis();
    // The window is opened again so that Shown can read its parts. Opening does not restore the
    // button's listener or the message handling, so Disable leaves the build button as it was.
    MainWindow::OpenThis();
    Send::SendMsg(SendType::ChangeBuildTipState, {BuildTipState::Disable});
    EXPECT_TRUE(Shown("Root/Bottom/CRAFT AND BUILD/entity"));
    EXPECT_EQ(Main().mainBottomProxy.btnBuild->listenerCount(), 0u);
}

TEST_F(MainWindowTest, ATipStateMessageWithoutAStateIsReportedAndIgnored) {
    // The payload is a plain int, so it is refused for its type and not for its value. The message
    // without any payload gives the same error text, hence two equal lines.
    Send::SendMsg(SendType::ChangeBuildTipState, {42});
    Send::SendMsg(SendType::ChangeBuildTipState);
    EXPECT_EQ(
        Lines(LogLevel::Error),
        (std::vector<std::string>(2, "ChangeBuildTipState without a BuildTipState; ignored")));
    // The tooltip is up from the start on a fresh save, so finding it still shown means that
    // neither message changed the bar.
    EXPECT_TRUE(Shown("Root/Bottom/CRAFT AND BUILD/ToolTip"));
}

}  // namespace
