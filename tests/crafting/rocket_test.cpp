// SPDX-License-Identifier: MIT
// The escape rocket: offered, built from deliveries, crafted for two minutes, launched, flown,
// offered again or the game is over; and what a restart makes of every saved state.
#include <gtest/gtest.h>

#include <limits>

#include "crafting/CraftingTestSupport.h"
#include "economy/CulMgr.h"
#include "foundation/core/Invariants.h"
#include "platform/ui/Widgets.h"
#include "world/CameraMgr.h"

using platform::GameObject;

namespace {

// A quarter is a power of two, so the sums carry no rounding error. The tests below count the
// exact frame of the launch and of the landing, which a step like 0.1 could shift by one.
constexpr float kQuarter = 0.25f;  // adds up exactly: 480 frames are 120 s

class RocketTest : public CraftingTest {
  protected:
    // Gives the index of the visible model, or -2 when none or several are visible. Comparing with
    // one index therefore also proves that the other models are hidden. The tests expect 0 for
    // None, 1 for Lock and Building, 2 for End.
    static int ShownModel() {
        int shown = -1, count = 0;
        for (size_t i = 0; i < rocket().transRocket.size(); ++i)
            if (rocket().transRocket[i]->activeSelf()) {
                shown = static_cast<int>(i);
                ++count;
            }
        return count == 1 ? shown : -2;
    }
    static bool OfferShown() { return rocket().transTxt->activeSelf(); }
    static bool BuildingShown() { return rocket().TxtBuilding->activeSelf(); }
    static std::vector<std::string> Texts(std::vector<platform::Handle<platform::Text>>& labels) {
        std::vector<std::string> out;
        for (auto& l : labels) out.push_back(l ? l->text : "<none>");
        return out;
    }
    static std::vector<int> Saved(const char* prefix) {
        std::vector<int> out;
        // Slots 0, 1 and 2 are wood, stone and ore. The prefix ROCKETNUM reads what was delivered
        // and ROCKETNUMMAX what is needed; -1 marks a key that was never written, as opposed to a
        // saved 0.
        for (int i = 0; i < 3; ++i) out.push_back(Store().GetInt(prefix + std::to_string(i), -1));
        return out;
    }
    // Meets each need exactly. Delivering does not start the crafting by itself; that takes a call
    // to JudgeToCraft afterwards.
    static void DeliverEverything() {
        rocket().DecreaseMatNum(PickCdt::Wood, 75);
        rocket().DecreaseMatNum(PickCdt::Stone, 90);
        rocket().DecreaseMatNum(PickCdt::Ore, 60);
    }
    // Offered, built, everything delivered, crafting under way.
    void ReadyToCraft() {
        rocket().ShowThis();
        rocket().BuildThis();
        DeliverEverything();
        rocket().JudgeToCraft();
        // A failed ASSERT leaves only this helper. The calling test would go on, so the first
        // failure reported is the one to read.
        ASSERT_TRUE(rocket().StartCraft);
    }
    static float BodyHeight() { return rocket().transRock->localPosition.y; }
};

TEST_F(RocketTest, FreshSaveShowsTheWreckWithNoPanelsAndWritesItsKeys) {
    EXPECT_EQ(rocket().ToShow(), RocketCdt::None);
    EXPECT_EQ(ShownModel(), 0);
    EXPECT_FALSE(OfferShown());
    EXPECT_FALSE(BuildingShown());
    EXPECT_FALSE(CulMgr::Instance().IsBuildRocket);
    for (const char* key : {"TOSHOW", "ROCKETLV", "ROCKETNUM0", "ROCKETNUM1", "ROCKETNUM2",
                            "ROCKETNUMMAX0", "ROCKETNUMMAX1", "ROCKETNUMMAX2"}) {
        SCOPED_TRACE(key);
        // Asked separately from the value, so a key left unwritten is reported as missing and not
        // just as a wrong number.
        ASSERT_TRUE(Store().HasKey(key));
        EXPECT_EQ(Store().GetInt(key, -1), 0);
    }
    EXPECT_EQ(rocket().Show3.size(), 3u);
    EXPECT_EQ(rocket().ShowBuild3.size(), 3u);
    EXPECT_TRUE(rocket().img);
}

TEST_F(RocketTest, OfferShowsTheThreeNeedsAndEnablesTheBuildButton) {
    rocket().ShowThis();
    EXPECT_EQ(rocket().ToShow(), RocketCdt::Lock);
    EXPECT_EQ(Store().GetInt("TOSHOW", -1), ToInt(RocketCdt::Lock));
    EXPECT_EQ(ShownModel(), 1);
    EXPECT_TRUE(OfferShown());
    EXPECT_FALSE(BuildingShown());
    EXPECT_EQ(Texts(rocket().Show3), (std::vector<std::string>{"75", "90", "60"}));
    // Offering is not building: the flag is raised by BuildThis and stays up until the flight has
    // ended.
    EXPECT_FALSE(CulMgr::Instance().IsBuildRocket);
    EXPECT_EQ(diary.Count("Tip:Enable"), 1u);
}

TEST_F(RocketTest, APlatformLevelUpOffersTheRocket) {
    // Nothing here calls ShowThis. The level-up message alone has to bring the offer, and it
    // raises EscapeLevel, the number of members the next launch asks for.
    Send::SendMsg(SendType::BuildDataUp, MsgArgs{std::any(ToInt(FunctionCdt::Platform))});
    EXPECT_EQ(rocket().ToShow(), RocketCdt::Lock);
    EXPECT_EQ(CulMgr::Instance().EscapeLevel, 1);
}

TEST_F(RocketTest, ATapStartsABuildOnlyWhileTheRocketIsOffered) {
    struct Case {
        const char* name;
        std::function<void()> reach;
        RocketCdt state;
    };
    // The cases share one running game and their order matters: Building needs an offer first,
    // because BuildThis does nothing from None, and End is then set directly from Building.
    const Case cases[] = {
        {"None", [] {}, RocketCdt::None},
        {"Building", [] { rocket().ShowThis(), rocket().BuildThis(); }, RocketCdt::Building},
        {"End", [] { rocket().SetToShow(RocketCdt::End); }, RocketCdt::End},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.reach();
        // Leaves a count above zero. A build that wrongly started again would set it back to 0 and
        // be noticed.
        rocket().DecreaseMatNum(PickCdt::Wood, 7);
        const int delivered = rocket().RocketMatNums[0].rocketNum;
        // Reaching Building sends the crew once by itself, so the diary is emptied before the tap
        // under test.
        diary.entries.clear();
        rocket().BuildThis();
        EXPECT_EQ(rocket().ToShow(), c.state);
        EXPECT_EQ(rocket().RocketMatNums[0].rocketNum, delivered);
        EXPECT_EQ(diary.Count("AddWork:Rocket"), 0u);
    }
}

TEST_F(RocketTest, BuildingStartsFromNothingAndSendsTheCrew) {
    rocket().ShowThis();
    // The nine stones are counted while the rocket is merely offered. The build has to throw them
    // away, or the label would begin at 9/90.
    rocket().DecreaseMatNum(PickCdt::Stone, 9);  // a stray delivery before the build
    diary.entries.clear();
    rocket().BuildThis();
    EXPECT_EQ(rocket().ToShow(), RocketCdt::Building);
    EXPECT_EQ(Saved("ROCKETNUM"), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(Saved("ROCKETNUMMAX"), (std::vector<int>{75, 90, 60}));
    EXPECT_EQ(ShownModel(), 1);
    EXPECT_FALSE(OfferShown());
    EXPECT_TRUE(BuildingShown());
    EXPECT_EQ(Texts(rocket().ShowBuild3), (std::vector<std::string>{"0/75", "0/90", "0/60"}));
    EXPECT_TRUE(CulMgr::Instance().IsBuildRocket);
    // The whole diary is compared, which fixes the order too: the tip is switched off before the
    // crew gets its work.
    EXPECT_EQ(diary.entries, (std::vector<std::string>{"Tip:Disable", "AddWork:Rocket"}));
}

TEST_F(RocketTest, NeedsAreAskedForWoodFirstAndAFullBagMayPassTheNeed) {
    rocket().ShowThis();
    rocket().BuildThis();
    EXPECT_EQ(rocket().JudgeHaveMat(), PickCdt::Wood);
    EXPECT_EQ(rocket().JudgeMatNum(), 75);
    rocket().DecreaseMatNum(PickCdt::Wood, 70);
    EXPECT_EQ(rocket().JudgeMatNum(), 5);
    // With 70 of 75 there, 12 more make 82, because a full bag is counted whole. The open need
    // becomes 75 - 82 = -7, yet the label stops at 75/75, and a negative need counts as met.
    rocket().DecreaseMatNum(PickCdt::Wood, 12);
    EXPECT_EQ(rocket().RocketMatNums[0].rocketNum, 82);
    EXPECT_EQ(Store().GetInt("ROCKETNUM0", -1), 82);
    EXPECT_EQ(rocket().RocketMatNums[0].GetNeedNum(), -7);
    EXPECT_EQ(Texts(rocket().ShowBuild3)[0], "75/75");
    EXPECT_EQ(rocket().JudgeHaveMat(), PickCdt::Stone);
    EXPECT_EQ(rocket().JudgeMatNum(), 90);
    // Ore is completed out of turn on purpose. The order wood, stone, ore only decides which open
    // need is named first; it does not block other deliveries.
    rocket().DecreaseMatNum(PickCdt::Ore, 60);
    EXPECT_EQ(rocket().JudgeHaveMat(), PickCdt::Stone);  // ore met, stone still missing
    rocket().DecreaseMatNum(PickCdt::Stone, 90);
    EXPECT_EQ(rocket().JudgeHaveMat(), PickCdt::None);
    // None has the number 5 here, so code that works with the number cannot test for "nothing
    // needed" by comparing with 0.
    EXPECT_EQ(ToInt(rocket().JudgeHaveMat()), 5);
    EXPECT_EQ(rocket().JudgeMatNum(), 0);
}

TEST_F(RocketTest, KindsWithoutASlotChangeNothingButStillRedraw) {
    rocket().ShowThis();
    rocket().BuildThis();
    // A text the rocket would never write itself. Only a redraw can turn it back into 0/75, which
    // shows that the panel is refreshed even when no count changes.
    rocket().ShowBuild3[0]->text = "stale";
    for (PickCdt other : {PickCdt::Food, PickCdt::Metal, PickCdt::None}) {
        rocket().DecreaseMatNum(other, 4);
        EXPECT_EQ(Saved("ROCKETNUM"), (std::vector<int>{0, 0, 0}));
    }
    EXPECT_EQ(Texts(rocket().ShowBuild3)[0], "0/75");
}

TEST_F(RocketTest, CraftingStartsOnlyOnceEveryNeedIsMet) {
    rocket().ShowThis();
    rocket().BuildThis();
    rocket().DecreaseMatNum(PickCdt::Wood, 75);
    rocket().DecreaseMatNum(PickCdt::Stone, 90);
    // One ore short: 59 of 60, with wood and stone complete.
    rocket().DecreaseMatNum(PickCdt::Ore, 59);
    rocket().JudgeToCraft();
    EXPECT_FALSE(rocket().StartCraft);
    EXPECT_EQ(diary.Count("TriggerCraft"), 0u);

    rocket().DecreaseMatNum(PickCdt::Ore, 1);
    rocket().JudgeToCraft();
    EXPECT_TRUE(rocket().StartCraft);
    EXPECT_EQ(diary.Count("TriggerCraft"), 1u);
    // Starting swaps the panel's contents: the list of needs and the picture go, the crafting bar
    // comes, still empty.
    EXPECT_FALSE(rocket().transBuildingF->activeSelf());
    EXPECT_FALSE(rocket().transImg->activeSelf());
    EXPECT_TRUE(rocket().transCraft->activeSelf());
    EXPECT_FLOAT_EQ(rocket().img->fillAmount, 0.0f);

    // A later arrival does not start the two minutes again.
    RunFrames(8, kQuarter);
    // Eight quarter seconds have passed, and nowTime must stay at 2.0 instead of falling back to
    // 0.
    rocket().JudgeToCraft();
    EXPECT_FLOAT_EQ(rocket().nowTime, 2.0f);
}

TEST_F(RocketTest, TwoMinutesOfCraftingFillTheBarThenTheRocketLaunches) {
    ReadyToCraft();
    CulMgr::Instance().EscapeLevel = 3;
    crew().members = 5;
    // 240 frames of 0.25 s are 60 s, half of the 120 s.
    RunFrames(240, kQuarter);
    EXPECT_FLOAT_EQ(rocket().img->fillAmount, 0.5f);
    RunFrames(240, kQuarter);
    // After 480 frames the time is complete but the rocket has not launched. The frame that adds
    // the last quarter does not act on it; the next one does.
    EXPECT_FLOAT_EQ(rocket().nowTime, 120.0f);
    EXPECT_EQ(rocket().ToShow(), RocketCdt::Building);
    EXPECT_EQ(diary.Count("FlyFriend"), 0u);

    diary.entries.clear();
    RunFrames(1, kQuarter);  // the first frame that finds the two minutes complete
    EXPECT_FALSE(rocket().StartCraft);
    EXPECT_EQ(rocket().nowTime, 0.0f);
    // EscapeLevel, here 3, is what the rocket asks for, although five members are there.
    EXPECT_EQ(crew().flyAsked, std::vector<int>{3});
    ASSERT_EQ(crew().toasts.size(), 1u);
    EXPECT_EQ(crew().toasts[0], "Congratulations!\n 3 member escaped from space.");
    // The crew flies before the toast is shown, because the toast names how many really left,
    // which can be fewer than were asked for.
    EXPECT_EQ(diary.entries, (std::vector<std::string>{"FlyFriend", "ShowCon", "AllPlayerToWait"}));
    EXPECT_EQ(rocket().ToShow(), RocketCdt::End);
    EXPECT_EQ(Store().GetInt("TOSHOW", -1), ToInt(RocketCdt::End));
    EXPECT_TRUE(rocket().transBuildingF->activeSelf());
    EXPECT_TRUE(rocket().transImg->activeSelf());
    EXPECT_FALSE(rocket().transCraft->activeSelf());
    EXPECT_TRUE(rocket().Flying());
    // The flag stays up during the flight; it drops only when the rocket is offered again.
    EXPECT_TRUE(CulMgr::Instance().IsBuildRocket);
}

TEST_F(RocketTest, TheFlightRisesTenMetresInFiveSecondsThenTheRocketIsOfferedAgain) {
    ReadyToCraft();
    crew().members = 4;
    CulMgr::Instance().EscapeLevel = 1;
    const int toLaunch =
        RunUntil([] { return rocket().ToShow() == RocketCdt::End; }, 1000, kQuarter);
    // 480 frames fill the two minutes and the 481st launches.
    ASSERT_EQ(toLaunch, 481);
    // Ten metres in five seconds are 2 m/s, so a quarter second gives 0.5 m.
    EXPECT_NEAR(BodyHeight(), 0.5f, 1e-3f);  // the launch frame already flies a quarter second
    RunFrames(9, kQuarter);
    // The launch frame and nine more make ten frames, 2.5 s, and so 5 m.
    EXPECT_NEAR(BodyHeight(), 5.0f, 1e-3f);
    EXPECT_TRUE(rocket().transFlame->activeSelf());
    const int toLand = RunUntil([] { return !rocket().Flying(); }, 100, kQuarter);
    // Ten frames are flown and ten are left, which makes the 20 frames of a five-second flight.
    EXPECT_EQ(toLand, 10);
    // The landing puts the body back at its starting place, so the next flight rises from the
    // ground again.
    EXPECT_EQ(rocket().transRock->localPosition, (platform::Vec3{0, 0, 0}));
    EXPECT_FALSE(rocket().transFlame->activeSelf());
    EXPECT_EQ(rocket().ToShow(), RocketCdt::Lock);
    EXPECT_FALSE(CulMgr::Instance().IsBuildRocket);
    EXPECT_TRUE(OfferShown());
    EXPECT_EQ(Texts(rocket().Show3), (std::vector<std::string>{"75", "90", "60"}));
    // One of four flew. With members left, the landing leads to a new offer and not to the end of
    // the game.
    EXPECT_EQ(crew().members, 3);
    EXPECT_EQ(diary.Count("OpenGameOver"), 0u);
    // The next rocket starts again from nothing.
    rocket().BuildThis();
    // The earlier 75 wood are gone, so the full need is open again.
    EXPECT_EQ(rocket().JudgeMatNum(), 75);
}

TEST_F(RocketTest, WhenTheLastMembersFlyTheGameIsOverOnceTheFlightEnds) {
    ReadyToCraft();
    crew().members = 2;
    // Three are asked for and only two are there. The toast must name the two who flew, not the
    // level.
    CulMgr::Instance().EscapeLevel = 3;
    RunUntil([] { return rocket().ToShow() == RocketCdt::End; }, 1000, kQuarter);
    EXPECT_EQ(crew().toasts.at(0), "Congratulations!\n 2 member escaped from space.");
    EXPECT_EQ(crew().members, 0);
    EXPECT_EQ(diary.Count("OpenGameOver"), 0u);  // not before the flight ends
    RunUntil([] { return !rocket().Flying(); }, 100, kQuarter);
    EXPECT_EQ(diary.Count("OpenGameOver"), 1u);
    EXPECT_EQ(rocket().ToShow(), RocketCdt::Lock);
}

TEST_F(RocketTest, TheBuildButtonCoverFollowsTheCrewsWork) {
    rocket().ShowThis();
    Send::SendMsg(SendType::ShowbtnRocket, MsgArgs{std::any(true)});
    EXPECT_TRUE(rocket().transBlack->activeSelf());
    Send::SendMsg(SendType::ShowbtnRocket, MsgArgs{std::any(false)});
    EXPECT_FALSE(rocket().transBlack->activeSelf());
    // An int is not taken as true: the message is refused with an error line and the cover stays
    // hidden.
    Send::SendMsg(SendType::ShowbtnRocket, MsgArgs{std::any(3)});
    EXPECT_FALSE(rocket().transBlack->activeSelf());
    EXPECT_TRUE(Logged(platform::LogLevel::Error, "ShowbtnRocket without a bool"));
}

TEST_F(RocketTest, AtStartTheCoverShowsWhileTheCrewIsBusy) {
    // The offer is saved, so every restart in the loop comes back with the rocket still offered.
    rocket().ShowThis();
    for (WorkThings work : {WorkThings::Craft, WorkThings::Rocket, WorkThings::None}) {
        SCOPED_TRACE(EnumName(work));
        // Set before the restart, so the crew is already busy, or idle, when the rocket is set up.
        // The test sends no ShowbtnRocket message here.
        workAtBoot = work;
        Restart(false);
        EXPECT_EQ(rocket().transBlack->activeSelf(), work != WorkThings::None);
    }
}

TEST_F(RocketTest, PanelsFaceTheCamera) {
    const platform::Vec3 camera = CameraMgr::Instance().transCamera->eulerAngles();
    for (const GameObject* panel : {rocket().transTxt.get(), rocket().TxtBuilding.get()}) {
        SCOPED_TRACE(panel->name);
        const platform::Vec3 turned = panel->eulerAngles();
        EXPECT_NEAR(turned.x, camera.x, 1e-3f);
        EXPECT_NEAR(turned.y, camera.y, 1e-3f);
        EXPECT_NEAR(turned.z, camera.z, 1e-3f);
    }
}

// Each saved state, killed or quit, comes back as it was left.
TEST_F(RocketTest, RestartInNoneOrLockChangesNothingAndSendsNothing) {
    for (RocketCdt state : {RocketCdt::None, RocketCdt::Lock}) {
        for (bool orderly : {false, true}) {
            SCOPED_TRACE(EnumName(state) + (orderly ? " quit" : " kill"));
            // None has to come first in the list: once offered, the rocket stays in Lock through
            // the restarts, and nothing here would lead it back.
            if (state == RocketCdt::Lock) rocket().ShowThis();
            Restart(orderly);
            EXPECT_EQ(rocket().ToShow(), state);
            EXPECT_FALSE(CulMgr::Instance().IsBuildRocket);
            EXPECT_EQ(ShownModel(), state == RocketCdt::None ? 0 : 1);
            EXPECT_EQ(OfferShown(), state == RocketCdt::Lock);
            EXPECT_EQ(diary.Count("AddWork:Rocket"), 0u);
        }
    }
}

TEST_F(RocketTest, RestartWhileBuildingSendsTheCrewBackAndCraftsFromTheStart) {
    ReadyToCraft();
    RunFrames(200, kQuarter);
    // 200 frames of 0.25 s. This progress is what the restart must lose, while the deliveries
    // below are kept.
    ASSERT_FLOAT_EQ(rocket().nowTime, 50.0f);
    for (bool orderly : {false, true}) {
        SCOPED_TRACE(orderly ? "quit" : "kill");
        Restart(orderly);
        EXPECT_EQ(rocket().ToShow(), RocketCdt::Building);
        EXPECT_EQ(Saved("ROCKETNUM"), (std::vector<int>{75, 90, 60}));
        EXPECT_TRUE(CulMgr::Instance().IsBuildRocket);
        // Exactly these two entries on each start: a build found in the save sends the crew again,
        // but only once.
        EXPECT_EQ(diary.entries, (std::vector<std::string>{"Tip:Disable", "AddWork:Rocket"}));
        EXPECT_TRUE(BuildingShown());
        EXPECT_FALSE(rocket().StartCraft);
        EXPECT_FALSE(rocket().transCraft->activeSelf());
        // Crafting does not resume on its own. The needs are still met from the save, so the first
        // question starts it, and the time begins at 0 rather than 50.
        rocket().JudgeToCraft();
        EXPECT_TRUE(rocket().StartCraft);
        EXPECT_EQ(rocket().nowTime, 0.0f);
    }
}

TEST_F(RocketTest, RestartDuringTheFlightFliesAgainThenOffersTheRocket) {
    ReadyToCraft();
    crew().members = 3;
    CulMgr::Instance().EscapeLevel = 1;
    RunUntil([] { return rocket().ToShow() == RocketCdt::End; }, 1000, kQuarter);
    // With the launch frame this makes nine frames, 2.25 s, so the rocket is about 4.5 m up when
    // the game is restarted.
    RunFrames(8, kQuarter);
    for (bool orderly : {false, true}) {
        SCOPED_TRACE(orderly ? "quit" : "kill");
        Restart(orderly);
        EXPECT_EQ(rocket().ToShow(), RocketCdt::End);
        EXPECT_TRUE(rocket().Flying());
        EXPECT_TRUE(CulMgr::Instance().IsBuildRocket);
        EXPECT_EQ(diary.Count("Tip:Disable"), 1u);
        EXPECT_EQ(ShownModel(), 2);
        EXPECT_FALSE(OfferShown());
        EXPECT_FALSE(BuildingShown());
        EXPECT_LT(BodyHeight(), 1.0f);  // from the ground again
    }
    const int toLand = RunUntil([] { return !rocket().Flying(); }, 100, kQuarter);
    // 20 frames are a whole flight of 5 s. Carrying on from the saved moment would have taken only
    // the remaining 11.
    EXPECT_EQ(toLand, 20);
    EXPECT_EQ(rocket().ToShow(), RocketCdt::Lock);
    // The member left at the launch, from 3 to 2. Flying again after a restart replays the flight
    // alone and must not take another one.
    EXPECT_EQ(crew().members, 2);  // nobody flew a second time
    EXPECT_EQ(diary.Count("FlyFriend"), 0u);
    EXPECT_EQ(diary.Count("OpenGameOver"), 0u);
}

TEST_F(RocketTest, RestartDuringTheLastFlightEndsTheGameOnceItLands) {
    ReadyToCraft();
    crew().members = 1;
    CulMgr::Instance().EscapeLevel = 2;
    RunUntil([] { return rocket().ToShow() == RocketCdt::End; }, 1000, kQuarter);
    // The crew is empty from the launch on, before the restart. The landing afterwards still has
    // to find that nobody is left and end the game.
    ASSERT_EQ(crew().members, 0);
    Restart(false);
    RunUntil([] { return !rocket().Flying(); }, 100, kQuarter);
    EXPECT_EQ(diary.Count("OpenGameOver"), 1u);
}

TEST_F(RocketTest, DamagedStateReadsAsNone) {
    Store().SetInt("TOSHOW", 9);
    Restart(false);
    EXPECT_EQ(rocket().ToShow(), RocketCdt::None);
    // The mended state is written back, so the next start does not meet the 9 again.
    EXPECT_EQ(Store().GetInt("TOSHOW", -1), 0);
    EXPECT_TRUE(Logged(platform::LogLevel::Error, "TOSHOW holds 9, not a rocket state"));
}

TEST_F(RocketTest, RocketRuleHoldsInPlayAndCatchesAForeignNeed) {
    ReadyToCraft();
    RunUntil([] { return rocket().ToShow() == RocketCdt::End; }, 1000, kQuarter);
    EXPECT_TRUE(Invariants::Evaluate().empty());
    // Changes the need in memory, past the mending that loading would do. Slot 1 is stone, whose
    // need is 90.
    rocket().RocketMatNums[1].rocketNumMax = 50;
    const auto violations = Invariants::Evaluate();
    ASSERT_EQ(violations.size(), 1u);
    EXPECT_EQ(violations[0], "rocket: slot 1 has 90 delivered of 50 needed");
}

// What the rule calls broken is mended as the save is read, so it never reaches play.
TEST_F(RocketTest, ASavedNeedOrDeliveryTheGameNeverWritesIsMendedAtLoad) {
    ReadyToCraft();
    RunUntil([] { return rocket().ToShow() == RocketCdt::End; }, 1000, kQuarter);
    // Three values that play does not write, one for each kind of repair: a foreign need returns
    // to 90, a negative delivery becomes 0, and an unknown level becomes 0.
    Store().SetInt("ROCKETNUMMAX1", 50);
    Store().SetInt("ROCKETNUM0", std::numeric_limits<int32_t>::min());
    Store().SetInt("ROCKETLV", 3);
    Restart(false);
    EXPECT_TRUE(Invariants::Evaluate().empty());
    EXPECT_EQ(Store().GetInt("ROCKETNUMMAX1", -1), 90);
    EXPECT_EQ(Store().GetInt("ROCKETNUM0", -1), 0);
    EXPECT_EQ(Store().GetInt("ROCKETLV", -1), 0);
    EXPECT_TRUE(
        Logged(platform::LogLevel::Error, "ROCKETNUMMAX1 holds units needed 50, read as 90"));
    EXPECT_TRUE(Logged(platform::LogLevel::Error,
                       "ROCKETNUM0 holds units delivered -2147483648, read as 0"));
    EXPECT_TRUE(Logged(platform::LogLevel::Error, "ROCKETLV holds rocket level 3, read as 0"));
    // A delivery at the top of the count stops there rather than wrapping.
    Store().SetInt("ROCKETNUM2", std::numeric_limits<int32_t>::max() - 1);
    // A delivery far above the need is accepted while loading, since play can exceed the need too;
    // only a negative one was mended above.
    Restart(false);
    // Max - 1 plus 5 would overflow a signed count, which C++ leaves undefined. The sum stops at
    // the maximum instead.
    rocket().DecreaseMatNum(PickCdt::Ore, 5);
    EXPECT_EQ(Store().GetInt("ROCKETNUM2", -1), std::numeric_limits<int32_t>::max());
}

TEST_F(RocketTest, EscapeTextTellsHowManyFlew) {
    EXPECT_EQ(RocketControl::EscapeText(0), "Congratulations!\n 0 member escaped from space.");
    // The wording does not follow the number: it says "member" for 12 as well as for 0.
    EXPECT_EQ(RocketControl::EscapeText(12), "Congratulations!\n 12 member escaped from space.");
}

}  // namespace
