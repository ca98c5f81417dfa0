// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "economy/CulMgr.h"
#include "platform/nav/NavAgent.h"
#include "workers/PickBigWork.h"
#include "workers/WorkersTestSupport.h"
#include "world/BackgroundMgr.h"
#include "world/OccupyControl.h"

namespace {

// Exercises the life of a single work: setting out, the arrival test, the end, the link to the
// next work and giving up. Most tests set the fields of a PlayerWork by hand and call one step
// directly, so its effect shows without the scheduler; the walks to the fire run frames instead. A
// work that ends or is abandoned must leave the worker free or already in its next work, and an
// abandoned claim has to return to the stock's UseNum.
class WorkLifeTest : public CrewTest {};

TEST_F(WorkLifeTest, APlaceAtMostTwoTenthsAwayCountsAsReached) {
    Boot();
    PlayerControl& w = Body(0);
    PlayerWork& fire = *w.Work(WorkCdt::GoFire);
    const struct {
        platform::Vec3 place;
        bool arrived;
    } cases[] = {{{0.2f, 0, 0}, true},
                 {{0, 0, -0.2f}, true},
                 {{0.19f, 0, 0}, true},
                 {{0.21f, 0, 0}, false},
                 {{0.15f, 0, 0.15f}, false}};
    for (const auto& c : cases) {
        // Stopped before the warp, so that the walk begun at boot cannot carry the worker away
        // from the origin.
        w.agent->Stop();
        w.agent->Warp({0, 0, 0});
        // Set anew per row: an arrival in the row before has put the work back to None, where the
        // test does nothing.
        fire.processCdt = ProcessCdt::IsMove;
        fire.EndPos = c.place;
        fire.ArriveTest();
        EXPECT_EQ(fire.processCdt == ProcessCdt::None, c.arrived) << c.place.x << " " << c.place.z;
    }
}

TEST_F(WorkLifeTest, AWorkThatIsNotWalkingIgnoresTheArrivalTest) {
    Boot();
    PlayerControl& w = Body(0);
    PlayerWork& submit = *w.Work(WorkCdt::SubmitStorage);
    // The target is where the worker stands, so distance cannot hold the arrival back, only the
    // state of the work can.
    submit.EndPos = w.gameObject()->position();
    submit.ArriveTest();
    EXPECT_EQ(submit.processCdt, ProcessCdt::None);
    EXPECT_FALSE(submit.InTimedStep());  // its arrival step never ran
}

TEST_F(WorkLifeTest, AFreshWorkerWalksToTheFireAndRestsThereFacingIt) {
    Boot();
    PlayerControl& w = Body(0);
    PlayerWork& fire = *w.Work(WorkCdt::GoFire);
    ASSERT_TRUE(fire.IsWalking());
    EXPECT_EQ(w.LastTrigger, "Run");
    ASSERT_TRUE(RunUntil([&] { return !fire.IsWalking(); }, 600));
    EXPECT_EQ(w.LastTrigger, "Idle");
    EXPECT_TRUE(w.agent->isStopped());
    const platform::Vec3 firePos = BackgroundMgr::Instance().fire->position();
    // The walk may end up to the arrival distance short of a place on the ring, so both lengths
    // are added; the last term allows for rounding.
    EXPECT_LE(platform::Distance(w.gameObject()->position(), firePos),
              BackgroundMgr::kFireRingRadius + PlayerWork::kArriveDistance + 1e-4f);
    EXPECT_EQ(w.occupyControl.get(), BackgroundMgr::Instance().fire->GetComponent<OccupyControl>());
    EXPECT_TRUE(Invariants::Evaluate().empty());
}

TEST_F(WorkLifeTest, AWorkerAlreadyAtTheFireSkipsTheWalk) {
    Boot();
    PlayerControl& w = Body(0);
    PlayerWork& fire = *w.Work(WorkCdt::GoFire);
    // Both the walk and the turn have to be over, otherwise the timed step seen below could be
    // left from the first visit.
    ASSERT_TRUE(RunUntil([&] { return !fire.IsWalking() && !fire.InTimedStep(); }, 600));
    // Puts another trigger in place, so the "Idle" checked below can only come from the new
    // MovePrepare.
    w.SetTrigger("Run");
    fire.MovePrepare();
    EXPECT_FALSE(fire.IsWalking());
    EXPECT_TRUE(fire.InTimedStep());   // the turn toward the fire
    EXPECT_EQ(w.LastTrigger, "Idle");  // at once, not after the turn
}

TEST_F(WorkLifeTest, AnAbandonedOneUnitTripGivesBackAWholeLoad) {
    Boot({{{kWoodStorageLv, 1}}});
    CulMgr::Instance().OnceCutDown = 3;  // the Axe at level 3
    PlayerControl& w = Body(0);
    const struct {
        WorkCdt work;
        int taskNum;
        int givenBack;
    } cases[] = {
        {WorkCdt::PickSmall, 0, 3}, {WorkCdt::PickTreasure, 0, 3}, {WorkCdt::PickBig, 2, 2}};
    for (const auto& c : cases) {
        PlayerWork& work = *w.Work(c.work);
        work.pickCdt = PickCdt::Wood;
        work.workThings = WorkThings::None;
        work.TaskNum = c.taskNum;
        // Without a next work the abandoned trip can only end with a free worker.
        work.NextWork = nullptr;
        w.playerWorkCdt = PlayerWorkCdt::Work;
        // Read again in each row, because the rows before have already raised it.
        const int room = Stock(PickCdt::Wood).UseNum;
        work.ReBackMat();
        EXPECT_EQ(Stock(PickCdt::Wood).UseNum, room + c.givenBack) << EnumName(c.work);
        EXPECT_EQ(w.playerWorkCdt, PlayerWorkCdt::None) << EnumName(c.work);
    }
}

TEST_F(WorkLifeTest, AnAnnouncedChainGoesStraightOnToTheDelivery) {
    Boot({{{kWoodStorageLv, 1}}});
    PlayerControl& w = Body(0);
    PlayerWork& pick = *w.Work(WorkCdt::PickSmall);
    PlayerWork& submit = *w.Work(WorkCdt::SubmitStorage);
    w.playerWorkCdt = PlayerWorkCdt::Work;
    pick.pickCdt = PickCdt::Wood;
    pick.NextWork = &submit;
    // ToNext has to come before WorkEnd: it raises CanNext, and WorkEnd uses it up when it starts
    // the delivery.
    pick.ToNext();
    pick.WorkEnd();
    EXPECT_EQ(w.playerWorkCdt, PlayerWorkCdt::Work);  // never free in between
    EXPECT_EQ(w.playerWork, &submit);
    EXPECT_EQ(w.workCdt, WorkCdt::SubmitStorage);
    // The material is handed from the ended work to the next.
    EXPECT_EQ(submit.pickCdt, PickCdt::Wood);
    EXPECT_TRUE(submit.IsWalking());
    EXPECT_FALSE(pick.CanNext);
    EXPECT_EQ(pick.NextWork, &submit);  // still named after the end

    // Without the announcement the same end frees the worker.
    w.playerWorkCdt = PlayerWorkCdt::Work;
    // NextWork is still set here, so the link alone does not start a delivery; CanNext decides.
    pick.WorkEnd();
    EXPECT_EQ(w.playerWorkCdt, PlayerWorkCdt::None);
    EXPECT_EQ(w.weaponCtd, WeaponCtd::None);
}

TEST_F(WorkLifeTest, AWalkForAHiddenWorkerGivesItsClaimBack) {
    Boot({{{kWoodStorageLv, 1}}});
    PlayerControl& w = Body(1);  // not in the crew: hidden
    PlayerWork& big = *w.Work(WorkCdt::PickBig);
    big.pickCdt = PickCdt::Wood;
    // Only the claim is written, the room is not lowered, so giving it back shows as 2 above the
    // reading below.
    big.TaskNum = 2;
    w.playerWorkCdt = PlayerWorkCdt::Work;
    const int room = Stock(PickCdt::Wood).UseNum;
    big.MoveToTarget({1, 0, 1}, {1, 0, 2});
    EXPECT_FALSE(big.IsWalking());
    EXPECT_EQ(Stock(PickCdt::Wood).UseNum, room + 2);
    // The refused walk also frees the worker, so it is not left at Work with nothing to do.
    EXPECT_EQ(w.playerWorkCdt, PlayerWorkCdt::None);
}

}  // namespace

namespace {

class FullRingTest : public CrewTest {};

// Rings have a place per crew body; the advert worker coming to the same target finds them
// all held.
TEST_F(FullRingTest, AWorkerFindingEveryPlaceHeldStandsAtTheNearestRatherThanTheZeroPoint) {
    Boot();
    PlayerControl& w = Body(0);
    auto* ring = BackgroundMgr::Instance().fire->GetComponent<OccupyControl>();
    ASSERT_NE(ring, nullptr);
    ASSERT_FALSE(ring->OccupyPos.empty());
    // The worker took a place when it set out at boot. It is released and forgotten first, or the
    // worker could simply go back to it.
    ring->RemoveOcc(w.gameObject());
    w.occupyControl = nullptr;
    // Any holder that is not null and not the worker makes a place taken; the fire object serves
    // for that.
    for (auto& holder : ring->OccupyTrans) holder = BackgroundMgr::Instance().fire.get();
    const size_t errors = Lines(platform::LogLevel::Error).size();

    PlayerWork& fire = *w.Work(WorkCdt::GoFire);
    fire.MovePrepare();
    ASSERT_TRUE(fire.IsWalking());
    // A full ring is an expected case and not logged as an error.
    EXPECT_EQ(Lines(platform::LogLevel::Error).size(), errors);
    EXPECT_EQ(w.occupyControl.get(), nullptr);  // it holds nothing it could give up
    // Starts above any distance on the island; the list was checked not to be empty, so a real
    // distance replaces it. No frame has run since MovePrepare, so the worker still stands where
    // the choice was made.
    float nearest = 1e9f;
    for (const platform::Vec3& place : ring->OccupyPos)
        nearest = std::min(nearest, platform::Distance(place, w.gameObject()->position()));
    EXPECT_FLOAT_EQ(platform::Distance(fire.EndPos, w.gameObject()->position()), nearest);
    // Rules out a target left at the zero point, which the distance check alone might let through.
    EXPECT_GT(platform::Distance(fire.EndPos, platform::Vec3{}), 0.5f);
}

}  // namespace
