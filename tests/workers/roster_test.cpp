// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "game/LevelMgr.h"
#include "workers/WorkersTestSupport.h"
#include "world/BackgroundMgr.h"
#include "world/CameraMgr.h"

namespace {

using platform::Vec3;

// Checks how the roster turns two saved counts, PLAYERNUM and NEWFRIENDNUM, into bodies in the
// world, and how recruiting, flying away and lending a worker change them. Bodies are filled by
// index: crew first, then waiting friends, and the rest parked and hidden; the lent worker is kept
// apart from these eleven. Most tests boot on chosen counts, act through the roster or a tap, then
// compare the bodies, the live counts and the store, which have to agree. Tests that boot again
// for another case or simulate a restart reset the process state first where old state would
// interfere.
class RosterTest : public CrewTest {
  protected:
    // Compares within 1e-5, as positions are floats that may carry rounding; bh in the message
    // tells which body is misplaced.
    static void ExpectAt(const PlayerControl& w, Vec3 p) {
        const Vec3 at = w.gameObject()->position();
        EXPECT_NEAR(at.x, p.x, 1e-5f) << w.bh;
        EXPECT_NEAR(at.y, p.y, 1e-5f) << w.bh;
        EXPECT_NEAR(at.z, p.z, 1e-5f) << w.bh;
    }
    // Taps the screen where the body's collider is, and runs the frame that handles it.
    static void TapOn(const PlayerControl& w) {
        // The collider's centre is local to the body, so it goes through the world matrix before
        // the camera projects it to the screen.
        const platform::Camera& camera = *CameraMgr::Instance().camera;
        const Vec3 centre = w.gameObject()->WorldMatrix().TransformPoint(w.Box->center);
        const Vec3 screen = camera.WorldToScreenPoint(centre);
        platform::Input::PressAt({screen.x, screen.y});
        RunFrames(1);
    }
    // The process ends and starts again on what was saved.
    static void Restart() {
        // The entries are copied out before the reset, since Store() belongs to the process state
        // being torn down. The copy then becomes the new process's store.
        auto kept = std::make_unique<platform::MemoryStore>();
        for (const auto& e : Store().All()) kept->Write(e.key, e.value);
        ResetProcessState();
        GameApp::Boot(GameOptions{}, std::move(kept));
        RunFrames(1);
    }
};

TEST_F(RosterTest, AFreshSaveHasOneWorkerWalkingToTheFire) {
    Boot();
    EXPECT_EQ(Roster().PlayerNum(), 1);
    EXPECT_EQ(Roster().NewFriendNum(), 0);
    EXPECT_EQ(Store().GetInt("PLAYERNUM", -1), 1);
    EXPECT_EQ(Store().GetInt("NEWFRIENDNUM", -1), 0);
    ASSERT_EQ(Roster().playerControls.size(), 11u);
    const PlayerControl& first = Body(0);
    EXPECT_EQ(first.playerShowCdt, PlayerShowCdt::Enable);
    ExpectAt(first, {1.37f, 0, -2.61f});
    EXPECT_EQ(first.playerWorkCdt, PlayerWorkCdt::Wait);
    EXPECT_EQ(first.workCdt, WorkCdt::GoFire);
    EXPECT_TRUE(first.playerWork->IsWalking());
    // Unused bodies park on two spots by parity: even indexes use PlayerDisablePos[0], odd ones
    // PlayerDisablePos[1].
    for (int i = 1; i < 11; ++i) {
        EXPECT_EQ(Body(i).playerShowCdt, PlayerShowCdt::None) << i;
        EXPECT_FALSE(Body(i).gameObject()->activeSelf()) << i;
        ExpectAt(Body(i), Roster().PlayerDisablePos[static_cast<size_t>(i % 2)]);
    }
    EXPECT_EQ(Advert().bh, 50);
    EXPECT_FALSE(Advert().gameObject()->activeSelf());
    ExpectAt(Advert(), {3.5f, 0, -6});
    // transPlayer runs parallel to playerControls, so one index has to mean the same body in both.
    for (size_t i = 0; i < 11; ++i)
        EXPECT_EQ(Roster().transPlayer[i].get(), Roster().playerControls[i]->gameObject());
}

TEST_F(RosterTest, ASavedCrewStandsInARowAndTheRestParkAlternately) {
    Boot({{{"PLAYERNUM", 3}}});
    // Each crew member stands 0.2 further along z, so the third is at -2.61 + 0.4 = -2.21.
    for (int i = 0; i < 3; ++i)
        ExpectAt(Body(i), {1.37f, 0, -2.61f + 0.2f * static_cast<float>(i)});
    ExpectAt(Body(3), {-3.5f, 0, -6});
    ExpectAt(Body(4), {3.5f, 0, -6});
}

TEST_F(RosterTest, PendingFriendsWaitDimmedAtTheFireAndATapRecruitsOne) {
    Boot({{{"PLAYERNUM", 2}, {"NEWFRIENDNUM", 2}}});
    // Two crew take bodies 0 and 1, which leaves 2 and 3 for the friends.
    for (int i : {2, 3}) {
        EXPECT_EQ(Body(i).playerShowCdt, PlayerShowCdt::Disable) << i;
        EXPECT_EQ(Body(i).workCdt, WorkCdt::GoFire) << i;
        EXPECT_EQ(Body(i).playerWorkCdt, PlayerWorkCdt::Wait) << i;
    }
    // The friend has to be standing still first, so that the wake-up call below meets a body that
    // really is waiting.
    ASSERT_TRUE(RunUntil([] { return !Body(3).playerWork->IsWalking(); }, 60 * 20));
    // Waking the waiting crew leaves the dimmed friends where they are.
    Roster().JudegToReGo();
    EXPECT_EQ(Body(3).playerWorkCdt, PlayerWorkCdt::Wait);

    // The later of the two friends is tapped on purpose: recruiting goes by the body hit, not by
    // the lowest waiting index, so body 2 stays dimmed.
    TapOn(Body(3));
    EXPECT_EQ(Body(3).playerShowCdt, PlayerShowCdt::Enable);
    EXPECT_TRUE(Body(3).IsSmile);
    EXPECT_FALSE(Body(3).Box->enabled);
    EXPECT_EQ(Roster().PlayerNum(), 3);
    EXPECT_EQ(Roster().NewFriendNum(), 1);
    EXPECT_EQ(Store().GetInt("PLAYERNUM", -1), 3);
    EXPECT_EQ(Store().GetInt("NEWFRIENDNUM", -1), 1);
    EXPECT_EQ(Body(2).playerShowCdt, PlayerShowCdt::Disable);

    // The next start places the crew from the counts alone.
    Restart();
    // The save holds 3 crew and 1 friend but not who was tapped, so body 2 is now crew and body 3,
    // recruited before the restart, waits again.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Body(i).playerShowCdt, PlayerShowCdt::Enable) << i;
    EXPECT_EQ(Body(3).playerShowCdt, PlayerShowCdt::Disable);
}

TEST_F(RosterTest, ANewFriendArrivesDimmedAndJoinsWhenTapped) {
    Boot();
    Roster().AddNewFriend();
    PlayerControl& friendBody = Body(1);
    EXPECT_EQ(Roster().NewFriendNum(), 1);
    EXPECT_EQ(friendBody.playerShowCdt, PlayerShowCdt::Disable);
    EXPECT_TRUE(friendBody.gameObject()->activeSelf());
    EXPECT_TRUE(friendBody.Box->enabled);
    ASSERT_TRUE(RunUntil([&] { return friendBody.workCdt == WorkCdt::GoFire; }, 10));
    RunFrames(30);
    // The tap is aimed at wherever the body is by now, so the friend need not have reached the
    // fire to be recruited.
    TapOn(friendBody);
    EXPECT_EQ(friendBody.playerShowCdt, PlayerShowCdt::Enable);
    EXPECT_EQ(Roster().PlayerNum(), 2);
    EXPECT_EQ(Roster().NewFriendNum(), 0);
    // Recruited, it is planned as crew in the next frame.
    EXPECT_EQ(friendBody.playerWorkCdt, PlayerWorkCdt::None);
    // The tap only changes the body's status and clears its work; the planner gives it something
    // to do one frame later.
    RunFrames(1);
    EXPECT_NE(friendBody.playerWorkCdt, PlayerWorkCdt::None);
}

TEST_F(RosterTest, AFriendBeyondTheLastBodyIsRefusedWithAWarning) {
    // Ten crew and one friend use all eleven bodies, so the next friend has nowhere to go and
    // neither count may move.
    Boot({{{"PLAYERNUM", 10}, {"NEWFRIENDNUM", 1}}});
    EXPECT_EQ(Body(10).playerShowCdt, PlayerShowCdt::Disable);
    Roster().AddNewFriend();
    EXPECT_EQ(Roster().NewFriendNum(), 1);
    EXPECT_EQ(Store().GetInt("NEWFRIENDNUM", -1), 1);
    EXPECT_EQ(Lines(platform::LogLevel::Warning).size(), 1u);
}

TEST_F(RosterTest, ASaveWithMoreFriendsThanBodiesKeepsThoseThatFit) {
    Boot({{{"PLAYERNUM", 10}, {"NEWFRIENDNUM", 3}}});
    EXPECT_EQ(Body(10).playerShowCdt, PlayerShowCdt::Disable);
    // Eleven bodies less ten crew leave one place, so 3 is cut to 1 and the corrected count is
    // written back to the store.
    EXPECT_EQ(Roster().NewFriendNum(), 1);
    EXPECT_EQ(Store().GetInt("NEWFRIENDNUM", -1), 1);
    EXPECT_EQ(Lines(platform::LogLevel::Error),
              std::vector<std::string>{"NEWFRIENDNUM holds friends waiting 3, read as 1"});
    EXPECT_TRUE(RunChecked(30).empty());
}

// The crew count within 0 (a game over) and the bodies; the friends within what is left.
TEST_F(RosterTest, ACrewCountOutsideTheBodiesIsReadAsTheNearestOne) {
    // The crew is clamped first, to 0..11, then the friends to 0..(11 - crew). So 11 + 1 loses its
    // friend, while 5 + 6 fits exactly and is kept without an error. The last column is the number
    // of error lines expected.
    const struct {
        int32_t players, friends;
        int readPlayers, readFriends;
        size_t lines;
    } cases[] = {{-3, 0, 0, 0, 1}, {1000000000, 0, 11, 0, 1}, {0, 0, 0, 0, 0},
                 {4, -2, 4, 0, 1}, {11, 1, 11, 0, 1},         {5, 6, 5, 6, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.players) + " + " + std::to_string(c.friends));
        // Cleared for each row, or the errors of earlier rows would be counted again.
        platform::Log::ClearHistory();
        Boot({{{"PLAYERNUM", c.players}, {"NEWFRIENDNUM", c.friends}}});
        EXPECT_EQ(Roster().PlayerNum(), c.readPlayers);
        EXPECT_EQ(Roster().NewFriendNum(), c.readFriends);
        EXPECT_EQ(Store().GetInt("PLAYERNUM", -1), c.readPlayers);
        EXPECT_EQ(Store().GetInt("NEWFRIENDNUM", -1), c.readFriends);
        std::vector<std::string> named;
        // Just the lines naming one of the two keys count, so other errors logged during the boot
        // do not disturb the total.
        for (const std::string& line : Lines(platform::LogLevel::Error))
            if (line.find("PLAYERNUM") != std::string::npos ||
                line.find("NEWFRIENDNUM") != std::string::npos)
                named.push_back(line);
        EXPECT_EQ(named.size(), c.lines) << (named.empty() ? "" : named.back());
    }
}

TEST_F(RosterTest, FlyingAwayTakesAtMostTheCrew) {
    // The number that flew is the smaller of crew and request: asking for 3 from a crew of 2 takes
    // 2.
    const struct {
        int crew, friends, fly, flew;
    } cases[] = {{2, 0, 3, 2}, {4, 0, 1, 1}, {3, 1, 2, 2}, {2, 0, 0, 0}};
    for (const auto& c : cases) {
        ResetProcessState();
        Boot({{{"PLAYERNUM", c.crew}, {"NEWFRIENDNUM", c.friends}}});
        EXPECT_EQ(Roster().FlyFriend(c.fly), c.flew) << c.crew << " fly " << c.fly;
        const int left = c.crew - c.flew;
        EXPECT_EQ(Roster().PlayerNum(), left);
        EXPECT_EQ(Store().GetInt("PLAYERNUM", -1), left);
        EXPECT_EQ(Roster().NewFriendNum(), c.friends);
        // Everything from index `left` on is hidden, waiting friends included. In the row {3, 1,
        // 2, 2} one crew member stays, and body 3 is hidden although the friend count is still 1.
        for (int i = 0; i < 11; ++i) {
            const PlayerControl& w = Body(i);
            if (i < left) {
                EXPECT_EQ(w.playerShowCdt, PlayerShowCdt::Enable) << i;
            } else {
                EXPECT_EQ(w.playerShowCdt, PlayerShowCdt::None) << i;
                EXPECT_EQ(w.playerWorkCdt, PlayerWorkCdt::None) << i;
                EXPECT_FALSE(w.gameObject()->activeSelf()) << i;
            }
        }
    }
}

TEST_F(RosterTest, WithEveryoneEscapedNoWorkIsHandedOutAfterTheNextStart) {
    Boot({{{"PLAYERNUM", 2}}});
    ASSERT_EQ(Roster().FlyFriend(3), 2);
    // The saved 0 has to survive the restart as a real count; only a save without the key starts
    // with one worker.
    Restart();
    EXPECT_EQ(Roster().PlayerNum(), 0);
    RunFrames(10);
    for (PlayerControl* w : Roster().AllBodies()) {
        EXPECT_EQ(w->playerWorkCdt, PlayerWorkCdt::None) << w->bh;
        EXPECT_FALSE(w->gameObject()->activeSelf()) << w->bh;
    }
}

TEST_F(RosterTest, ALevelStartedAgainReplacesTheBodies) {
    Boot({{{"PLAYERNUM", 2}}});
    LevelMgr::Instance().GoToWorld(1);
    RunFrames(1);
    // Eleven roster bodies and the lent one make 12; more would mean that the first level's bodies
    // were still attached.
    EXPECT_EQ(Roster().F->childCount(), 12u);
    EXPECT_EQ(Roster().playerControls.size(), 11u);
    EXPECT_EQ(Body(1).playerShowCdt, PlayerShowCdt::Enable);
}

TEST_F(RosterTest, WithNoCrewLeftTapsAreNotHandled) {
    Boot({{{"PLAYERNUM", 0}, {"NEWFRIENDNUM", 1}}});
    // With no crew in front of it, the waiting friend takes body 0.
    PlayerControl& waiting = Body(0);
    ASSERT_EQ(waiting.playerShowCdt, PlayerShowCdt::Disable);
    EXPECT_EQ(waiting.playerWorkCdt, PlayerWorkCdt::None);  // not even sent to the fire
    TapOn(waiting);
    EXPECT_EQ(waiting.playerShowCdt, PlayerShowCdt::Disable);
    EXPECT_EQ(Roster().PlayerNum(), 0);
    EXPECT_EQ(Roster().NewFriendNum(), 1);
}

TEST_F(RosterTest, TheLentWorkerIdlingLeavesAtOnceWhenItsTimeIsUp) {
    Boot();
    Roster().ADFriend(true);
    EXPECT_TRUE(Advert().gameObject()->activeSelf());
    RunFrames(1);
    EXPECT_EQ(Advert().playerWorkCdt, PlayerWorkCdt::Wait);  // nothing is wanted: the fire
    // No frame runs after this call, so the checks below prove that a waiting worker is removed
    // inside the call, with no MustGoEnd left set.
    Roster().ADFriend(false);
    EXPECT_FALSE(Advert().gameObject()->activeSelf());
    EXPECT_EQ(Advert().playerShowCdt, PlayerShowCdt::None);
    EXPECT_EQ(Advert().playerWorkCdt, PlayerWorkCdt::None);
    EXPECT_FALSE(Advert().MustGoEnd);
    ExpectAt(Advert(), {3.5f, 0, -6});
}

TEST_F(RosterTest, TheLentWorkerFinishesItsTripBeforeLeaving) {
    Boot({{{kWoodStorageLv, 1}}});
    Roster().ADFriend(true);
    PlayerControl& ad = Advert();
    ASSERT_TRUE(RunUntil([&] { return ad.workCdt == WorkCdt::PickSmall; }, 10));
    // In the middle of a trip the same call just sets MustGoEnd; the body keeps walking and is
    // removed once its trip is over.
    Roster().ADFriend(false);
    EXPECT_TRUE(ad.playerWork->IsWalking());
    EXPECT_TRUE(ad.gameObject()->activeSelf());
    EXPECT_TRUE(ad.MustGoEnd);
    int frames = 0;
    std::vector<std::string> broken;
    // Steps one frame at a time so that a broken rule stops the loop at once; the frame limit ends
    // it if the worker never leaves.
    while (ad.gameObject()->activeSelf() && frames < 60 * 30 && broken.empty()) {
        broken = RunChecked(1);
        ++frames;
    }
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(broken.empty()) << broken.front();
    ASSERT_FALSE(ad.gameObject()->activeSelf());
    EXPECT_EQ(ad.NowNagPickCdt(), PickCdt::None);
    // Every work is wiped, not just the current one, so nothing from this visit can steer the
    // worker when it is lent again.
    for (const auto& work : ad.works) {
        EXPECT_EQ(work->pickCdt, PickCdt::None);
        EXPECT_EQ(work->NextWork, nullptr);
    }
    ExpectAt(ad, {3.5f, 0, -6});
    EXPECT_FALSE(ad.occupyControl);
    // The log it carried off was given back as storage room: only the crew's claims remain.
    EXPECT_TRUE(Invariants::Evaluate().empty());
}

TEST_F(RosterTest, LeavingGivesBackWhatTheBagHolds) {
    Boot({{{kWoodStorageLv, 1}}});
    PlayerControl& ad = Advert();
    // The worker is put on stage by hand instead of through ADFriend, so it has no trip and the
    // bag is all it has to give back.
    ad.playerShowCdt = PlayerShowCdt::Enable;
    ad.SetView();
    ad.AddToBag(PickCdt::Wood, 2);
    ad.MustGoEnd = true;
    // Read after the bag is filled, so the difference of 2 comes from LeaveLevel alone.
    const int room = Stock(PickCdt::Wood).UseNum;
    Roster().LeaveLevel(ad, WorkThings::None);
    EXPECT_EQ(Stock(PickCdt::Wood).UseNum, room + 2);
    EXPECT_EQ(ad.GetBagNum(PickCdt::Wood), 0);
    EXPECT_FALSE(ad.gameObject()->activeSelf());
}

TEST_F(RosterTest, ABodyThatLeftComesBackWithNoLoadShown) {
    Boot({{{kWoodStorageLv, 1}}});
    PlayerControl& ad = Advert();
    ad.playerShowCdt = PlayerShowCdt::Enable;
    ad.SetView();
    ad.AddToBag(PickCdt::Wood, 2);
    // Without this check the loop at the end could pass simply because there were no stacks to
    // look at.
    ASSERT_FALSE(ad.BagF.empty());
    ad.MustGoEnd = true;
    Roster().LeaveLevel(ad, WorkThings::None);
    // Showing the body again must not bring back the stacks of the load it gave up on leaving.
    ad.playerShowCdt = PlayerShowCdt::Enable;
    ad.SetView();
    for (const auto& stack : ad.BagF) EXPECT_FALSE(stack->activeSelf());
}

}  // namespace
