// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "economy/CulMgr.h"
#include "economy/CurrencyMgr.h"
#include "foundation/scene/ObjectPool.h"
#include "world/AutoRec.h"
#include "world/BackgroundMgr.h"
#include "world/OccupyControl.h"
#include "world/RocketControl.h"
#include "world/RotateProxy.h"
#include "world/TreasureControl.h"
#include "world/WorldTestSupport.h"

using platform::GameObject;
using platform::LogLevel;
using platform::Vec3;

namespace {

// Exercises the island's set pieces: the background objects, the two advert visitors that come on
// timers, the hit effect that returns to its pool, and the spinner. Each visitor counts up in
// nowTime, appears at 900, and starts again from 0 when its visit is over. IsShow tells that a
// visit is under way, while activeSelf tells whether it can be seen, and the two can differ. Tests
// set nowTime close to the moment or call StartAD directly to avoid the long wait.
class BackgroundTest : public IslandTest {
  protected:
    static BackgroundMgr& mgr() { return BackgroundMgr::Instance(); }
    static BackGroundADControl& sheep() { return *mgr().backGroundADControls[0]; }
    static BackGroundADControl& ufo() { return *mgr().backGroundADControls[1]; }
    // Long waits in the longest frames the game allows; physics steps stay 0.02 s.
    static void Wait(float seconds) { RunSeconds(seconds, seconds < 5 ? 0.02f : 1.0f / 3.0f); }
    // The receiver accepts only an ADCdt as payload, so the value is passed as the enum and not as
    // a number.
    static void Close(ADCdt cdt) { Send::SendMsg(SendType::CloseGroundAD, {cdt}); }
};

TEST_F(BackgroundTest, SetPiecesStandUnderTheBackgroundRoot) {
    const std::pair<const platform::Handle<GameObject>*, const char*> pieces[] = {
        {&mgr().deepSum, "deepSum"},   {&mgr().fire, "fire"},
        {&mgr().Plane, "Plane"},       {&mgr().spaceSheep, "space sheep"},
        {&mgr().UFO, "UFO"},           {&mgr().transTreasure, "treasure chest"},
        {&mgr().transRocket, "Rocket"}};
    for (auto [piece, name] : pieces) {
        ASSERT_TRUE(*piece) << name;
        // Instantiated pieces carry the "(Clone)" suffix.
        EXPECT_EQ((*piece)->name, std::string(name) + "(Clone)");
        EXPECT_EQ((*piece)->parent()->name, "Background");
    }
    EXPECT_FALSE(mgr().spaceSheep->activeSelf());
    EXPECT_FALSE(mgr().UFO->activeSelf());
    EXPECT_EQ(mgr().spaceSheep->tag, "ADCow");
    EXPECT_EQ(mgr().UFO->tag, "ADFly");
    EXPECT_TRUE(mgr().treasureControl);
    EXPECT_TRUE(mgr().rocketControl);
    EXPECT_FALSE(mgr().transTreasure->activeSelf());  // an empty chest hides itself

    const OccupyControl* ring = mgr().fire->GetComponent<OccupyControl>();
    ASSERT_NE(ring, nullptr);
    // One place for every worker the game can ever have, not just for the current crew.
    EXPECT_EQ(ring->OccupyPos.size(), static_cast<size_t>(CulMgr::Instance().MaxPlayerNum));
    EXPECT_NEAR(platform::Distance(ring->OccupyPos[0], mgr().fire->position()), 0.37f, 1e-5f);
}

TEST_F(BackgroundTest, SheepFirstComesAt600SecondsAndTheUfoAt900) {
    // The sheep starts at 300 and so needs 600 s to reach 900; the UFO starts at 0 and needs the
    // full 900.
    EXPECT_NEAR(sheep().nowTime, 300.0f, 0.05f);
    EXPECT_NEAR(ufo().nowTime, 0.0f, 0.05f);
    // 300 + 597 = 897 is just short of 900; the 5 s after it reach 902.
    Wait(597);
    EXPECT_FALSE(sheep().IsShow);
    Wait(5);
    EXPECT_TRUE(sheep().IsShow);
    EXPECT_TRUE(mgr().spaceSheep->activeSelf());
    EXPECT_TRUE(Logged(LogLevel::Info, "tobrinCow"));
    EXPECT_FALSE(ufo().IsShow);
    // 602 s have passed, so the UFO stands at about 898 here and at 903 after the next wait.
    Wait(296);
    EXPECT_FALSE(ufo().IsShow);
    Wait(5);
    EXPECT_TRUE(ufo().IsShow);
    EXPECT_TRUE(mgr().UFO->activeSelf());  // the chest holds no untouched drop
    EXPECT_TRUE(Logged(LogLevel::Info, "tobrinFly"));
}

TEST_F(BackgroundTest, WithoutAFoodStorageTheSheepStandsAtItsStart) {
    // Puts the timer at its limit; the short wait that follows lets the game notice it.
    sheep().nowTime = 900;
    Wait(0.1f);
    ASSERT_TRUE(sheep().IsShow);
    // About 29.1 s into the visit the sheep is still there; after another 1.5 s it has gone.
    Wait(29);
    EXPECT_TRUE(mgr().spaceSheep->activeSelf());
    const Vec3 at = mgr().spaceSheep->position();
    EXPECT_EQ(at, Vec3(4, 0, -7));
    Wait(1.5f);
    EXPECT_FALSE(mgr().spaceSheep->activeSelf());
    EXPECT_FALSE(sheep().IsShow);
    EXPECT_LT(sheep().nowTime, 2.0f);  // the next wait counts from 0
}

TEST_F(BackgroundTest, SheepWalksAcrossWhenThereIsAFoodStorage) {
    // A capacity above 0 is what counts as having a food storage, and it makes the sheep walk.
    CurrencyMgr::Instance().GetMatNum(PickCdt::Food)->SetMaxNum(20);
    sheep().nowTime = 900;
    Wait(0.1f);
    Wait(14.5f);
    // The path runs from x = 4 to x = -4, so halfway through the walk it is near 0.
    EXPECT_NEAR(mgr().spaceSheep->position().x, 0.0f, 0.2f);
    Wait(15);
    EXPECT_FALSE(sheep().IsShow);
    EXPECT_EQ(mgr().spaceSheep->position(), Vec3(-4, 0, -7));
}

TEST_F(BackgroundTest, ClosingTheOfferHidesOnlyThatKindAndTheWalkRunsOn) {
    CurrencyMgr::Instance().GetMatNum(PickCdt::Food)->SetMaxNum(20);
    sheep().nowTime = 900;
    ufo().nowTime = 900;
    Wait(1);
    ASSERT_TRUE(mgr().UFO->activeSelf());
    Close(ADCdt::Cow);
    EXPECT_FALSE(mgr().spaceSheep->activeSelf());
    EXPECT_TRUE(mgr().UFO->activeSelf());
    EXPECT_TRUE(sheep().IsShow);  // still under way: the next wait starts when the walk ends
    // 28.5 s after the start the hidden walk is still running; one more second ends it.
    Wait(27.5f);
    EXPECT_TRUE(sheep().IsShow);
    Wait(1);
    EXPECT_FALSE(sheep().IsShow);
    Close(ADCdt::Fly);
    EXPECT_FALSE(mgr().UFO->activeSelf());
}

TEST_F(BackgroundTest, NextSheepComes900SecondsAfterTheClosedWalkWouldHaveEnded) {
    CurrencyMgr::Instance().GetMatNum(PickCdt::Food)->SetMaxNum(20);
    sheep().nowTime = 900;
    Wait(1);  // the walk starts in the first physics step
    Close(ADCdt::Cow);
    Wait(28.5f);  // 29.5 s after the start: the walk has ended unseen
    // The next wait counts from the end of the walk, so it must be over before the 900 s are
    // measured.
    ASSERT_FALSE(sheep().IsShow);
    // About 897 s after the end there is still no sheep; 5 s more take the timer past 900.
    Wait(897);
    EXPECT_FALSE(sheep().IsShow);
    Wait(5);
    EXPECT_TRUE(sheep().IsShow);
    EXPECT_TRUE(mgr().spaceSheep->activeSelf());
}

TEST_F(BackgroundTest, UfoPassesUnseenWhileTheLastDropIsUntouched) {
    TreasureControl& chest = *mgr().treasureControl;
    // A drop is untouched while treasureNum equals treasureNumMax in the slots, here 4 of 4.
    for (auto& slot : chest.treasureMatNums) slot.treasureNum = slot.treasureNumMax = 4;
    ufo().StartAD();
    // The visit takes its time slot even though the object stays hidden.
    EXPECT_TRUE(ufo().IsShow);
    EXPECT_FALSE(mgr().UFO->activeSelf());
    // Ends the unseen visit, so the next StartAD decides afresh.
    ufo().EndAD();
    // One unit out of one slot is enough for the drop to count as touched.
    chest.treasureMatNums[0].treasureNum = 3;  // one unit taken
    ufo().StartAD();
    EXPECT_TRUE(mgr().UFO->activeSelf());
}

TEST_F(BackgroundTest, BadCloseMessageIsLoggedAndIgnored) {
    sheep().StartAD();
    // An int is not converted to ADCdt, so no visitor is closed and the sheep stays in view.
    Send::SendMsg(SendType::CloseGroundAD, {0});
    EXPECT_TRUE(mgr().spaceSheep->activeSelf());
    EXPECT_TRUE(Logged(LogLevel::Error, "CloseGroundAD: the payload is not an ADCdt"));
}

TEST_F(BackgroundTest, HitEffectPlaysOnceAndGoesBackToThePool) {
    GameObject* fx = ObjectPool::Instance().Get("Fx", "Stone", false);
    ASSERT_NE(fx, nullptr);
    AutoRec* rec = fx->GetComponent<AutoRec>();
    ASSERT_NE(rec, nullptr);
    ASSERT_FALSE(rec->Now.empty());
    rec->OnStart();
    EXPECT_TRUE(rec->Now[0]->isPlaying());
    RunSeconds(0.3f);
    rec->OnStart();  // restarted while playing: one recycle, 0.6 s from now
    // The first start would have recycled the effect 0.3 s after the restart. Still active at 0.45
    // s, it shows that the restart replaced that recycle; at 0.75 s the new one is due.
    RunSeconds(0.45f);
    EXPECT_TRUE(fx->activeSelf());
    RunSeconds(0.3f);
    EXPECT_FALSE(fx->activeSelf());
    EXPECT_FALSE(rec->Now[0]->isPlaying());
    // The pool files objects under their instance name, suffix included. A size of 1 shows that
    // the two starts put the effect back only once.
    EXPECT_EQ(ObjectPool::Instance().poolDic["Stone(Clone)"].size(), 1u);
    EXPECT_EQ(ObjectPool::Instance().Get("Fx", "Stone", false), fx);
}

TEST_F(BackgroundTest, SpinnerTurnsAtItsAuthoredRate) {
    GameObject* saucer = mgr().UFO->Find("saucer");
    ASSERT_NE(saucer, nullptr);
    RotateProxy* spin = saucer->GetComponent<RotateProxy>();
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->speed, Vec3(0, 90, 0));
    // Hidden objects do not run: show the UFO for the test.
    mgr().UFO->SetActive(true);
    // The turn is measured as a difference, since the saucer need not start at angle 0.
    const float before = saucer->localEulerAngles.y;
    // 30 frames of 1/60 s make half a second, and 90 degrees per second then give 45.
    RunFrames(30, 1.0f / 60.0f);
    EXPECT_NEAR(saucer->localEulerAngles.y - before, 45.0f, 0.01f);
}

}  // namespace
