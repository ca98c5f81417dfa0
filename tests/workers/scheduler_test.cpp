// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "foundation/core/Send.h"
#include "workers/PickBigWork.h"
#include "workers/PickSmallWork.h"
#include "workers/WorkersTestSupport.h"
#include "world/BigItemControl.h"

namespace {

// Exercises how the roster picks the next work for each worker, from storage mode through waiting
// at the fire to a switch to crafting. A test seeds saved values, boots the game, then reads the
// decision from the worker (playerWorkCdt, workCdt and the current playerWork) and from the stock.
// The value shared between workers is UseNum, the room not yet reserved: planning a trip lowers it
// at once, so the next worker plans against what is left. Some tests stop at the decision, others
// run frames until the goods have arrived.
class SchedulerTest : public CrewTest {
  protected:
    // Unreserved room per stored material: wood, stone, food, ore.
    static void SetRoom(int wood, int stone, int food, int ore) {
        // The loop casts the index to PickCdt, so this order has to follow the values of that
        // enum.
        const int room[] = {wood, stone, food, ore};
        for (int k = 0; k < 4; ++k)
            CurrencyMgr::Instance().GetMatNum(static_cast<PickCdt>(k))->UseNum = room[k];
    }
    static int WoodHitPoints() {
        int hp = 0;
        // Summed over all trees, so a hit on any one of them changes the total.
        for (const auto& node : Field(CollectCdt::wood).BigItemControls) hp += node->Hp();
        return hp;
    }
};

// One worker is planned again for every row and no frame runs in between, so the checks see the
// bare decision and not its progress.
TEST_F(SchedulerTest, StorageModeDecidesFromTheBagAndTheWantedMaterial) {
    Boot({{{kWoodStorageLv, 1}}});
    const struct {
        const char* name;
        int woodRoom, foodRoom;
        PickCdt bagMaterial;
        int bagUnits;
        PlayerWorkCdt sched;
        WorkCdt work;
        PickCdt material;
    } cases[] = {
        {"full bag delivers first", 0, 3, PickCdt::Wood, 2, PlayerWorkCdt::Work,
         WorkCdt::SubmitStorage, PickCdt::Wood},
        {"nothing wanted, empty bag", 0, 0, PickCdt::None, 0, PlayerWorkCdt::Wait, WorkCdt::GoFire,
         PickCdt::None},
        {"nothing wanted, bag delivered", 0, 0, PickCdt::Stone, 1, PlayerWorkCdt::Work,
         WorkCdt::SubmitStorage, PickCdt::Stone},
        {"food wanted, wood delivered first", 5, 3, PickCdt::Wood, 1, PlayerWorkCdt::Work,
         WorkCdt::SubmitStorage, PickCdt::Wood},
        {"wood wanted, bag of wood with room", 5, 0, PickCdt::Wood, 1, PlayerWorkCdt::Work,
         WorkCdt::PickSmall, PickCdt::Wood},
        {"wood wanted, empty bag", 5, 0, PickCdt::None, 0, PlayerWorkCdt::Work, WorkCdt::PickSmall,
         PickCdt::Wood},
    };
    PlayerControl& w = Body(0);
    for (const auto& c : cases) {
        // Stone and ore get no room, which leaves wood and food as the only materials a row can
        // want.
        SetRoom(c.woodRoom, 0, c.foodRoom, 0);
        // The bag still holds what the previous row put in, so it is emptied before the row's own
        // units go in.
        w.ClearBag();
        if (c.bagMaterial != PickCdt::None) w.AddToBag(c.bagMaterial, c.bagUnits);
        // The previous row left the worker at Work or Wait; each row has to start from a free one.
        w.playerWorkCdt = PlayerWorkCdt::None;
        Roster().GoInitThing(w);
        EXPECT_EQ(w.playerWorkCdt, c.sched) << c.name;
        EXPECT_EQ(w.workCdt, c.work) << c.name;
        EXPECT_EQ(w.playerWork->pickCdt, c.material) << c.name;
    }
}

TEST_F(SchedulerTest, FoodIsWantedFirstAndEachReservationCountsForTheNextWorker) {
    // Wood holds 7 at storage level 1, so a saved NUM0 of 2 leaves room for 5. NUM2 at 17 leaves
    // room for 3 food.
    SaveKeys keys{
        {{kWoodStorageLv, 1}, {"BUILDLV1051", 1}, {"NUM0", 2}, {"NUM2", 17}, {"PLAYERNUM", 4}}};
    Boot(keys);
    // Food room 3 and wood room 5: three fruit-tree trips of one fruit, then wood.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Body(i).workCdt, WorkCdt::PickBig) << i;
        EXPECT_EQ(Body(i).playerWork->pickCdt, PickCdt::Food) << i;
        EXPECT_EQ(Body(i).playerWork->TaskNum, 1) << i;
    }
    EXPECT_EQ(Body(3).workCdt, WorkCdt::PickSmall);
    EXPECT_EQ(Body(3).playerWork->pickCdt, PickCdt::Wood);
    // Three fruit trips of one unit take the food room from 3 to 0, which is why the fourth worker
    // turns to wood and lowers that room from 5 to 4.
    EXPECT_EQ(Stock(PickCdt::Food).UseNum, 0);
    EXPECT_EQ(Stock(PickCdt::Wood).UseNum, 4);
    // The roster keeps one value for the whole crew; after four plans it matches the last one, the
    // small wood trip.
    EXPECT_EQ(Roster().getMatCdt, GetMatCdt::Small);
}

TEST_F(SchedulerTest, ABigNodeTripReservesTheLeastOfRoomLoadAndNeed) {
    // Five of the 7 wood places are filled, leaving room for 2.
    SaveKeys keys{{{kWoodStorageLv, 1}, {"NUM0", 5}, {kAxeLv, 3}, {kBackpackLv, 1}}};
    // With the small wood used up, trees are the only source left for the plan.
    Boot(keys.SmallUsedUp("wood"));
    PlayerControl& w = Body(0);
    ASSERT_EQ(w.workCdt, WorkCdt::PickBig);
    EXPECT_EQ(w.GetHaveBagNum(PickCdt::Wood), 4);
    // The bag could take 4 but the storage only 2, so the trip is planned for 2 and the unreserved
    // room falls to 0.
    EXPECT_EQ(w.playerWork->TaskNum, 2);
    EXPECT_EQ(Stock(PickCdt::Wood).UseNum, 0);
    EXPECT_EQ(Roster().getMatCdt, GetMatCdt::Big);
    // The delivery is linked when the trip is planned, before anything has been gathered.
    EXPECT_EQ(w.playerWork->NextWork, w.Work(WorkCdt::SubmitStorage));
}

TEST_F(SchedulerTest, WithoutAnAxeTheTreesAreLeftAloneAndTheWorkerWaitsAtTheFire) {
    SaveKeys keys{{{kWoodStorageLv, 1}}};
    Boot(keys.SmallUsedUp("wood"));
    PlayerControl& w = Body(0);
    EXPECT_EQ(w.playerWorkCdt, PlayerWorkCdt::Wait);
    EXPECT_EQ(w.workCdt, WorkCdt::GoFire);
    EXPECT_EQ(Roster().getMatCdt, GetMatCdt::None);
    // No trip was planned, so nothing is reserved and the full room of 7 stays open.
    EXPECT_EQ(Stock(PickCdt::Wood).UseNum, 7);
    // Taken before the 600 frames, so that an unchanged total shows that no tree was struck
    // meanwhile.
    const int hp = WoodHitPoints();
    EXPECT_TRUE(RunChecked(600).empty());
    EXPECT_EQ(w.playerWorkCdt, PlayerWorkCdt::Wait);
    EXPECT_EQ(WoodHitPoints(), hp);
}

TEST_F(SchedulerTest, AWaitingWorkerStaysUntilAnEventWakesIt) {
    SaveKeys keys{{{kWoodStorageLv, 1}}};
    Boot(keys.SmallUsedUp("wood"));
    PlayerControl& w = Body(0);
    ASSERT_EQ(w.playerWorkCdt, PlayerWorkCdt::Wait);
    SmallItemControl& log = *Field(CollectCdt::wood).SmallItemControls[0];
    // The flag is written directly, so SetView has to follow to bring the log's display in line
    // with it.
    log.m_IsUse = false;
    log.SetView();
    ASSERT_TRUE(log.gameObject()->activeSelf()) << "the log must be on screen for this test";
    // A log that can be gathered again is not enough: the worker does not look for work by itself
    // while it waits.
    RunFrames(120);
    EXPECT_EQ(w.playerWorkCdt, PlayerWorkCdt::Wait);
    // This call is the wake-up; the planning itself happens in the next frame.
    Roster().JudegToReGo();
    RunFrames(1);
    EXPECT_EQ(w.workCdt, WorkCdt::PickSmall);
    // The claim on the log, set when the trip is planned.
    EXPECT_TRUE(log.HaveTask);
}

TEST_F(SchedulerTest, TheCrewFillsTheWoodStorageAndThenRestsAtTheFire) {
    Boot({{{kWoodStorageLv, 1}, {"PLAYERNUM", 3}}});
    int frames = 0;
    std::vector<std::string> broken;
    // Stepping one frame at a time stops the run at the first broken rule. The limit of 7200
    // frames keeps a stuck crew from hanging the test.
    while (Stock(PickCdt::Wood).Num() < 7 && frames < 60 * 120 && broken.empty()) {
        broken = RunChecked(1);
        ++frames;
    }
    // The message is only evaluated when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(broken.empty()) << broken.front();
    EXPECT_EQ(Stock(PickCdt::Wood).Num(), 7);
    auto allResting = [] {
        for (int i = 0; i < 3; ++i)
            if (Body(i).playerWorkCdt != PlayerWorkCdt::Wait) return false;
        return true;
    };
    EXPECT_TRUE(RunUntil(allResting, 60 * 30));
    // Checked again once everyone rests, since a late delivery would push the stock past its 7
    // places.
    EXPECT_EQ(Stock(PickCdt::Wood).Num(), 7);
    EXPECT_EQ(Stock(PickCdt::Wood).UseNum, 0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Body(i).NowNagPickCdt(), PickCdt::None) << i;
    // The logs the crew brought are used for good.
    int used = 0;
    for (const auto& node : Field(CollectCdt::wood).SmallItemControls) used += node->IsUse();
    // One log per stored unit: 7 in stock, 7 used.
    EXPECT_EQ(used, 7);
}

// Writes down the announcements of the rocket button.
class RocketButtonRecorder {
  public:
    std::vector<bool> shown;
    void Listen() {
        Send::RegisterMsg(SendType::ShowbtnRocket,
                          BroadcastCallBack::Bind<&RocketButtonRecorder::On>(this));
    }
    // The cast throws unless the first argument holds exactly a bool.
    void On(const MsgArgs& args) { shown.push_back(std::any_cast<bool>(args.at(0))); }
};

TEST_F(SchedulerTest, ANewWorkKindLetsTheGatheringUnderWayEndWithItsDelivery) {
    Boot({{{kWoodStorageLv, 1}}});
    RocketButtonRecorder button;
    button.Listen();
    PlayerControl& w = Body(0);
    // Kept for comparison, as w.playerWork will move on to another work.
    PlayerWork* pick = w.Work(WorkCdt::PickSmall);
    ASSERT_EQ(w.playerWork, pick);
    // Listeners run inside SendMsg: mode, CanNext and button are all checked without running a
    // frame.
    Send::SendMsg(SendType::AddWork, MsgArgs{WorkThings::Craft});
    EXPECT_EQ(Roster().workThings, WorkThings::Craft);
    // With CanNext set, the end of the gathering leads into its delivery instead of freeing the
    // worker.
    EXPECT_TRUE(pick->CanNext);
    EXPECT_EQ(button.shown, std::vector<bool>{true});

    ASSERT_TRUE(RunUntil([&] { return w.playerWork != pick; }, 60 * 20));
    EXPECT_EQ(w.workCdt, WorkCdt::SubmitStorage);
    EXPECT_EQ(w.playerWorkCdt, PlayerWorkCdt::Work);
    ASSERT_TRUE(RunUntil([] { return Stock(PickCdt::Wood).Num() == 1; }, 60 * 20));
    // Then it is planned for the craft; with nothing left to bring it waits at the site.
    RunFrames(1);
    EXPECT_EQ(w.playerWorkCdt, PlayerWorkCdt::Wait);
    EXPECT_EQ(w.workCdt, WorkCdt::GoCraft);

    // Workers end up at None, not at Wait, and the button is announced a second time, now with
    // false.
    Roster().AllPlayerToWait();
    EXPECT_EQ(Roster().workThings, WorkThings::None);
    EXPECT_EQ(w.playerWorkCdt, PlayerWorkCdt::None);
    EXPECT_EQ(button.shown, (std::vector<bool>{true, false}));
}

TEST_F(SchedulerTest, AnAnnouncementWithoutAWorkKindChangesNothing) {
    Boot();
    // Counted beforehand because booting may log errors of its own.
    const size_t errors = Lines(platform::LogLevel::Error).size();
    // A plain int is not a WorkThings, and the next message carries nothing at all. Each is
    // refused with one error line, hence the 2 below.
    Send::SendMsg(SendType::AddWork, MsgArgs{1});
    Send::SendMsg(SendType::AddWork);
    EXPECT_EQ(Roster().workThings, WorkThings::None);
    EXPECT_EQ(Lines(platform::LogLevel::Error).size(), errors + 2);
}

}  // namespace
