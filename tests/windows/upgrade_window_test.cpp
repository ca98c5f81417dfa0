// SPDX-License-Identifier: MIT
// The function upgrade dialog: when it opens, what it shows up to its top level of 4, the
// guide's and metal's cover, and what the upgrade press hands over.
#include <gtest/gtest.h>

#include <string>

#include "crafting/TaskMgr.h"
#include "economy/BuildMgr.h"
#include "economy/functions/FunctionMgr.h"
#include "economy/functions/FunctionView.h"
#include "foundation/core/LocalSave.h"
#include "windows/CostLayouts.h"
#include "windows/CraftAndBuildWindow.h"
#include "windows/DialogTestSupport.h"
#include "windows/UpgradePeopleWindow.h"
#include "windows/UpgradeWindow.h"

using platform::GameObject;

namespace {

using namespace dialogtest;

// Boots on saved building levels, fills the upgrade dialog for one function and reads its parts
// under Root/BG/bg. SetData does the filling and OpenThis the showing; the two are separate, so a
// test may refill an open dialog or fill one that was never opened. What the dialog shows depends
// on the function's level, on the guide and on whether metal is allowed, and these are prepared in
// the save before Boot. Parts of the view outlast a refill, so cases that must not affect each
// other reset the process first.
class UpgradeDialogTest : public DialogTest {
  protected:
    static UpgradeWindow* Dialog() { return UpgradeWindow::Instance(); }
    static GameObject* Bg() { return Dialog()->gameObject()->Find("Root/BG/bg"); }
    // What the tap on a building does: fill, then open.
    static bool TapBuilding(FunctionCdt f) {
        UpgradeWindow::SetData(f);
        UpgradeWindow::OpenThis();
        // A dialog that refuses to open never settles, so false after the limit of 60 is how the
        // tests see a refusal.
        return RunUntil([] { return Settled(Dialog()); }, 60);
    }
    static Saved NoGuide() { return {{"GUIDE", ToInt(GuideCdt::None)}, {"BUILDGUIDENUM", 8}}; }
};

TEST_F(UpgradeDialogTest, ItNeverOpensOverEitherList) {
    Boot(NoGuide());
    CraftAndBuildWindow::OpenThis();
    // The list is not waited for: the refusal has to hold from the moment the list is asked to
    // open, not just once it has settled.
    EXPECT_FALSE(TapBuilding(FunctionCdt::Axe));
    EXPECT_FALSE(Dialog()->hasOpen);
    ASSERT_EQ(platform::TapPath("Win_CraftAndBuildWindow/Root/BG/buttonclose"), "");

    UpgradePeopleWindow::OpenThis();
    EXPECT_FALSE(TapBuilding(FunctionCdt::Axe));
    ASSERT_EQ(platform::TapPath("Win_UpgradePeopleWindow/Root/BG/buttonclose"), "");

    // The same tap works once both lists are closed, which shows that the lists caused the
    // refusals and not the save or the function.
    EXPECT_TRUE(TapBuilding(FunctionCdt::Axe));
    ASSERT_EQ(platform::TapPath("Win_UpgradeWindow/Root/BG/buttonclose"), "");
    EXPECT_FALSE(Dialog()->hasOpen);
}

TEST_F(UpgradeDialogTest, ItUpgradesUpToLevelFourAndThenShowsLvMax) {
    // Level 0 offers no button, levels 1 to 3 offer it, and from 4 on the panel appears; 9 checks
    // that a level past the top is treated like the top. For 4 and 9 the button column only tells
    // how a fresh dialog starts out, since a fill at those levels leaves the button alone.
    struct Case {
        int level;
        bool button, maxPanel;
    } cases[] = {
        {0, false, false}, {1, true, false}, {3, true, false}, {4, true, true}, {9, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Each case needs a new dialog; one left from the case before would bring its button's
        // visibility along.
        ResetProcessState();
        Saved saved = NoGuide();
        saved.push_back({LevelKey(FunctionCdt::Woodstorage), c.level});
        Boot(saved);
        ASSERT_TRUE(TapBuilding(FunctionCdt::Woodstorage));
        GameObject* bg = Bg();
        // The saved level is shown as it is, 3 as Lv3, unlike the skill list, which adds one.
        EXPECT_EQ(TextIn(bg, "lv"), "Lv" + std::to_string(c.level));
        EXPECT_EQ(TextIn(bg, "title"), "Wood Storage");
        EXPECT_EQ(SpriteIn(bg, "icon"), "02Woodstorage");
        EXPECT_EQ(ShownIn(bg, "button"), c.button);
        EXPECT_EQ(ShownIn(bg, "unlock"), c.maxPanel);
        if (c.maxPanel) {
            EXPECT_EQ(TextIn(bg, "unlock/1/Text"), "Lv Max");
        }
        const BuildData& data = *BuildMgr::Instance().GetBuildData(FunctionCdt::Woodstorage);
        const int layout = data.GetMaterialHaveNum();
        // The cost layouts are children of MatList named by number, and the value from
        // GetMaterialHaveNum picks the one to show.
        EXPECT_TRUE(ShownIn(bg, "MatList/" + std::to_string(layout)));
        EXPECT_EQ(TextIn(bg, "MatList/" + std::to_string(layout) + "/wood/Text"),
                  CostLayouts::Amount(data.MatNum[0]));
    }
}

// At the top level the button keeps whatever it showed before; the panel covers it.
TEST_F(UpgradeDialogTest, AtTheTopLevelTheButtonKeepsItsLastVisibility) {
    // Axe at level 0 hides the button, and Tower at 4 is then filled into the same open dialog.
    // The button must still be hidden, although the panel is now up.
    Boot(Saved{{LevelKey(FunctionCdt::Axe), 0},
               {LevelKey(FunctionCdt::Tower), 4},
               {"GUIDE", ToInt(GuideCdt::None)}});
    ASSERT_TRUE(TapBuilding(FunctionCdt::Axe));
    ASSERT_FALSE(ShownIn(Bg(), "button"));
    UpgradeWindow::SetData(FunctionCdt::Tower);
    EXPECT_FALSE(ShownIn(Bg(), "button"));
    EXPECT_TRUE(ShownIn(Bg(), "unlock"));
}

TEST_F(UpgradeDialogTest, DuringTheGuideOnlyTheGuidedFunctionIsFree) {
    // Seven guided level-ups done: the guide points at the Tower again.
    Boot({{"GUIDE", ToInt(GuideCdt::Upgrade)},
          {"BUILDGUIDENUM", 7},
          {LevelKey(FunctionCdt::Tower), 1},
          {LevelKey(FunctionCdt::House), 1}});
    ASSERT_TRUE(TapBuilding(FunctionCdt::House));
    EXPECT_TRUE(ShownIn(Bg(), "buttonLock"));
    UpgradeWindow::SetData(FunctionCdt::Tower);
    EXPECT_FALSE(ShownIn(Bg(), "buttonLock"));
    UpgradeWindow::CloseThis();
    ResetProcessState();
    // The same House at the same level, now without the guide, is free, so the cover seen above
    // came from the guide.
    Boot(Saved{{LevelKey(FunctionCdt::House), 1}, {"GUIDE", ToInt(GuideCdt::None)}});
    ASSERT_TRUE(TapBuilding(FunctionCdt::House));
    EXPECT_FALSE(ShownIn(Bg(), "buttonLock"));
}

TEST_F(UpgradeDialogTest, ANextLevelWithMetalStaysCoveredUntilTheSmelterStands) {
    // The Tower needs metal from its third level on.
    Boot(Saved{{LevelKey(FunctionCdt::Tower), 2}, {"GUIDE", ToInt(GuideCdt::None)}});
    ASSERT_TRUE(TapBuilding(FunctionCdt::Tower));
    // Checks that the three-material layout is up first, so that the cover below is tied to a cost
    // that includes metal.
    ASSERT_TRUE(ShownIn(Bg(), "MatList/3"));
    EXPECT_TRUE(ShownIn(Bg(), "buttonLock"));
    // The tap goes to the middle of the button, where the cover lies on top and has to catch it; a
    // press that got through would close the dialog.
    TapMiddle(Bg()->Find("button"));
    EXPECT_TRUE(Dialog()->hasOpen) << "the cover takes the press";
    EXPECT_EQ(ads.interstitials, 0);

    // The Smelter allows metal; the queue saves that at once.
    TaskMgr::Instance().SetCanMetal(true);
    // The live flag and the saved one are both set, so the result does not depend on which of them
    // the fill reads. The cover is looked at again only after a new SetData.
    LocalSave::SetBool("CANMETAL", true);
    UpgradeWindow::SetData(FunctionCdt::Tower);
    EXPECT_FALSE(ShownIn(Bg(), "buttonLock"));
}

TEST_F(UpgradeDialogTest, UpgradingHandsTheRecipeOverAndClosesTheDialog) {
    const Saved saved{
        {LevelKey(FunctionCdt::House), 2}, {kBuildNum, 7}, {"GUIDE", ToInt(GuideCdt::None)}};
    // Measures the messages for the same save, function and state as a baseline; the press below
    // must send exactly one more. No Boot follows, so the helper has to leave the game running on
    // this save.
    const int drawn = TipsFromHandOff(saved, FunctionCdt::House, FunctionState::Lock);
    bus.Listen({SendType::ChangeBuildTipState});
    ASSERT_TRUE(TapBuilding(FunctionCdt::House));
    TapMiddle(Bg()->Find("button"));
    EXPECT_FALSE(Dialog()->hasOpen);
    // Lock, not Upgrade: the function shows the crafting marker as a new one would.
    EXPECT_EQ(FunctionMgr::Instance().GetView(FunctionCdt::House)->functionState(),
              FunctionState::Lock);
    EXPECT_EQ(platform::Engine::Get().store().GetInt("FUNCTIONCDT", -1), ToInt(FunctionCdt::House));
    ASSERT_EQ(bus.Count(SendType::ChangeBuildTipState), drawn + 1);
    EXPECT_EQ(bus.Arg<BuildTipState>(SendType::ChangeBuildTipState, 0), BuildTipState::Disable);
    // Still the saved 7: handing over an upgrade does not advance the catalogue.
    EXPECT_EQ(BuildMgr::Instance().BuildNum(), 7);
    EXPECT_EQ(ads.interstitials, 1);
}

TEST_F(UpgradeDialogTest, FillingBeforeTheDialogWasEverMadeWorks) {
    Boot(Saved{{LevelKey(FunctionCdt::Forge), 1}, {"GUIDE", ToInt(GuideCdt::None)}});
    // OpenThis is never called here. SetData alone must leave a dialog that exists and is filled,
    // yet stays closed.
    UpgradeWindow::SetData(FunctionCdt::Forge);
    EXPECT_EQ(TextIn(Bg(), "title"), "Forge");
    EXPECT_FALSE(Dialog()->hasOpen);
    EXPECT_TRUE(Lines(platform::LogLevel::Error).empty());
}

}  // namespace
