// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>

#include "economy/CulMgr.h"
#include "economy/CurrencyMgr.h"
#include "workers/PickSmallWork.h"
#include "workers/SiteDeliveryWork.h"
#include "workers/WorkersTestSupport.h"

namespace {

class WorkerRulesTest : public CrewTest {
  protected:
    void SetUp() override {
        CrewTest::SetUp();
        Boot({{{kWoodStorageLv, 1}, {"PLAYERNUM", 2}}});
    }
    // The names of the rules broken now.
    static std::vector<std::string> Broken() {
        std::vector<std::string> names;
        for (const std::string& line : Invariants::Evaluate())
            names.push_back(line.substr(0, line.find(':')));
        return names;
    }
};

TEST_F(WorkerRulesTest, EveryRuleIsRegisteredAndARunningCrewBreaksNone) {
    const auto names = Invariants::Names();
    for (const char* rule : {"workers-busy", "workers-walk-bound", "workers-walk-length",
                             "workers-small-node-once", "workers-bag-capacity",
                             "workers-stock-claims", "workers-no-metal", "workers-smelting-ore"})
        EXPECT_NE(std::find(names.begin(), names.end(), rule), names.end()) << rule;
    EXPECT_TRUE(Broken().empty());
}

TEST_F(WorkerRulesTest, EachRuleCatchesItsFault) {
    const struct {
        const char* rule;
        std::function<void()> fault;
    } cases[] = {
        {"workers-busy",
         [] {
             // Busy on paper, but its work neither walks nor waits for anything.
             PlayerControl& w = Body(0);
             w.playerWork->StopMove();
             w.playerWorkCdt = PlayerWorkCdt::Work;
         }},
        {"workers-walk-bound",
         [] {
             // A walk that never gets anywhere: the agent is held still.
             Body(0).agent->enabled = false;
             RunFrames(60 * 20);
         }},
        {"workers-walk-length",
         [] {
             // The walker wanders off the other way for a second before it heads for its place.
             PlayerControl& w = Body(0);
             const platform::Vec3 place = w.playerWork->EndPos;
             const platform::Vec3 at = w.gameObject()->position();
             w.agent->SetDestination(at + (at - place) * (1.5f / platform::Length(at - place)));
             RunFrames(60);
             w.agent->SetDestination(place);
             ASSERT_TRUE(RunUntil([&] { return !w.playerWork->IsWalking(); }, 60 * 20));
         }},
        {"workers-small-node-once",
         [] {
             auto& second = *static_cast<PickSmallWork*>(Body(1).Work(WorkCdt::PickSmall));
             second.NowSmallItem =
                 static_cast<PickSmallWork*>(Body(0).Work(WorkCdt::PickSmall))->NowSmallItem;
         }},
        {"workers-bag-capacity", [] { Body(0).nowBagNum[ToInt(PickCdt::Stone)] = 2; }},
        {"workers-stock-claims",
         [] {
             // Room handed out twice: the stock forgets a claim it had taken.
             CurrencyMgr::Instance().GetMatNum(PickCdt::Wood)->UseNum += 1;
         }},
        {"workers-no-metal", [] { Body(0).nowBagNum[ToInt(PickCdt::Metal)] = 1; }},
        {"workers-smelting-ore",
         [] {
             // The ring shown over a worker that smelts nothing.
             Body(0).transProgress->SetActive(true);
         }},
        {"workers-smelting-ore",
         [] {
             // The bag emptied under a worker still smelting its ore.
             PlayerControl& w = Body(0);
             w.Work(WorkCdt::PickSmall)->StopMove();
             w.AddToBag(PickCdt::Ore, 1);
             auto& delivery = *static_cast<SiteDeliveryWork*>(w.Work(WorkCdt::SubimtRocket));
             ASSERT_TRUE(delivery.JudgeToMove(PickCdt::Ore));
             delivery.MovePrepare();
             ASSERT_TRUE(RunUntil([&] { return delivery.IsSmelting(); }, 60 * 30));
             ASSERT_TRUE(Broken().empty());
             w.ClearBag();
         }},
    };
    for (const auto& c : cases) {
        ResetProcessState();
        Boot({{{kWoodStorageLv, 1}, {"PLAYERNUM", 2}}});
        ASSERT_EQ(Body(0).workCdt, WorkCdt::PickSmall) << c.rule;
        ASSERT_EQ(Body(1).workCdt, WorkCdt::PickSmall) << c.rule;
        ASSERT_TRUE(Broken().empty()) << c.rule;
        c.fault();
        const auto broken = Broken();
        EXPECT_NE(std::find(broken.begin(), broken.end(), c.rule), broken.end()) << c.rule;
    }
}

// An abandoned small-node trip claimed one unit and gives back a whole load (three logs with
// this axe): the stock's room then stands above its capacity by what was given back, which the
// room rule allows; room nobody gave back is still caught.
TEST_F(WorkerRulesTest, AnAbandonedTripsWholeLoadLeavesTheRoomRuleQuiet) {
    ResetProcessState();
    Boot({{{kWoodStorageLv, 1}, {kAxeLv, 3}, {"PLAYERNUM", 2}}});
    ASSERT_EQ(CulMgr::Instance().GetOnceNum(PickCdt::Wood), 3);
    PlayerControl& w = Body(0);
    ASSERT_EQ(w.workCdt, WorkCdt::PickSmall);
    MatNum& wood = *CurrencyMgr::Instance().GetMatNum(PickCdt::Wood);
    ASSERT_EQ(wood.Num(), 0);
    const int before = wood.UseNum;
    w.Work(WorkCdt::PickSmall)->ReBackMat();
    EXPECT_EQ(wood.UseNum, before + 3);
    EXPECT_GT(wood.UseNum, wood.NumMax) << "the case the rule must allow for";
    EXPECT_TRUE(Broken().empty());
    wood.UseNum = wood.NumMax + 3;  // more than the two units given back beyond the claim
    const auto broken = Broken();
    EXPECT_NE(std::find(broken.begin(), broken.end(), "room"), broken.end());
}

TEST_F(WorkerRulesTest, ANewCapacityDropsClaimsWithoutBreakingTheRule) {
    // The wood storage levels up while both workers carry or fetch wood.
    ASSERT_TRUE(RunUntil([] { return Body(0).GetBagNum(PickCdt::Wood) > 0; }, 60 * 20));
    CurrencyMgr::Instance().GetMatNum(PickCdt::Wood)->SetMaxNum(14);
    EXPECT_TRUE(Broken().empty());
    EXPECT_TRUE(RunChecked(60 * 30).empty());
}

// A delivery under the capacity its claim was made under gives back nothing beyond the claim:
// the rule's allowance stays at 0 and so stays as tight as it can be.
TEST_F(WorkerRulesTest, APlainDeliveryCountsNothingAsExcess) {
    const MatNum& wood = Stock(PickCdt::Wood);
    ASSERT_EQ(wood.Num(), 0);
    std::vector<std::string> broken;
    for (int frames = 0; wood.Num() < 3 && frames < 60 * 60 && broken.empty(); ++frames)
        broken = RunChecked(1);
    EXPECT_TRUE(broken.empty()) << broken.front();
    ASSERT_GE(wood.Num(), 3);
    EXPECT_EQ(Roster().claims.Excess(PickCdt::Wood), 0);
    EXPECT_EQ(Roster().claims.GivenBack(PickCdt::Wood), 0);
}

}  // namespace
