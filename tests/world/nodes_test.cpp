// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "economy/CulMgr.h"
#include "world/BigItemControl.h"
#include "world/CameraMgr.h"
#include "world/SmallItemControl.h"
#include "world/WorldTestSupport.h"

using platform::GameObject;

namespace {

// Follows single resource nodes through hits, exhaustion, regrowth, restarts and changes of view.
// Tests fetch a node by kind and number, change it directly or let frames run, then compare the
// node, its field's exhausted count, the saved keys and what is shown. What is shown depends on
// both the node's state and the camera, so several tests first make sure that the node is in view.
// After a restart the nodes have to be fetched again, because the world is built anew from the
// store.
class NodesTest : public IslandTest {
  protected:
    static BigItemControl& Big(CollectCdt kind, int n) { return *Field(kind).BigItemControls[n]; }
    static SmallItemControl& Small(CollectCdt kind, int n) {
        return *Field(kind).SmallItemControls[n];
    }
    static bool InView(const platform::Component& c) {
        return CameraMgr::Instance().IsInView(c.gameObject()->position());
    }
    static int ShownFruits(const BigItemControl& tree) {
        int shown = 0;
        for (const auto& f : tree.ListFruit) shown += f->activeSelf() ? 1 : 0;
        return shown;
    }
};

TEST_F(NodesTest, LastHitFellsTheTreeButLeavesTheStump) {
    BigItemControl& tree = Big(CollectCdt::wood, 0);
    // A tree out of view has its trunk hidden anyway, so without this the trunk check below would
    // prove nothing.
    ASSERT_TRUE(InView(tree));
    tree.SetHp(1);
    tree.DecreaseHp();
    tree.SetView();
    EXPECT_EQ(tree.Hp(), 0);
    EXPECT_TRUE(tree.IsExhaust());
    EXPECT_EQ(tree.ani->lastTrigger(), "Cut");
    EXPECT_EQ(Field(CollectCdt::wood).ExhaustNum(), 1);
    // The field's count and the node's points and flag are all in the store right after the last
    // hit, with no teardown needed.
    EXPECT_EQ(Store().GetInt("EXHAUSTNUMwood", -1), 1);
    EXPECT_EQ(Store().GetInt("HPwood01", -1), 0);
    EXPECT_EQ(Store().GetInt("ISEXHAUSTwood01", -1), 1);
    EXPECT_FALSE(tree.Trunk->activeSelf());
    EXPECT_TRUE(tree.gameObject()->activeSelf());
    tree.DecreaseHp();  // nothing left to hit
    EXPECT_EQ(Field(CollectCdt::wood).ExhaustNum(), 1);
}

TEST_F(NodesTest, AHitOnANodeAtZeroChangesNothing) {
    BigItemControl& rock = Big(CollectCdt::stone, 1);
    rock.ToExhaust();
    // The rock is already at 0 and counted once. Another hit must neither take it to -1 nor raise
    // the count to 2.
    rock.DecreaseHp();
    EXPECT_EQ(rock.Hp(), 0);
    EXPECT_EQ(Store().GetInt("HPstone11", -9), 0);
    EXPECT_EQ(Field(CollectCdt::stone).ExhaustNum(), 1);
    // Standing at 0 without being exhausted, as a damaged save can leave it: still nothing.
    BigItemControl& tree = Big(CollectCdt::wood, 1);
    // SetHp alone sets no flag and counts nothing. Exhaustion comes from a hit that takes the last
    // point, or from ToExhaust.
    tree.SetHp(0);
    tree.DecreaseHp();
    EXPECT_EQ(tree.Hp(), 0);
    EXPECT_EQ(Store().GetInt("HPwood11", -9), 0);
    EXPECT_FALSE(tree.IsExhaust());
    EXPECT_EQ(Field(CollectCdt::wood).ExhaustNum(), 0);
}

TEST_F(NodesTest, HitsAreSavedPerFieldAndNumber) {
    // Both nodes used here have number 0, so only the kind in the key keeps them apart: wood drops
    // from 30 to 29 while stone stays at 30.
    Big(CollectCdt::wood, 0).DecreaseHp();
    EXPECT_EQ(Store().GetInt("HPwood01", -1), 29);
    EXPECT_EQ(Store().GetInt("HPstone01", -1), 30);
    Big(CollectCdt::stone, 0).ToExhaust();
    EXPECT_EQ(Store().GetInt("ISEXHAUSTstone01", -1), 1);
    EXPECT_EQ(Store().GetInt("ISEXHAUSTwood01", -1), 0);
    EXPECT_TRUE(Big(CollectCdt::wood, 0).gameObject()->activeSelf());
    EXPECT_FALSE(Big(CollectCdt::stone, 0).gameObject()->activeSelf());  // rocks vanish whole
}

TEST_F(NodesTest, FruitTreeShowsOneFruitPerHitPointAndStandsBare) {
    BigItemControl& tree = Big(CollectCdt::Fruit, 0);
    ASSERT_TRUE(InView(tree));
    EXPECT_EQ(tree.HpMax, 28);
    EXPECT_EQ(ShownFruits(tree), 28);
    // Fruits are shown from the front of the list: with 5 points, indexes 0 to 4 are on and 5 is
    // the first one off.
    tree.SetHp(5);
    tree.SetView();
    EXPECT_EQ(ShownFruits(tree), 5);
    EXPECT_TRUE(tree.ListFruit[4]->activeSelf());
    EXPECT_FALSE(tree.ListFruit[5]->activeSelf());
    tree.SetHp(1);
    // No SetView follows, so the hit that exhausts the tree has to take the last fruit off by
    // itself.
    tree.DecreaseHp();
    EXPECT_TRUE(tree.IsExhaust());
    EXPECT_EQ(ShownFruits(tree), 0);
    EXPECT_TRUE(tree.gameObject()->activeSelf());
}

TEST_F(NodesTest, RegrowthTimeRisesWithTheSkill) {
    const std::pair<float, float> cases[] = {
        {0, 47.75f}, {10, 48.875f}, {15, 49.4375f}, {20, 50}, {35, 50}};
    // The time grows by 0.1125 s per skill point from 47.75 and stops at 50. Skill 10 gives 47.75
    // + 1.125 = 48.875, skill 20 reaches the cap and skill 35 stays there.
    for (auto [skill, seconds] : cases)
        EXPECT_FLOAT_EQ(BigItemControl::BigMaxTimeFor(skill), seconds) << skill;
    CulMgr& cul = CulMgr::Instance();
    // Three different speeds show which skill each kind follows. Fruit trees get the same time as
    // wood, the one for skill 10. Rocks get the time for 15, so theirs does not follow StoneSpeed
    // alone.
    cul.WoodSpeed = 10;
    cul.StoneSpeed = 0;
    cul.OreSpeed = 20;
    EXPECT_FLOAT_EQ(Big(CollectCdt::wood, 0).GetBigMaxTime(), 48.875f);
    EXPECT_FLOAT_EQ(Big(CollectCdt::Fruit, 0).GetBigMaxTime(), 48.875f);
    EXPECT_FLOAT_EQ(Big(CollectCdt::stone, 0).GetBigMaxTime(), 49.4375f);
    EXPECT_FLOAT_EQ(Big(CollectCdt::Ore, 0).GetBigMaxTime(), 50.0f);
}

TEST_F(NodesTest, RockRegrowsOnTheFirstFrameItsTimerExceedsTheTime) {
    BigItemControl& rock = Big(CollectCdt::stone, 0);
    rock.ToExhaust();
    // Quarter-second frames add exactly: the timer reads 49.5 before frame 199.
    RunFrames(198, 0.25f);
    EXPECT_TRUE(rock.IsExhaust());
    EXPECT_FLOAT_EQ(rock.BigNowTime(), 49.5f);
    EXPECT_EQ(Store().GetFloat("BIGNOWTIMEstone01", -1), 0.0f);  // not saved while it runs
    // One more frame has to undo all that exhaustion did: the flag, the points, the field's count,
    // the saved keys and the hidden object.
    RunFrames(1, 0.25f);
    EXPECT_FALSE(rock.IsExhaust());
    EXPECT_EQ(rock.Hp(), 30);
    EXPECT_EQ(Field(CollectCdt::stone).ExhaustNum(), 0);
    EXPECT_EQ(Store().GetInt("HPstone01", -1), 30);
    EXPECT_EQ(Store().GetInt("ISEXHAUSTstone01", -1), 0);
    EXPECT_TRUE(rock.gameObject()->activeSelf());
}

TEST_F(NodesTest, RunningTimerIsSavedOnlyByAnOrderlyTeardown) {
    Big(CollectCdt::wood, 2).ToExhaust();
    // Forty quarter seconds make 10 s on the timer, while the store still holds 0.
    RunFrames(40, 0.25f);
    EXPECT_EQ(Store().GetFloat("BIGNOWTIMEwood21", -1), 0.0f);
    Restart(/*orderly=*/true);
    // Saved at 10 s; the first frame after the restart counts on.
    const float resumed = 10.0f + 1.0f / 60.0f;
    EXPECT_NEAR(Big(CollectCdt::wood, 2).BigNowTime(), resumed, 1e-4f);
    EXPECT_TRUE(Big(CollectCdt::wood, 2).IsExhaust());
    EXPECT_EQ(Field(CollectCdt::wood).ExhaustNum(), 1);

    // These 5 s exist only in memory, so the kill loses them and the timer resumes from the saved
    // 10 s again.
    RunFrames(20, 0.25f);
    Restart(/*orderly=*/false);  // killed: the last saved value comes back
    EXPECT_NEAR(Big(CollectCdt::wood, 2).BigNowTime(), resumed, 1e-4f);
}

TEST_F(NodesTest, PromisedStoneComesBackAfterARestartUsedOneNever) {
    SmallItemControl& promised = Small(CollectCdt::stone, 0);
    SmallItemControl& delivered = Small(CollectCdt::stone, 1);
    ASSERT_TRUE(InView(promised));
    ASSERT_TRUE(InView(delivered));
    // Both stones are promised but only one is used, so after the restart the difference can come
    // only from the saved use flag.
    promised.HaveTask = true;
    delivered.HaveTask = true;
    delivered.SetIsUse(true);
    promised.SetView();
    delivered.SetView();
    EXPECT_FALSE(promised.gameObject()->activeSelf());
    // Ending without an orderly teardown shows that the use flag was saved when it was set, not on
    // the way out.
    Restart(/*orderly=*/false);
    EXPECT_FALSE(Small(CollectCdt::stone, 0).HaveTask);
    EXPECT_TRUE(Small(CollectCdt::stone, 0).gameObject()->activeSelf());
    EXPECT_TRUE(Small(CollectCdt::stone, 1).IsUse());
    EXPECT_FALSE(Small(CollectCdt::stone, 1).gameObject()->activeSelf());
}

TEST_F(NodesTest, NodesOutOfViewHideUntilTheCameraWidens) {
    // The first tree and log that the nearest camera does not see.
    BigItemControl* far = nullptr;
    // The null check keeps the first match, since the loop runs on to the end of the list.
    for (auto* t : Field(CollectCdt::wood).GetBigControl())
        if (far == nullptr && !InView(*t)) far = t;
    SmallItemControl* farLog = nullptr;
    for (auto* l : Field(CollectCdt::wood).GetSmallControl())
        if (farLog == nullptr && !InView(*l)) farLog = l;
    ASSERT_NE(far, nullptr);
    ASSERT_NE(farLog, nullptr);
    EXPECT_FALSE(far->Trunk->activeSelf());
    EXPECT_TRUE(far->gameObject()->activeSelf());  // only the trunk goes
    EXPECT_FALSE(farLog->gameObject()->activeSelf());
    // The nodes are not refreshed by hand here: changing the view has to update them itself.
    CameraMgr::Instance().ChangeView(4);
    EXPECT_TRUE(far->Trunk->activeSelf());
    EXPECT_TRUE(farLog->gameObject()->activeSelf());
    // Exhausted while in view and then out of view again, the tree now has two reasons to hide its
    // trunk, and moving the camera must not bring it back.
    far->ToExhaust();
    CameraMgr::Instance().ChangeView(0);
    EXPECT_FALSE(far->Trunk->activeSelf());
}

}  // namespace
