// SPDX-License-Identifier: MIT
// The crafting displays: the panel over the site and its rows, the pre-build marker, the
// crafting timer and the close of a craft.
#include <gtest/gtest.h>

#include "crafting/CraftingTestSupport.h"
#include "crafting/PreBuildControl.h"
#include "economy/CulMgr.h"
#include "foundation/windows/UIRootTwoD.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"

using platform::GameObject;

namespace {

// Checks what the player sees of a craft by driving the real queue in a booted level, then reading
// widgets, saved keys and the shared diary. Two table tests need no level and call static
// functions directly. The others choose a craft, which sets the recipe before the function changes
// state, then deliver material, let the queue judge whether to craft, and run frames for the
// timer. Restart tests carry only the stored values across, so whatever they find afterwards was
// saved or rebuilt from them.
struct EdgeCase {
    float x;
    float expected;
};

TEST(CraftPanelEdges, PanelCentreStaysWithin275OfTheCentreLine) {
    // Values inside the limit pass unchanged, such as -274.5, and the limit itself is allowed.
    // Anything beyond stops at it on its own side: 276 gives 275 and -900 gives -275.
    const EdgeCase cases[] = {
        {300, 275}, {-280, -275}, {200, 200}, {-200, -200}, {0, 0},       {274, 274},
        {275, 275}, {-275, -275}, {276, 275}, {900, 275},   {-900, -275}, {-274.5f, -274.5f},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_FLOAT_EQ(TaskMgr::KeepOnScreenX(c.x), c.expected);
    }
}

// The input is what is still to be delivered, while the text and the fill show what has arrived.
struct RowCase {
    int32_t remaining, total;
    const char* text;
    float fill;
};

TEST(CraftPanelRows, DeliveredAgainstTotalNeverPastFull) {
    // With 12 of 30 remaining, 18 have arrived and the fill is 18/30 = 0.6. A remainder of -3
    // means too much was delivered and still reads 10/10. A total of 0 counts as full, so the fill
    // never depends on dividing by it.
    const RowCase cases[] = {
        {12, 30, "18/30", 0.6f}, {0, 10, "10/10", 1.0f}, {-3, 10, "10/10", 1.0f},
        {30, 30, "0/30", 0.0f},  {0, 0, "0/0", 1.0f},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CraftingControl::RowText(c.remaining, c.total), c.text);
        EXPECT_FLOAT_EQ(CraftingControl::RowFill(c.remaining, c.total), c.fill);
    }
}

class DisplayTest : public CraftingTest {
  protected:
    // The index is the number of materials less one: a two-material recipe shows group 1 and hides
    // the others.
    static GameObject* group(size_t i) { return panel().ScList.at(i).get(); }
    static std::string rowText(std::vector<platform::Handle<platform::Text>>& texts, size_t r) {
        return texts.at(r)->text;
    }
    static PreBuildControl& marker() { return *task().PreBuild(); }
};

// The queue starts before the main window opens and makes a stand-in panel; once the window
// is there its own "Root/Bottom/crafting" is used and the stand-in goes.
TEST_F(DisplayTest, TheMainWindowsOwnPanelIsUsedHiddenAndTheStandInIsGone) {
    GameObject* p = task().Panel();
    ASSERT_NE(p, nullptr);
    GameObject* window = UIRootTwoD::Instance()->normalCanvas->Find("Win_MainWindow");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(p, window->Find("Root/Bottom/crafting"));
    EXPECT_FALSE(p->activeSelf());
    EXPECT_EQ(task().Control(), p->GetComponent<CraftingControl>());
    RunFrames(1);
    EXPECT_EQ(UIRootTwoD::Instance()->normalCanvas->Find("crafting"), nullptr);
    EXPECT_EQ(panel().ScList.size(), 3u);
    EXPECT_EQ(panel().text1.size(), 1u);
    EXPECT_EQ(panel().text2.size(), 2u);
    EXPECT_EQ(panel().img3.size(), 3u);
    EXPECT_TRUE(panel().img);
    // The marker waits hidden in the pool with its three stages.
    ASSERT_TRUE(task().transPreBuild);
    EXPECT_FALSE(task().transPreBuild->activeSelf());
    EXPECT_EQ(marker().transShow.size(), 3u);
}

// A chosen craft shows the window's panel with its rows.
TEST_F(DisplayTest, AChosenCraftShowsTheWindowsPanelWithItsRows) {
    ChooseCraft(FunctionCdt::Axe);
    GameObject* shown = task().Panel();
    ASSERT_TRUE(shown->activeSelf());
    EXPECT_NE(shown->parent(), UIRootTwoD::Instance()->normalCanvas);
    RunFrames(1);
    EXPECT_EQ(rowText(panel().text1, 0), "0/6");
}

TEST_F(DisplayTest, ShowingANewFunctionShowsPanelMarkerAndAnnouncesTheCraft) {
    ChooseCraft(FunctionCdt::Axe);
    EXPECT_TRUE(task().Panel()->activeSelf());
    EXPECT_EQ(task().craftingCdt(), CraftingCdt::Schedule);
    // Written to the store at once, not only held in memory, which lets a killed game find its
    // place again.
    EXPECT_EQ(Store().GetInt("CRAFTINGCDT", -1), ToInt(CraftingCdt::Schedule));
    EXPECT_EQ(task().functionView.get(), &view(FunctionCdt::Axe));
    ASSERT_TRUE(task().transPreBuild->activeSelf());
    EXPECT_EQ(task().transPreBuild->position(), view(FunctionCdt::Axe).trans->position());
    EXPECT_EQ(marker().ShownStage(), 0);
    EXPECT_GE(diary.IndexOf("Tip:Disable"), 0);
    // IndexOf answers -1 for an entry that is absent. As the line above proves the tip was sent,
    // this one proves both that the work was announced and that it came later.
    EXPECT_GT(diary.IndexOf("AddWork:Craft"), diary.IndexOf("Tip:Disable"));
}

TEST_F(DisplayTest, UpgradingShowsThePanelWithoutTheMarker) {
    // A level above 0 makes ChooseCraft pick Upgrade instead of Lock, and only a function being
    // built for the first time gets the marker.
    data(FunctionCdt::Axe).SetBuildLv(1);
    ChooseCraft(FunctionCdt::Axe);
    EXPECT_TRUE(task().Panel()->activeSelf());
    EXPECT_FALSE(task().transPreBuild->activeSelf());
    EXPECT_EQ(diary.Count("AddWork:Craft"), 1u);
}

TEST_F(DisplayTest, ThePanelStandsOverTheSiteInsideTheScreen) {
    ChooseCraft(FunctionCdt::Axe);
    RunFrames(1);
    auto* rect = task().Panel()->GetComponent<platform::RectTransform>();
    const float x = rect->anchoredPosition().x;
    EXPECT_LE(std::abs(x), 275.0f);
    // The Axe stands left of the island's middle: so does its panel.
    EXPECT_LT(x, 0.0f);
    // A site far to the side still gets a panel within the limit.
    platform::Vec3 far{-40, 0, 2};
    task().ShowCraft(&view(FunctionCdt::Axe), far, CraftingCdt::Schedule, false);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().x, -275.0f);
}

TEST_F(DisplayTest, TwoMaterialRowsShowDeliveredAgainstTotalInTheSecondGroupOnly) {
    task().ChangeData({30, 10});
    // 18 of 30 leaves 12 remaining, which the row shows as 18/30. The stone list is brought to 0
    // to check a full row beside a partial one.
    task().DecreaseMatNum(PickCdt::Wood, 18);
    task().DecreaseMatNum(PickCdt::Stone, 10);
    task().ShowCraft(&view(FunctionCdt::Axe), {}, CraftingCdt::Schedule, false);
    EXPECT_FALSE(group(0)->activeSelf());
    EXPECT_TRUE(group(1)->activeSelf());
    EXPECT_FALSE(group(2)->activeSelf());
    EXPECT_EQ(rowText(panel().text2, 0), "18/30");
    EXPECT_EQ(rowText(panel().text2, 1), "10/10");
    EXPECT_FLOAT_EQ(panel().img2[0]->fillAmount, 0.6f);
    EXPECT_FLOAT_EQ(panel().img2[1]->fillAmount, 1.0f);
    // The rows and the crafting bar take turns: this part is visible while delivering, the other
    // once crafting starts.
    EXPECT_TRUE(panel().transSc->activeSelf());
    EXPECT_FALSE(panel().transCr->activeSelf());
}

TEST_F(DisplayTest, EveryDeliveryRedrawsTheRows) {
    ChooseCraft(FunctionCdt::Axe);
    ASSERT_EQ(rowText(panel().text1, 0), "0/6");
    task().DecreaseMatNum(PickCdt::Wood, 4);
    EXPECT_EQ(rowText(panel().text1, 0), "4/6");
    // Only 2 are still needed, so 5 more overshoots the recipe and the row stays at 6/6. No frame
    // runs in between: the delivery itself redraws the text.
    task().DecreaseMatNum(PickCdt::Wood, 5);
    EXPECT_EQ(rowText(panel().text1, 0), "6/6");
}

struct StageCase {
    int wood, stone;  // delivered of 10 each
    int stage;
};

TEST_F(DisplayTest, MarkerAdvancesWithWoodThenWoodAndStone) {
    // Stone without wood leaves the marker at stage 0. Any wood gives 1, and wood with stone gives
    // 2, which is also where a full delivery stays.
    const StageCase cases[] = {{0, 0, 0}, {0, 4, 0}, {3, 0, 1}, {3, 2, 2}, {10, 10, 2}};
    for (const StageCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.wood << " wood, " << c.stone << " stone");
        // Choosing again in each case starts from fresh lists. It loads the Axe's own recipe, so
        // the 10 and 10 must be set after it, and the deliveries after that.
        ChooseCraft(FunctionCdt::Axe);
        task().ChangeData({10, 10});
        task().DecreaseMatNum(PickCdt::Wood, c.wood);
        task().DecreaseMatNum(PickCdt::Stone, c.stone);
        EXPECT_EQ(task().PreBuildStage(), c.stage);
        EXPECT_EQ(marker().ShownStage(), c.stage);
    }
}

TEST_F(DisplayTest, CraftingShowsTheBarAndTheTimerFillsIt) {
    ChooseCraft(FunctionCdt::Axe);
    DeliverAll();
    task().JudgeToCraft();
    EXPECT_FALSE(panel().transSc->activeSelf());
    EXPECT_TRUE(panel().transCr->activeSelf());
    ASSERT_TRUE(panel().StartCraft);
    // Four quarter-second frames make exactly 1 second, so the bar stands at one part in maxTime.
    RunFrames(4, 0.25f);
    EXPECT_FLOAT_EQ(panel().nowTime, 1.0f);
    EXPECT_FLOAT_EQ(panel().img->fillAmount, 1.0f / panel().maxTime);
}

TEST_F(DisplayTest, StartingWhileTheTimerRunsKeepsTheRunningTimer) {
    ChooseCraft(FunctionCdt::Axe);
    panel().CraftingStart(15);
    RunFrames(3, 0.25f);
    // The second start is ignored as a whole: the length stays 15 rather than 99, and the elapsed
    // 3 x 0.25 = 0.75 seconds are not reset.
    panel().CraftingStart(99);
    EXPECT_FLOAT_EQ(panel().maxTime, 15.0f);
    EXPECT_FLOAT_EQ(panel().nowTime, 0.75f);
}

// Quarter-second frames add up exactly: 15 s are reached on the 60th frame, and the craft
// ends on the next one, the first that finds the time complete.
TEST_F(DisplayTest, FifteenSecondCraftEndsOnTheFirstFrameThatFindsItDone) {
    ChooseCraft(FunctionCdt::Axe);
    panel().CraftingStart(15);
    RunFrames(60, 0.25f);
    EXPECT_TRUE(panel().StartCraft);
    EXPECT_FLOAT_EQ(panel().nowTime, 15.0f);
    EXPECT_EQ(diary.Count("BuildDataUp:Axe"), 0u);
    RunFrames(1, 0.25f);
    EXPECT_FALSE(panel().StartCraft);
    EXPECT_EQ(diary.Count("BuildDataUp:Axe"), 1u);
}

// The function is shown and the crew released at the old level; the level-up comes last.
TEST_F(DisplayTest, TheEndOfACraftShowsTheFunctionThenLevelsItUp) {
    ChooseCraft(FunctionCdt::Woodstorage);
    DeliverAll();
    task().JudgeToCraft();
    int levelWhenReleased = -1;
    FunctionState stateWhenReleased = FunctionState::None;
    // By the end of the craft the level is already 1, so the old level can be seen only from
    // inside the release call. The override samples first, then passes the call on so that the
    // diary still gets its entry.
    struct Probe : RecordingCrew {
        using RecordingCrew::RecordingCrew;
        std::function<void()> onWait;
        void AllPlayerToWait() override {
            onWait();
            RecordingCrew::AllPlayerToWait();
        }
    };
    auto probe = std::make_unique<Probe>(diary);
    probe->onWait = [&] {
        levelWhenReleased = data(FunctionCdt::Woodstorage).BuildLv();
        stateWhenReleased = view(FunctionCdt::Woodstorage).functionState();
    };
    // The fixture's crew() still refers to the recorder made at boot. This test therefore reads
    // the diary, which both crews write to.
    task().SetCrew(std::move(probe));
    // IndexOf finds the first match, so entries from choosing and starting the craft must go
    // before the order at its end is measured.
    diary.entries.clear();

    // RunUntil answers 0 if the timer was not running at all and -1 if the limit ran out, so a
    // positive count means the craft ran and ended.
    const int frames = RunUntil([] { return !panel().StartCraft; }, 100000);
    ASSERT_GT(frames, 0);
    EXPECT_EQ(stateWhenReleased, FunctionState::Show);
    EXPECT_EQ(levelWhenReleased, 0);
    const int released = diary.IndexOf("AllPlayerToWait");
    const int tips = diary.IndexOf("Tip:ShowTips");
    const int up = diary.IndexOf("BuildDataUp:Woodstorage");
    // Without this check an absent release, at -1, would pass as earlier than the tips.
    ASSERT_GE(released, 0);
    EXPECT_LT(released, tips);
    EXPECT_LT(tips, up);
    EXPECT_EQ(data(FunctionCdt::Woodstorage).BuildLv(), 1);
    EXPECT_EQ(view(FunctionCdt::Woodstorage).functionState(), FunctionState::Show);
    EXPECT_EQ(Store().GetInt("FUNCTIONSTATEWoodstorage", -1), ToInt(FunctionState::Show));
    EXPECT_TRUE(view(FunctionCdt::Woodstorage).ObjectGo->activeSelf());
    EXPECT_FALSE(task().Panel()->activeSelf());
    EXPECT_FALSE(task().transPreBuild->activeSelf());
    EXPECT_FALSE(task().functionView);
    // The state stays Crafting until the next craft is shown.
    EXPECT_EQ(task().craftingCdt(), CraftingCdt::Crafting);
}

TEST_F(DisplayTest, TheSavedFunctionGetsTheLevelAfterARestart) {
    ChooseCraft(FunctionCdt::Pickaxe);
    EXPECT_EQ(Store().GetInt("FUNCTIONCDT", -1), ToInt(FunctionCdt::Pickaxe));
    // A restart that is not orderly skips Quit, so the function must already have been saved when
    // it was chosen.
    Restart(false);
    EXPECT_EQ(panel().functionCdt(), FunctionCdt::Pickaxe);
    panel().CraftingEnd();
    EXPECT_EQ(diary.Count("BuildDataUp:Pickaxe"), 1u);
    EXPECT_EQ(data(FunctionCdt::Pickaxe).BuildLv(), 1);
}

// Killed while crafting: the function is still being built, so the display puts the queue
// back to delivering, the lists stand as they were, and the timer starts again from nothing.
TEST_F(DisplayTest, ARestartDuringCraftingGoesBackToScheduleAndCraftsFromTheStart) {
    ChooseCraft(FunctionCdt::Axe);
    DeliverAll();
    task().JudgeToCraft();
    RunFrames(60);
    ASSERT_GT(panel().nowTime, 0.5f);
    // Each round ends with the craft started again, so the second restart also interrupts a
    // running craft.
    for (bool orderly : {false, true}) {
        SCOPED_TRACE(orderly ? "quit" : "kill");
        Restart(orderly);
        EXPECT_EQ(task().craftingCdt(), CraftingCdt::Schedule);
        EXPECT_TRUE(task().Panel()->activeSelf());
        EXPECT_TRUE(task().transPreBuild->activeSelf());
        EXPECT_FALSE(panel().StartCraft);
        // Nothing is remaining after the restart, so the craft can start again below without
        // another delivery.
        EXPECT_EQ(task().ListNum1(), 0);
        EXPECT_EQ(diary.Count("AddWork:Craft"), 1u);
        task().JudgeToCraft();
        EXPECT_EQ(panel().nowTime, 0.0f);
        EXPECT_TRUE(panel().StartCraft);
    }
}

TEST_F(DisplayTest, DamagedFunctionKeyReadsAsTheFirstFunction) {
    // A number that belongs to no function. The next start falls back to Axe, writes its 0 over
    // the bad value and logs the one it found.
    Store().SetInt("FUNCTIONCDT", 40);
    Restart(false);
    EXPECT_EQ(panel().functionCdt(), FunctionCdt::Axe);
    EXPECT_EQ(Store().GetInt("FUNCTIONCDT", -1), 0);
    EXPECT_TRUE(Logged(platform::LogLevel::Error, "FUNCTIONCDT holds 40, no function"));
}

}  // namespace

namespace {

class MarkerRestartTest : public CraftingTest {};

TEST_F(MarkerRestartTest, AfterARestartTheMarkerShowsTheStageTheDeliveriesReached) {
    // The steps of ChooseCraft done by hand, in the same order, so that Workbench gets a recipe of
    // 10 and 10 instead of its own.
    task().ChangeData({10, 10});
    panel().OnStart(ToInt(FunctionCdt::Workbench));
    view(FunctionCdt::Workbench).ChangeState(FunctionState::Lock);
    task().DecreaseMatNum(PickCdt::Wood, 3);
    task().DecreaseMatNum(PickCdt::Stone, 3);
    ASSERT_EQ(task().PreBuild()->ShownStage(), 2);
    Restart(false);
    EXPECT_TRUE(task().transPreBuild->activeSelf());
    // Nothing is delivered after the restart, so stage 2 has to come from the saved lists: 3 wood
    // and 3 stone.
    EXPECT_EQ(task().PreBuild()->ShownStage(), 2);
}

}  // namespace
