// SPDX-License-Identifier: MIT
// The tutorial guide: its fixed order of first crafts, its three stages, its saved keys and
// the congratulation at its end, driven the way the game drives it (finished crafts).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "crafting/GuideDump.h"
#include "crafting/TaskMgr.h"
#include "foundation/core/Send.h"
#include "game/GameApp.h"
#include "game/GameScreenLink.h"
#include "platform/Engine.h"
#include "platform/store/MemoryStore.h"
#include "support/TestSupport.h"

namespace {

// The game's screen, but the toasts are written down instead of shown.
class ToastRecorder : public GameScreenLink {
  public:
    // Keeps a reference rather than a copy, so the game's toasts land in the fixture's own list.
    // That list must outlive the installed recorder.
    explicit ToastRecorder(std::vector<std::string>& shown) : shown_(shown) {}
    void ShowCon(const std::string& text) override { shown_.push_back(text); }

  private:
    std::vector<std::string>& shown_;
};

// Each test boots the game on an in-memory store, moves the guide by messages or direct calls,
// then compares three views of the result: the live guide, the saved keys, and the toasts and tips
// collected in shown and tips.
class GuideTest : public GameTest {
  protected:
    void SetUp() override { GameTest::SetUp(); }

    void Boot(
        std::unique_ptr<platform::MemoryStore> store = std::make_unique<platform::MemoryStore>()) {
        GameApp::Boot(GameOptions{}, std::move(store));
        // The first frame runs before the recorder and the tip listener are in place, so shown and
        // tips hold only what happens after the boot.
        RunFrames(1);
        ScreenLink::Install(std::make_unique<ToastRecorder>(shown));
        Send::RegisterMsg(SendType::ChangeBuildTipState,
                          BroadcastCallBack::Bind<&GuideTest::OnTip>(this));
    }
    void BootWith(int32_t stage, int32_t position) {
        // Both keys are written before the boot, so the values go through the guide's own loading
        // and mending instead of being set on a running guide.
        auto store = std::make_unique<platform::MemoryStore>();
        store->SetInt("GUIDE", stage);
        store->SetInt("BUILDGUIDENUM", position);
        Boot(std::move(store));
    }
    void Restart() {
        // Only the saved entries cross over. They are copied out of the engine's store before the
        // process state is reset, and the new boot gets the copy. The lists shown and tips belong
        // to the fixture, so they are emptied by hand.
        auto kept = std::make_unique<platform::MemoryStore>();
        for (const auto& e : platform::Engine::Get().store().All()) kept->Write(e.key, e.value);
        ResetProcessState();
        shown.clear();
        tips.clear();
        Boot(std::move(kept));
    }
    static TaskGuide& Guide() { return TaskMgr::Instance().guide(); }
    // A craft of that function has finished: the catalogue levels it up.
    static void Finish(FunctionCdt f) { Send::SendMsg(SendType::BuildDataUp, {ToInt(f)}); }
    static int32_t Saved(const char* key) {
        // The fallback -99 is no value the tests expect, so a key that was never written cannot
        // pass for a saved 0.
        return platform::Engine::Get().store().GetInt(key, -99);
    }
    void OnTip(const MsgArgs& args) {
        // The pointer form of any_cast gives null for a wrong type instead of throwing. A message
        // with no usable state is still recorded, as None, so the number of tips stays right.
        const BuildTipState* s = args.empty() ? nullptr : std::any_cast<BuildTipState>(&args[0]);
        tips.push_back(s != nullptr ? *s : BuildTipState::None);
    }

    std::vector<std::string> shown;
    std::vector<BuildTipState> tips;
};

TEST_F(GuideTest, AFreshSaveStartsAtTheAxeAndWritesBothKeys) {
    Boot();
    EXPECT_EQ(Guide().Guide(), GuideCdt::Craft);
    EXPECT_EQ(Guide().BuildGuideNum(), 0);
    EXPECT_EQ(Guide().GetGuideNum(), ToInt(FunctionCdt::Axe));
    EXPECT_EQ(TaskMgr::Instance().Guide(), GuideCdt::Craft);
    EXPECT_EQ(Saved("GUIDE"), 0);
    EXPECT_EQ(Saved("BUILDGUIDENUM"), 0);
    EXPECT_EQ(DumpGuide(),
              (nlohmann::json{
                  {"guide", {{"Guide", "Craft"}, {"BuildGuideNum", 0}, {"GetGuideNum", 0}}}}));
}

// The whole guide: Axe to Backpack in stage Craft, then the Tower's first upgrade.
TEST_F(GuideTest, TheGuideLeadsThroughItsEightStepsAndEndsWithTheCongratulation) {
    Boot();
    // Tower stands here twice: position 3 is its first craft, position 7 its upgrade.
    const FunctionCdt order[] = {
        FunctionCdt::Axe,     FunctionCdt::Woodstorage, FunctionCdt::Workbench, FunctionCdt::Tower,
        FunctionCdt::Pickaxe, FunctionCdt::House,       FunctionCdt::Backpack,  FunctionCdt::Tower};
    // Entry i is the stage once step i has finished. The seventh craft (i = 6) opens Upgrade and
    // the eighth closes the guide.
    const GuideCdt stageAfter[] = {GuideCdt::Craft,   GuideCdt::Craft, GuideCdt::Craft,
                                   GuideCdt::Craft,   GuideCdt::Craft, GuideCdt::Craft,
                                   GuideCdt::Upgrade, GuideCdt::None};
    for (int step = 0; step < 8; ++step) {
        SCOPED_TRACE(step);
        // Asked before the craft finishes. If the guide points elsewhere, the later steps would
        // mean nothing, so the test stops here.
        ASSERT_EQ(Guide().GetGuideNum(), ToInt(order[step]));
        Finish(order[step]);
        EXPECT_EQ(Guide().BuildGuideNum(), step + 1);
        EXPECT_EQ(Saved("BUILDGUIDENUM"), step + 1);
        EXPECT_EQ(Guide().Guide(), stageAfter[step]);
        EXPECT_EQ(Saved("GUIDE"), ToInt(stageAfter[step]));
        // Finishing the Backpack changes the stage, moves the pointer to the Tower and sends the
        // one Enable tip, all within the same message.
        if (step == 6) {
            EXPECT_EQ(Guide().GetGuideNum(), ToInt(FunctionCdt::Tower));
            EXPECT_EQ(tips, std::vector<BuildTipState>{BuildTipState::Enable});
        }
        EXPECT_EQ(shown.size(), step == 7 ? 1u : 0u);
    }
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0],
              "Congratulations!\nThe tutorial is over!Now you can play on your own.Build the "
              "boats to leave the island and win");
    // With position 8 there is no next step, and the dump shows null instead of a number.
    EXPECT_EQ(DumpGuide()["guide"]["GetGuideNum"], nullptr);
    EXPECT_EQ(DumpGuide()["guide"]["Guide"], "None");

    // Over for good: more crafts neither move it nor congratulate again.
    Finish(FunctionCdt::Axe);
    Finish(FunctionCdt::Backpack);
    EXPECT_EQ(Guide().BuildGuideNum(), 8);
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_EQ(tips.size(), 1u);
    // Asking the guide for a step past the end logs an error, so this also shows that the two
    // dumps above did not ask.
    EXPECT_TRUE(Lines(platform::LogLevel::Error).empty());
}

TEST_F(GuideTest, MovingOnToTheUpgradesHappensOnlyFromTheFirstStage) {
    struct Case {
        GuideCdt stage;
        GuideCdt after;
        size_t tipsSent;
    } cases[] = {{GuideCdt::Craft, GuideCdt::Upgrade, 1},
                 {GuideCdt::Upgrade, GuideCdt::Upgrade, 0},
                 {GuideCdt::None, GuideCdt::None, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumName(c.stage));
        ResetProcessState();
        tips.clear();
        // A finished guide is saved with position 8. The two running stages use 7, because a
        // running stage saved with 8 would be mended to None while loading.
        BootWith(ToInt(c.stage), c.stage == GuideCdt::None ? 8 : 7);
        TaskMgr::Instance().GuideToUpgrade();
        EXPECT_EQ(Guide().Guide(), c.after);
        // The tip belongs to the change of stage, not to the call: a call that changes nothing
        // sends none.
        EXPECT_EQ(tips.size(), c.tipsSent);
    }
}

TEST_F(GuideTest, TheGuideEndsOnlyFromTheUpgradeStage) {
    // In play the seventh craft would already have opened Upgrade. Loading accepts Craft with
    // position 7 as it stands, which gives the test a last step outside the upgrade stage.
    BootWith(ToInt(GuideCdt::Craft), 7);
    Guide().GuideToNone();
    EXPECT_EQ(Guide().Guide(), GuideCdt::Craft);
    EXPECT_TRUE(shown.empty());
    // The last step taken in the first stage does not end the guide either.
    TaskMgr::Instance().GuideNumAdd();
    // The position moves on whatever the stage is, while the ending needs Upgrade. A running game
    // can therefore stand at Craft with 8, a pair that loading would turn into None.
    EXPECT_EQ(Guide().BuildGuideNum(), 8);
    EXPECT_EQ(Guide().Guide(), GuideCdt::Craft);
    EXPECT_TRUE(shown.empty());
}

TEST_F(GuideTest, StageAndStepSurviveARestart) {
    Boot();
    for (FunctionCdt f : {FunctionCdt::Axe, FunctionCdt::Woodstorage, FunctionCdt::Workbench})
        Finish(f);
    // Nothing is called to save first, so the three steps must already be in the store. Position 3
    // then points at the fourth craft, the Tower.
    Restart();
    EXPECT_EQ(Guide().Guide(), GuideCdt::Craft);
    EXPECT_EQ(Guide().BuildGuideNum(), 3);
    EXPECT_EQ(Guide().GetGuideNum(), ToInt(FunctionCdt::Tower));
}

TEST_F(GuideTest, DamagedSavedValuesAreMendedAndWrittenBack) {
    // Each value is mended on its own, with one error line per repair. Upgrade with 12 needs two:
    // the position is cut to 8, and a running stage at 8 then becomes None. None with 3 is
    // accepted unchanged.
    struct Case {
        int32_t stage, position;
        GuideCdt stageRead;
        int32_t positionRead;
        size_t errors;
    } cases[] = {
        {7, 2, GuideCdt::Craft, 2, 1},
        {-1, 2, GuideCdt::Craft, 2, 1},
        {ToInt(GuideCdt::Upgrade), -3, GuideCdt::Upgrade, 0, 1},
        {ToInt(GuideCdt::Upgrade), 12, GuideCdt::None, 8, 2},
        {ToInt(GuideCdt::Craft), 8, GuideCdt::None, 8, 1},
        {ToInt(GuideCdt::None), 8, GuideCdt::None, 8, 0},
        {ToInt(GuideCdt::None), 3, GuideCdt::None, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stage) + "/" + std::to_string(c.position));
        ResetProcessState();
        BootWith(c.stage, c.position);
        EXPECT_EQ(Guide().Guide(), c.stageRead);
        EXPECT_EQ(Guide().BuildGuideNum(), c.positionRead);
        EXPECT_EQ(Saved("GUIDE"), ToInt(c.stageRead));
        EXPECT_EQ(Saved("BUILDGUIDENUM"), c.positionRead);
        // The count is per case because every case begins with a reset; the cases expecting 0 come
        // after others that logged errors.
        EXPECT_EQ(Lines(platform::LogLevel::Error).size(), c.errors);
    }
}

TEST_F(GuideTest, AskingPastTheLastStepPointsAtNothing) {
    BootWith(ToInt(GuideCdt::None), 8);
    EXPECT_EQ(Guide().GetGuideNum(), -1);
    // Booting with None and 8 logs nothing, so the single error comes from the question above.
    EXPECT_EQ(Lines(platform::LogLevel::Error).size(), 1u);
}

}  // namespace
