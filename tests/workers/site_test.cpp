// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/CulMgr.h"
#include "economy/functions/FunctionView.h"
#include "foundation/core/Send.h"
#include "platform/ui/Widgets.h"
#include "workers/GoRocketWork.h"
#include "workers/SiteDeliveryWork.h"
#include "workers/SubmitRocketWork.h"
#include "workers/WorkSites.h"
#include "workers/WorkersTestSupport.h"
#include "world/OccupyControl.h"
#include "world/RocketControl.h"

namespace {

// Exercises the works that serve a site: carrying goods to the rocket, smelting ore on the way,
// and waiting at the rocket or the crafting site. DeliverToRocket starts a delivery by hand in the
// scheduler's order, while the later tests switch the roster's mode by message and let it plan.
// Frames then run until the work's own queries (IsWalking, InTimedStep, IsSmelting) or the
// worker's state show the step of interest. Where a worker is heading is read from occupyControl,
// the ring in which it holds a place.
class SiteWorkTest : public CrewTest {
  protected:
    static SiteDeliveryWork& RocketDelivery(PlayerControl& w) {
        // The cast is unchecked, so the work registered under SubimtRocket has to be a
        // SiteDeliveryWork.
        return *static_cast<SiteDeliveryWork*>(w.Work(WorkCdt::SubimtRocket));
    }
    // Sends w with `units` of m in its bag to the rocket, as the scheduler would.
    static SiteDeliveryWork& DeliverToRocket(PlayerControl& w, PickCdt m, int units) {
        w.Work(WorkCdt::GoFire)->StopMove();  // the walk to the fire of the first frame
        w.AddToBag(m, units);
        // Set before the walk starts: a worker at None counts as free, and the tests wait for
        // exactly that state as the end of the delivery.
        w.playerWorkCdt = PlayerWorkCdt::Work;
        SiteDeliveryWork& delivery = RocketDelivery(w);
        // JudgeToMove comes first because it takes the material, while MovePrepare gets no
        // argument. EXPECT is used since ASSERT needs a function returning void.
        EXPECT_TRUE(delivery.JudgeToMove(m));
        delivery.MovePrepare();
        return delivery;
    }
    static OccupyControl* SmelterRing() { return WorkSites::SmelterSite().ring; }
    static OccupyControl* RocketRing() { return WorkSites::RocketSite().ring; }
    static bool Free(const PlayerControl& w) { return w.playerWorkCdt == PlayerWorkCdt::None; }
    static int HeldPlaces(const OccupyControl& ring) {
        int held = 0;
        // A place is held when its holder is not null, whoever the holder is.
        for (const auto& holder : ring.OccupyTrans) held += holder ? 1 : 0;
        return held;
    }
    static bool ProgressShown(const PlayerControl& w) {
        // The handle is tested first, so a worker without a progress ring counts as showing none.
        return w.transProgress && w.transProgress->activeSelf();
    }
};

TEST_F(SiteWorkTest, SmeltingTakesLessWithTheMetalSkillDownToOneSecond) {
    const struct {
        int metalSpeed;
        // The expected values drop by 0.15 s per skill point from 4 s: skill 10 gives 4 - 1.5 =
        // 2.5. Skill 20 reaches 1 s exactly, and 30, which would give -0.5, is held at 1.
        float seconds;
    } cases[] = {{0, 4.0f}, {5, 3.25f}, {10, 2.5f}, {20, 1.0f}, {30, 1.0f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(WorkSites::SmeltSeconds(c.metalSpeed), c.seconds) << c.metalSpeed;
}

TEST_F(SiteWorkTest, TheSitesAreTheSmelterAndTheRocketWithTheirRings) {
    Boot();
    const WorkSite smelter = WorkSites::SmelterSite();
    const WorkSite rocket = WorkSites::RocketSite();
    // Checked before the rings are compared, as a site that was not found has no ring worth
    // reading.
    ASSERT_TRUE(smelter.found);
    ASSERT_TRUE(rocket.found);
    EXPECT_NE(smelter.ring, nullptr);
    EXPECT_NE(rocket.ring, nullptr);
    // The other tests tell the two destinations apart by comparing ring pointers, which needs two
    // distinct rings.
    EXPECT_NE(smelter.ring, rocket.ring);
    EXPECT_EQ(WorkSites::Smelter()->functionCdt, FunctionCdt::Smelter);
}

TEST_F(SiteWorkTest, OnlyOreStillToSmeltPassesTheSmelter) {
    const struct {
        PickCdt material;
        bool smeltedAlready;
        bool viaSmelter;
    } cases[] = {{PickCdt::Wood, false, false},
                 {PickCdt::Stone, false, false},
                 {PickCdt::Food, false, false},
                 {PickCdt::Ore, false, true},
                 {PickCdt::Ore, true, false}};
    for (const auto& c : cases) {
        // A fresh game per row, so that no bag content, held place or FirstTimes value carries
        // over.
        Boot();
        PlayerControl& w = Body(0);
        w.AddToBag(c.material, 1);
        w.playerWorkCdt = PlayerWorkCdt::Work;
        SiteDeliveryWork& delivery = RocketDelivery(w);
        ASSERT_TRUE(delivery.JudgeToMove(c.material));
        EXPECT_TRUE(delivery.FirstTimes);
        // Has to stand between the two calls: JudgeToMove leaves FirstTimes true, and MovePrepare
        // picks the destination by it.
        if (c.smeltedAlready) delivery.FirstTimes = false;
        delivery.MovePrepare();
        EXPECT_TRUE(delivery.IsWalking()) << EnumName(c.material);
        // The place is claimed when the walk starts, so the destination can be checked without
        // walking there.
        EXPECT_EQ(w.occupyControl.get(), c.viaSmelter ? SmelterRing() : RocketRing())
            << EnumName(c.material) << " smelted " << c.smeltedAlready;
        EXPECT_EQ(w.playerWork, &delivery);
    }
}

TEST_F(SiteWorkTest, OreIsSmeltedUnderTheProgressRingThenCarriedToTheRocket) {
    Boot();
    PlayerControl& w = Body(0);
    SiteDeliveryWork& delivery = DeliverToRocket(w, PickCdt::Ore, 1);
    // Steps in the order they happen, each seen once.
    std::vector<std::string> steps;
    // Called every frame, it records a step only when it differs from the last one, so a walk of
    // many frames gives one entry.
    auto note = [&](const std::string& step) {
        if (steps.empty() || steps.back() != step) steps.push_back(step);
    };
    std::vector<std::string> percents;
    // Negative means not seen yet; the clock never gives such a value.
    float smeltStart = -1, smeltEnd = -1;
    ASSERT_TRUE(RunUntil(
        [&] {
            // Smelting is asked before InTimedStep, so a frame in which both hold is noted as
            // "smelt" and not as "turn".
            if (delivery.IsWalking())
                note(w.occupyControl.get() == SmelterRing() ? "walk to smelter" : "walk to rocket");
            else if (delivery.IsSmelting())
                note("smelt");
            else if (delivery.InTimedStep())
                note("turn");
            if (delivery.IsSmelting()) {
                if (smeltStart < 0) smeltStart = platform::Time::time();
                EXPECT_TRUE(ProgressShown(w));
                if (percents.empty() || percents.back() != w.txtProgress->text)
                    percents.push_back(w.txtProgress->text);
            } else if (smeltStart >= 0 && smeltEnd < 0) {
                // The first frame without smelting marks the end, so the measured span can be off
                // by a frame.
                smeltEnd = platform::Time::time();
            }
            return Free(w);
        },
        60 * 60));
    // The ore makes two walks with one turn at the end of each; smelting follows the first turn.
    EXPECT_EQ(steps, (std::vector<std::string>{"walk to smelter", "turn", "smelt", "walk to rocket",
                                               "turn"}));
    // Metal skill 0: four seconds, within a frame either side.
    EXPECT_NEAR(smeltEnd - smeltStart, 4.0f, 2.0f / 60.0f);
    ASSERT_FALSE(percents.empty());
    EXPECT_EQ(percents.front(), "0%");
    // stoi stops at the percent sign, so "25%" reads as 25. Repeated texts were dropped above,
    // which is why each value has to be strictly larger than the one before.
    for (size_t i = 1; i < percents.size(); ++i)
        EXPECT_LT(std::stoi(percents[i - 1]), std::stoi(percents[i])) << percents[i];
    EXPECT_FALSE(ProgressShown(w));
    // The hidden ring keeps its last text.
    EXPECT_EQ(w.txtProgress->text, "100%");
    // Cleared by the pass through the smelter; this is what sends the second walk to the rocket.
    EXPECT_FALSE(delivery.FirstTimes);
    EXPECT_EQ(w.GetBagNum(PickCdt::Ore), 0);
    // The finished worker still holds its place at the rocket.
    EXPECT_EQ(w.occupyControl.get(), RocketRing());
    EXPECT_EQ(Invariants::Evaluate(), std::vector<std::string>{});
}

TEST_F(SiteWorkTest, TheMetalSkillShortensTheWaitAtTheSmelter) {
    const struct {
        int metalSpeed;
        float seconds;
    } cases[] = {{10, 2.5f}, {20, 1.0f}};
    for (const auto& c : cases) {
        Boot();
        // Set after Boot and before the delivery, so the smelting starts with the new skill in
        // force.
        CulMgr::Instance().MetalSpeed = c.metalSpeed;
        PlayerControl& w = Body(0);
        SiteDeliveryWork& delivery = DeliverToRocket(w, PickCdt::Ore, 1);
        ASSERT_TRUE(RunUntil([&] { return delivery.IsSmelting(); }, 60 * 30));
        // The clock starts in the first smelting frame and not with the delivery, which leaves the
        // walk out of the measured time.
        const float start = platform::Time::time();
        ASSERT_TRUE(RunUntil([&] { return !delivery.IsSmelting(); }, 60 * 30));
        EXPECT_NEAR(platform::Time::time() - start, c.seconds, 2.0f / 60.0f) << c.metalSpeed;
    }
}

TEST_F(SiteWorkTest, AnOreDeliveryStartingAtTheSmelterStillWalksToAFreshPlace) {
    Boot();
    PlayerControl& w = Body(0);
    SiteDeliveryWork& delivery = DeliverToRocket(w, PickCdt::Ore, 1);
    ASSERT_TRUE(RunUntil([&] { return delivery.IsSmelting(); }, 60 * 30));
    ASSERT_EQ(w.occupyControl.get(), SmelterRing());
    // Compared after the restart: a place left behind at the old spot would make the count one
    // higher.
    const int held = HeldPlaces(*SmelterRing());

    // A second delivery of the same bag while the first smelts.
    ASSERT_TRUE(delivery.JudgeToMove(PickCdt::Ore));
    delivery.MovePrepare();
    EXPECT_TRUE(delivery.IsWalking());
    // The new walk ends the running smelt at once and hides its progress ring, before any frame
    // has run.
    EXPECT_FALSE(delivery.IsSmelting());
    EXPECT_FALSE(ProgressShown(w));
    EXPECT_EQ(w.occupyControl.get(), SmelterRing());
    EXPECT_EQ(HeldPlaces(*SmelterRing()), held);  // the old place was given up for the new
    // The restarted delivery has to get through smelter and rocket to the end, as the abandoned
    // smelt brought nothing in.
    ASSERT_TRUE(RunUntil([&] { return Free(w); }, 60 * 60));
    EXPECT_EQ(w.GetBagNum(PickCdt::Ore), 0);
}

TEST_F(SiteWorkTest, ADeliveryEmptiesTheBagAndUsesUpTheSmallNodesSetOutFor) {
    Boot();
    PlayerControl& w = Body(0);
    SmallItemControl& node = *Field(CollectCdt::wood).SmallItemControls.at(0);
    // Claimed and listed by hand, the way a gathering trip would leave the node.
    node.HaveTask = true;
    w.smallItemControls.emplace_back(&node);
    // Two units but one listed node: the bag is emptied whatever its count, and the list decides
    // which nodes are used up.
    SiteDeliveryWork& delivery = DeliverToRocket(w, PickCdt::Wood, 2);
    ASSERT_TRUE(RunUntil([&] { return Free(w); }, 60 * 30));
    // A free worker still points at the work it did last, so playerWork alone does not tell that
    // it is busy.
    EXPECT_EQ(w.playerWork, &delivery);
    EXPECT_EQ(w.GetBagNum(PickCdt::Wood), 0);
    EXPECT_TRUE(node.IsUse());
    EXPECT_TRUE(w.smallItemControls.empty());
    EXPECT_EQ(static_cast<SubmitRocketWork&>(delivery).rocketControl.get(), WorkSites::Rocket());
}

TEST_F(SiteWorkTest, RocketModeSendsTheCrewToWaitAtTheRocketAndLeavesTheAdvertWorkerFree) {
    Boot({{{"PLAYERNUM", 3}}});
    // The advert worker joins before the mode changes, so it is present when the crew is sent off
    // and could be picked by mistake.
    Roster().ADFriend(true);
    RunFrames(1);
    Send::SendMsg(SendType::AddWork, MsgArgs{WorkThings::Rocket});
    // The rocket names nothing it needs, so everyone goes to wait at it.
    RunFrames(1);
    for (int i = 0; i < 3; ++i) {
        PlayerControl& w = Body(i);
        EXPECT_EQ(w.playerWorkCdt, PlayerWorkCdt::Wait) << i;
        EXPECT_EQ(w.workCdt, WorkCdt::GoRocket) << i;
        EXPECT_EQ(w.occupyControl.get(), RocketRing()) << i;
    }
    // Only the three crew bodies are planned for the rocket; the advert worker keeps its free
    // state.
    EXPECT_EQ(Advert().playerWorkCdt, PlayerWorkCdt::None);
    // Arrival means neither walking nor turning, and all three have to be there in the same frame.
    ASSERT_TRUE(RunUntil(
        [&] {
            for (int i = 0; i < 3; ++i)
                if (Body(i).Work(WorkCdt::GoRocket)->IsWalking() ||
                    Body(i).Work(WorkCdt::GoRocket)->InTimedStep())
                    return false;
            return true;
        },
        60 * 30));
    for (int i = 0; i < 3; ++i) {
        PlayerControl& w = Body(i);
        EXPECT_EQ(w.playerWorkCdt, PlayerWorkCdt::Wait) << i;
        // With nothing left to bring, the first arrival starts the rocket's craft and every
        // enabled worker plays "Craft".
        EXPECT_EQ(w.LastTrigger, "Craft") << i;
        EXPECT_EQ(w.craftNow, CraftNow::None) << i;  // only the crafting site marks readiness
        EXPECT_EQ(static_cast<GoRocketWork*>(w.Work(WorkCdt::GoRocket))->rocketControl.get(),
                  WorkSites::Rocket());
    }
    // Three workers sharing one ring must leave every checked rule of the game intact.
    EXPECT_EQ(Invariants::Evaluate(), std::vector<std::string>{});
}

TEST_F(SiteWorkTest, RocketModeFirstDeliversWhatTheBagHolds) {
    Boot();
    PlayerControl& w = Body(0);
    w.AddToBag(PickCdt::Food, 1);
    Replan();
    Send::SendMsg(SendType::AddWork, MsgArgs{WorkThings::Rocket});
    RunFrames(1);
    // Food counts for nothing at the rocket, but the bag is emptied there all the same.
    EXPECT_EQ(w.workCdt, WorkCdt::SubimtRocket);
    EXPECT_EQ(w.playerWorkCdt, PlayerWorkCdt::Work);
    // Once the bag is empty the roster plans the worker again by itself, and it goes to wait at
    // the rocket.
    ASSERT_TRUE(RunUntil([&] { return w.workCdt == WorkCdt::GoRocket; }, 60 * 30));
    EXPECT_EQ(w.GetBagNum(PickCdt::Food), 0);
}

// The crafting queue names its site only while a craft is set up; without one the deliveries
// refuse the bag, so the worker waits at the fire with it rather than losing it.
TEST_F(SiteWorkTest, WithoutACraftingSiteTheBagIsKeptAndTheWorkerWaitsAtTheFire) {
    Boot();
    PlayerControl& w = Body(0);
    w.AddToBag(PickCdt::Wood, 1);
    Replan();
    Send::SendMsg(SendType::AddWork, MsgArgs{WorkThings::Craft});
    // Taken after the message and before the frame, so only errors from the planning count.
    const size_t errors = Lines(platform::LogLevel::Error).size();
    RunFrames(1);
    // The mode is Craft, yet the refused delivery falls back to the fire, unlike an empty-handed
    // worker, which is given GoCraft.
    EXPECT_EQ(w.workCdt, WorkCdt::GoFire);
    EXPECT_EQ(w.playerWorkCdt, PlayerWorkCdt::Wait);
    EXPECT_EQ(w.GetBagNum(PickCdt::Wood), 1);
    // Only an increase is required, as the number of refusals logged is not part of the rule.
    EXPECT_GT(Lines(platform::LogLevel::Error).size(), errors);
    EXPECT_EQ(Invariants::Evaluate(), std::vector<std::string>{});
}

TEST_F(SiteWorkTest, WithoutACraftingSiteAWorkerWaitsWhereItStands) {
    Boot();
    PlayerControl& w = Body(0);
    Replan();
    Send::SendMsg(SendType::AddWork, MsgArgs{WorkThings::Craft});
    RunFrames(1);
    EXPECT_EQ(w.workCdt, WorkCdt::GoCraft);
    EXPECT_EQ(w.playerWorkCdt, PlayerWorkCdt::Wait);
    // GoCraft is chosen but has no target, so the worker stays put, and its state is still Wait.
    EXPECT_FALSE(w.Work(WorkCdt::GoCraft)->IsWalking());
    EXPECT_EQ(w.craftNow, CraftNow::None);
    EXPECT_TRUE(Logged(platform::LogLevel::Error,
                       "GoCraft: no site to wait at; worker 0 waits where it stands"));
}

}  // namespace
