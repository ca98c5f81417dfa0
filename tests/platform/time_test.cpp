// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <vector>

#include "platform/Engine.h"
#include "platform/scene/CanvasGroup.h"
#include "support/TestSupport.h"

using namespace platform;

namespace {

// Starts tweens and routines, steps time forward by known amounts and checks where things stand.
// Most tests go through the engine's frames, while one updates a RoutineHost of its own to see
// single updates. The expected numbers follow from frames times step, with a tolerance where a
// wait can end only on a frame. The coroutines between the tests report through pointers to the
// test's own vectors, so those must live as long as the routine can still run.
class TimeTest : public GameTest {};

TEST_F(TimeTest, MoveIsLinearAndCompletesOnce) {
    GameObject* o = CurrentScene().CreateObject("o");
    int done = 0;
    Tweens().Move(o, {10, 0, 0}, 1.0f)->OnComplete([&] { ++done; });
    // 30 frames of 1/60 s are half of the one-second move, so x is 5 of 10. The next 40 overshoot
    // the end, which must neither pass 10 nor complete twice.
    RunFrames(30, 1.0f / 60);
    EXPECT_NEAR(o->position().x, 5.0f, 1e-3);
    RunFrames(40, 1.0f / 60);
    EXPECT_FLOAT_EQ(o->position().x, 10.0f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Tweens().ActiveCount(), 0u);
}

TEST_F(TimeTest, KilledTweenStopsWhereItStandsWithoutCompleting) {
    GameObject* o = CurrentScene().CreateObject("o");
    bool done = false;
    TweenPtr t = Tweens().Scale(o, {0, 0, 0}, 1.0f);
    t->OnComplete([&] { done = true; });
    RunFrames(15, 1.0f / 60);
    t->Kill();
    RunFrames(60, 1.0f / 60);
    // 15 frames are a quarter of the second, so the scale has gone from 1 to 0.75 and must still
    // be there 60 frames later.
    EXPECT_NEAR(o->localScale.x, 0.75f, 1e-3);
    EXPECT_FALSE(done);
}

TEST_F(TimeTest, RealTimeTweensIgnoreTheTimeScale) {
    GameObject* o = CurrentScene().CreateObject("o");
    Time::SetTimeScale(0);
    bool real = false, game = false;
    Tweens().Fade(o, 0.0f, 0.5f)->SetRealTime().OnComplete([&] { real = true; });
    Tweens().DelayedCall(0.5f, [&] { game = true; });
    // 40 frames are about 0.67 s of real time, enough for both half-second timers, but game time
    // stands still at scale 0.
    RunFrames(40, 1.0f / 60);
    EXPECT_TRUE(real);
    EXPECT_FALSE(game);
    EXPECT_FLOAT_EQ(o->GetComponent<CanvasGroup>()->alpha, 0.0f);
}

TEST_F(TimeTest, TweensOfADestroyedObjectDieQuietly) {
    GameObject* o = CurrentScene().CreateObject("o");
    bool done = false;
    Tweens().LocalMove(o, {1, 1, 1}, 0.5f)->OnComplete([&] { done = true; });
    // Destroyed before any frame runs, so the tween's whole life falls after its target's.
    CurrentScene().Destroy(o);
    RunFrames(60);
    EXPECT_FALSE(done);
}

TEST_F(TimeTest, LookAtTurnsTheShortWayToFaceThePoint) {
    GameObject* o = CurrentScene().CreateObject("o");
    o->localEulerAngles = {0, 170, 0};
    Tweens().LookAt(o, {-1, 0, -1}, 0.5f);  // faces yaw -135 = 225
    RunFrames(60);
    float yaw = o->eulerAngles().y;
    // Adding 720 before the modulo makes a negative yaw comparable: -135 becomes 585, then 225.
    EXPECT_NEAR(std::fmod(yaw + 720.0f, 360.0f), 225.0f, 1e-3);
}

Routine CountSeconds(std::vector<float>* at) {
    for (int i = 0; i < 3; ++i) {
        co_await WaitSeconds(1.0f);
        at->push_back(Time::time());
    }
}

TEST_F(TimeTest, RoutinesWaitOnGameTimeAndCanBeStopped) {
    std::vector<float> at;
    RoutineId id = Engine::Get().routines().Start(CountSeconds(&at));
    // The third wait would end near 3 s, so two entries are due now, and the stop below must
    // prevent the third.
    RunSeconds(2.05f, 0.05f);
    ASSERT_EQ(at.size(), 2u);
    EXPECT_NEAR(at[0], 1.0f, 0.051f);
    Engine::Get().routines().Stop(id);
    RunSeconds(2.0f, 0.05f);
    EXPECT_EQ(at.size(), 2u);
    EXPECT_FALSE(Engine::Get().routines().IsRunning(id));
}

// Counts its steps: one at its start, then one per wait that ends.
Routine Ticker(std::vector<int>* ticks, int id, float wait) {
    // Has no end of its own; it runs until its host stops it or goes.
    for (;;) {
        ticks->push_back(id);
        if (wait > 0)
            co_await WaitSeconds(wait);
        else
            co_await NextFrame();
    }
}

// Starts a ticker from inside the host's update, on its second step.
Routine Spawner(RoutineHost* host, std::vector<int>* ticks, float wait) {
    co_await NextFrame();
    host->Start(Ticker(ticks, 2, wait));
}

TEST_F(TimeTest, ARoutineStartedDuringAnUpdateFirstWaitsForTheNextOne) {
    const struct {
        float wait;  // the ticker's wait, 0 for a frame
        std::vector<size_t> ticksAfterEachUpdate;
    } cases[] = {
        {0.0f, {1, 2, 3, 4}},  // steps at its start, then once per update
        {1.0f, {1, 1, 2, 2}},  // 0.5 s updates: its second after two more, not one
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wait);
        RoutineHost host;
        std::vector<int> ticks;
        host.Start(Spawner(&host, &ticks, c.wait));
        EXPECT_TRUE(ticks.empty());
        for (size_t update = 0; update < c.ticksAfterEachUpdate.size(); ++update) {
            // In the first update the spawner resumes and starts the ticker, whose opening step
            // makes the count 1. A count of 2 would mean the host had also stepped the newcomer in
            // that same update.
            host.Update(0.5f, 0.5f);
            EXPECT_EQ(ticks.size(), c.ticksAfterEachUpdate[update]) << "after update " << update;
        }
        EXPECT_EQ(host.Count(), 1u);  // the spawner has ended, the ticker runs on
    }
}

TEST_F(TimeTest, LongStallsAreCutToTheFrameCap) {
    Engine::Get().Frame(5.0f);
    // Only the game's step is capped; the real clock takes the full five seconds.
    EXPECT_FLOAT_EQ(Time::deltaTime(), Time::kMaximumDeltaTime);
    EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 5.0f);
}

}  // namespace
