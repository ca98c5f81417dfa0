// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "workers/PickBigWork.h"
#include "workers/PickSmallWork.h"
#include "workers/WorkersTestSupport.h"
#include "world/BigItemControl.h"

namespace {

// Drives single workers through gathering trips and checks how a node is chosen, how hits turn
// into a load and what stays reserved afterwards. The big-node tests boot a save whose planner
// already sends worker 0 to a tree, then let frames run until the bag fills. The small-node tests
// call JudgeToMove directly on a field cut down to two logs; that call both picks the node and
// marks it with HaveTask. Such a mark outlasts the call, so a test that asks again has to clear it
// first.
class GatherTest : public CrewTest {
  protected:
    // A big-node trip for 3 wood, with an Axe at level 3 and a bag with room for 4.
    static void BootTreeTrip() {
        // With the small wood used up, the planner has to turn to the trees, so Body(0) is on a
        // PickBig trip as soon as this returns.
        SaveKeys keys{{{kWoodStorageLv, 1}, {kAxeLv, 3}, {kBackpackLv, 1}}};
        Boot(keys.SmallUsedUp("wood"));
    }
    static PickBigWork& Big(PlayerControl& w) {
        return *static_cast<PickBigWork*>(w.Work(WorkCdt::PickBig));
    }
    static PickSmallWork& Small(PlayerControl& w) {
        return *static_cast<PickSmallWork*>(w.Work(WorkCdt::PickSmall));
    }
    // Only nodes 0 and 1 of the wood field are left, standing where the test puts them.
    static void TwoLogs(platform::Vec3 first, platform::Vec3 second) {
        // Order matters: the whole field is taken first, then nodes 0 and 1 are released, so a
        // search can find no others.
        TakeAllSmall(CollectCdt::wood);
        auto& logs = Field(CollectCdt::wood).SmallItemControls;
        logs[0]->HaveTask = false;
        logs[1]->HaveTask = false;
        logs[0]->gameObject()->SetPosition(first);
        logs[1]->gameObject()->SetPosition(second);
    }
};

TEST_F(GatherTest, ATreeGivesALoadEveryFiveHits) {
    BootTreeTrip();
    PlayerControl& w = Body(0);
    PickBigWork& work = Big(w);
    ASSERT_EQ(w.playerWork, &work);
    ASSERT_EQ(work.TaskNum, 3);
    BigItemControl& tree = *work.NowBigItem;
    // Twelve hit points outlast one load: five hits leave 12 - 5 = 7, and the hit counter is back
    // at 0 for the next load.
    tree.SetHp(12);
    ASSERT_TRUE(RunUntil([&] { return w.GetBagNum(PickCdt::Wood) > 0; }, 60 * 30));
    EXPECT_EQ(w.GetBagNum(PickCdt::Wood), 3);
    EXPECT_EQ(tree.Hp(), 7);
    EXPECT_EQ(work.AtrackTimes, 0);
    EXPECT_EQ(work.TaskNum, 0);
    // The 3 wood now in the bag still hold their claim on the storage, so 7 - 3 = 4 units of room
    // are left.
    EXPECT_EQ(Stock(PickCdt::Wood).UseNum, 7 - 3);
}

TEST_F(GatherTest, HitsMadeBeforeAnAbandonedTripStillCount) {
    BootTreeTrip();
    PlayerControl& w = Body(0);
    PickBigWork& work = Big(w);
    BigItemControl& tree = *work.NowBigItem;
    const int hp = tree.Hp();
    // Three hits are already counted, so two more complete the five and the tree loses just 2.
    work.AtrackTimes = 3;
    ASSERT_TRUE(RunUntil([&] { return w.GetBagNum(PickCdt::Wood) > 0; }, 60 * 30));
    EXPECT_EQ(tree.Hp(), hp - 2);
}

TEST_F(GatherTest, ATreeThatDiesMidLoadSendsTheWorkerToTheNextTree) {
    BootTreeTrip();
    PlayerControl& w = Body(0);
    PickBigWork& work = Big(w);
    BigItemControl& first = *work.NowBigItem;
    // Two hit points cannot cover the five hits of a load, so this tree is used up before anything
    // reaches the bag and the work has to find another by itself.
    first.SetHp(2);
    ASSERT_TRUE(RunUntil([&] { return w.GetBagNum(PickCdt::Wood) > 0; }, 60 * 40));
    EXPECT_TRUE(first.IsExhaust());
    EXPECT_NE(work.NowBigItem.get(), &first);
    EXPECT_EQ(w.GetBagNum(PickCdt::Wood), 3);
}

TEST_F(GatherTest, EveryHitOfAFruitTreeIsALoad) {
    Boot({{{"BUILDLV1051", 1}}});
    PlayerControl& w = Body(0);
    PickBigWork& work = Big(w);
    ASSERT_EQ(w.playerWork, &work);
    ASSERT_EQ(work.pickCdt, PickCdt::Food);
    ASSERT_EQ(work.TaskNum, 1);
    BigItemControl& tree = *work.NowBigItem;
    const int fruits = tree.Hp();
    ASSERT_TRUE(RunUntil([&] { return w.GetBagNum(PickCdt::Food) > 0; }, 60 * 30));
    EXPECT_EQ(w.GetBagNum(PickCdt::Food), 1);
    EXPECT_EQ(tree.Hp(), fruits - 1);
    EXPECT_EQ(w.LastTrigger, "Idle");
    EXPECT_EQ(w.playerWorkCdt, PlayerWorkCdt::None);  // ended after the one hit
    // Food is still wanted and the bag has room: another fruit before the delivery.
    RunFrames(1);
    // The planner picks the same kind of trip again with a fresh TaskNum of 1, rather than sending
    // the worker off to deliver a single fruit.
    EXPECT_EQ(w.workCdt, WorkCdt::PickBig);
    EXPECT_EQ(work.TaskNum, 1);
}

TEST_F(GatherTest, OfTwoLogsEquallyFarTheFieldsEarlierOneIsTaken) {
    Boot();
    PlayerControl& w = Body(0);
    // The walk begun at boot is stopped before the warp, so the worker stays at the point the
    // distances below are measured from.
    w.agent->Stop();
    w.agent->Warp({0, 0, -3});
    // From x = 0 the first two rows put both logs 0.5 away, on swapped sides, and index 0 wins
    // each time. In the third, 1.0 against 0.5 makes the nearer log 1 win.
    const struct {
        platform::Vec3 first, second;
        int chosen;
    } cases[] = {{{0.5f, 0, -3}, {-0.5f, 0, -3}, 0},
                 {{-0.5f, 0, -3}, {0.5f, 0, -3}, 0},
                 {{1.0f, 0, -3}, {-0.5f, 0, -3}, 1}};
    auto& logs = Field(CollectCdt::wood).SmallItemControls;
    for (const auto& c : cases) {
        // Also clears the HaveTask mark left by the previous row's choice; without that the chosen
        // log would be missing from the next search.
        TwoLogs(c.first, c.second);
        ASSERT_TRUE(Small(w).JudgeToMove(PickCdt::Wood));
        EXPECT_EQ(Small(w).NowSmallItem.get(), logs[static_cast<size_t>(c.chosen)].get())
            << c.first.x << " / " << c.second.x;
    }
}

TEST_F(GatherTest, ALogOffScreenIsNeverChosenHoweverNear) {
    Boot();
    PlayerControl& w = Body(0);
    w.agent->Stop();
    w.agent->Warp({0, 0, -30});
    // Log 0 lies 0.1 from the worker but out of view; log 1 is about 27 away and visible, so
    // distance alone would choose wrongly.
    TwoLogs({0, 0, -30.1f}, {0.5f, 0, -3});
    auto& logs = Field(CollectCdt::wood).SmallItemControls;
    ASSERT_TRUE(Small(w).JudgeToMove(PickCdt::Wood));
    EXPECT_EQ(Small(w).NowSmallItem.get(), logs[1].get());
    // With the visible log promised, only the unseen one is free, and the search fails instead of
    // falling back to it.
    logs[1]->HaveTask = true;
    EXPECT_FALSE(Small(w).JudgeToMove(PickCdt::Wood));
}

TEST_F(GatherTest, APromisedLogStaysPromisedEvenWhenTheTripIsAbandoned) {
    Boot({{{kWoodStorageLv, 1}}});
    PlayerControl& w = Body(0);
    auto& logs = Field(CollectCdt::wood).SmallItemControls;
    TwoLogs({0.5f, 0, -3}, {-0.5f, 0, -3});
    ASSERT_TRUE(Small(w).JudgeToMove(PickCdt::Wood));
    SmallItemControl* promised = Small(w).NowSmallItem.get();
    EXPECT_TRUE(promised->HaveTask);
    w.playerWorkCdt = PlayerWorkCdt::Work;
    Small(w).ReBackMat();
    PlayerControl& other = Body(1);
    // The default save has a crew of one, so the second body is switched on by hand before it can
    // search.
    other.playerShowCdt = PlayerShowCdt::Enable;
    other.SetView();
    ASSERT_TRUE(Small(other).JudgeToMove(PickCdt::Wood));
    EXPECT_NE(Small(other).NowSmallItem.get(), promised);
    // The call above promised the last free log, so even the worker holding that promise finds
    // nothing on asking again.
    EXPECT_FALSE(Small(other).JudgeToMove(PickCdt::Wood));
    EXPECT_TRUE(logs[0]->HaveTask && logs[1]->HaveTask);
}

TEST_F(GatherTest, AWorkerNotFacingTheTreeFromNearbyWalksBackToARingPlace) {
    BootTreeTrip();
    PlayerControl& w = Body(0);
    PickBigWork& work = Big(w);
    // Waits until the worker holds a ring place and has stopped there, so the warps below start
    // from a settled position.
    ASSERT_TRUE(RunUntil([&] { return w.occupyControl && !work.IsWalking(); }, 60 * 20));
    BigItemControl& tree = *work.NowBigItem;
    const platform::Vec3 centre = tree.gameObject()->position();
    const struct {
        float offset;
        bool walks;
    } cases[] = {{0.5f, false}, {1.0f, true}, {1.5f, true}};
    // At 0.5 from the tree's centre the worker starts its turn on the spot; at 1.0 and 1.5 it has
    // to walk. Resetting processCdt lets each MovePrepare start afresh.
    for (const auto& c : cases) {
        w.agent->Warp(centre + platform::Vec3{c.offset, 0, 0});
        work.MovePrepare(WorkThings::None, w.Work(WorkCdt::SubmitStorage));
        EXPECT_EQ(work.IsWalking(), c.walks) << c.offset;
        if (!c.walks) {
            EXPECT_TRUE(work.InTimedStep()) << c.offset;  // straight to the turn
        }
        work.processCdt = ProcessCdt::None;
    }
}

}  // namespace
