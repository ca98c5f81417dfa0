// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "economy/CulMgr.h"
#include "workers/PickStorageWork.h"
#include "workers/WorkersTestSupport.h"

namespace {

// Exercises the storage from both sides: emptying a bag into the stock and fetching units back out
// for a craft. Each test starts the work by hand, first JudgeToMove with the material, then the
// Work state, then MovePrepare, and runs frames until the bag has changed. Stock, saved value and
// free room are compared with readings taken beforehand.
class StorageWorkTest : public CrewTest {};

TEST_F(StorageWorkTest, ADeliveryEmptiesTheBagIntoTheStockAndUsesUpTheLogs) {
    Boot({{{kBackpackLv, 1}}});
    PlayerControl& w = Body(0);
    // Nothing is wanted yet, so the worker rests; give it four logs it set out for.
    auto& logs = Field(CollectCdt::wood).SmallItemControls;
    // Cleared first, so the two logs added below are the only ones the delivery can use up.
    w.smallItemControls.clear();
    w.smallItemControls.emplace_back(logs[20].get());
    // Two nodes stand against four units: the bag sets what the stock gains, the list which logs
    // are used.
    w.smallItemControls.emplace_back(logs[21].get());
    w.ClearBag();
    w.AddToBag(PickCdt::Wood, 4);
    const int stock = Stock(PickCdt::Wood).Num();
    PlayerWork& submit = *w.Work(WorkCdt::SubmitStorage);
    ASSERT_TRUE(submit.JudgeToMove(PickCdt::Wood));
    w.playerWorkCdt = PlayerWorkCdt::Work;
    submit.MovePrepare();
    ASSERT_TRUE(RunUntil([&] { return w.GetBagNum(PickCdt::Wood) == 0; }, 60 * 30));
    EXPECT_EQ(Stock(PickCdt::Wood).Num(), stock + 4);
    // The default of -1 cannot be a real stock, so a missing key fails the check.
    EXPECT_EQ(Store().GetInt("NUM0", -1), stock + 4);
    for (const auto& stack : w.BagF) EXPECT_FALSE(stack->activeSelf());
    EXPECT_TRUE(w.smallItemControls.empty());
    EXPECT_TRUE(logs[20]->IsUse());
    // The first log is checked in memory, this one in the store, to show that the use is also
    // saved.
    EXPECT_EQ(Store().GetInt(logs[21]->ISUSE, 0), 1);
}

TEST_F(StorageWorkTest, OfTwoWorkersSentForTheLastStoneOnlyTheFirstGetsIt) {
    Boot({{{"PLAYERNUM", 2}, {"NUM1", 1}}});
    PlayerControl& a = Body(0);
    PlayerControl& b = Body(1);
    // Fetched for a craft, so nobody brings the stone back to the storage afterwards.
    Roster().workThings = WorkThings::Craft;
    // Both are sent in the same frame. The second also passes JudgeToMove, as setting out takes
    // nothing from the stock yet; the single stone goes when one arrives.
    for (PlayerControl* w : {&a, &b}) {
        PlayerWork& pick = *w->Work(WorkCdt::PickStorage);
        ASSERT_TRUE(pick.JudgeToMove(PickCdt::Stone)) << w->bh;
        w->playerWorkCdt = PlayerWorkCdt::Work;
        pick.MovePrepare(WorkThings::Craft, w->Work(WorkCdt::SubmitCraft));
    }
    ASSERT_TRUE(RunUntil(
        [&] {
            // Either None or Wait will do, since the worker that found nothing need not end like
            // the other.
            return a.playerWorkCdt != PlayerWorkCdt::Work && b.playerWorkCdt != PlayerWorkCdt::Work;
        },
        60 * 30));
    EXPECT_EQ(Stock(PickCdt::Stone).Num(), 0);
    // A sum of 1 rules out a stone made twice as well as one lost.
    EXPECT_EQ(a.GetBagNum(PickCdt::Stone) + b.GetBagNum(PickCdt::Stone), 1);
    // With the stock empty the storage is no source any more.
    EXPECT_FALSE(a.Work(WorkCdt::PickStorage)->JudgeToMove(PickCdt::Stone));
}

TEST_F(StorageWorkTest, TakingFromAStorageFreesItsRoom) {
    Boot({{{"NUM1", 3}}});
    PlayerControl& w = Body(0);
    const int room = Stock(PickCdt::Stone).UseNum;
    PlayerWork& pick = *w.Work(WorkCdt::PickStorage);
    ASSERT_TRUE(pick.JudgeToMove(PickCdt::Stone));
    w.playerWorkCdt = PlayerWorkCdt::Work;
    // This form also names the mode and the work to follow, here the craft delivery.
    pick.MovePrepare(WorkThings::Craft, w.Work(WorkCdt::SubmitCraft));
    ASSERT_TRUE(RunUntil([&] { return w.GetBagNum(PickCdt::Stone) == 1; }, 60 * 30));
    EXPECT_EQ(Stock(PickCdt::Stone).Num(), 2);
    // Stock falls from 3 to 2, and the unit taken opens one place.
    EXPECT_EQ(Stock(PickCdt::Stone).UseNum, room + 1);
    EXPECT_EQ(w.LastTrigger, "Idle");
}

}  // namespace
