// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "economy/CulMgr.h"
#include "platform/Engine.h"
#include "support/TestSupport.h"
#include "world/OccupyControl.h"

using platform::GameObject;
using platform::LogLevel;
using platform::Vec3;

namespace {

// Checks how OccupyControl lays out standing places around an object and hands them to workers. A
// case starts with a fresh target carrying the component, sets the places up through OnStart or by
// writing the lists itself, then takes places with AddOcc and gives them back with RemoveOcc.
// OccupyPos and OccupyTrans are matched by index, place to holder, so whoever changes one list by
// hand must resize the other with it.
class OccupyControlTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        // OnStart makes one place per possible player, so this has to be set first. Four places
        // stand a quarter turn apart, which puts the expected positions on the axes.
        CulMgr::Instance().MaxPlayerNum = 4;
        target = Scene().CreateObject("target");
        ring = target->AddComponent<OccupyControl>();
    }
    static platform::Scene& Scene() { return platform::Engine::Get().scene(); }
    GameObject* Worker(const char* name, Vec3 at) {
        GameObject* w = Scene().CreateObject(name);
        w->SetPosition(at);
        return w;
    }
    GameObject* target = nullptr;
    OccupyControl* ring = nullptr;
};

void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-6f);
    EXPECT_NEAR(actual.y, expected.y, 1e-6f);
    EXPECT_NEAR(actual.z, expected.z, 1e-6f);
}

TEST_F(OccupyControlTest, FourPlacesStartBehindAndTurnClockwise) {
    ring->OnStart(0, 0.17f);
    ASSERT_EQ(ring->OccupyPos.size(), 4u);
    ExpectNear(ring->OccupyPos[0], {0, 0, -0.17f});
    ExpectNear(ring->OccupyPos[1], {-0.17f, 0, 0});
    ExpectNear(ring->OccupyPos[2], {0, 0, 0.17f});
    ExpectNear(ring->OccupyPos[3], {0.17f, 0, 0});
    EXPECT_EQ(ring->OccupyNum, 4);
    EXPECT_FLOAT_EQ(ring->m_Radius, 0.17f);
}

TEST_F(OccupyControlTest, PlacesFollowTheCentreButNotItsRotation) {
    target->SetPosition({2, 1, -3});
    target->localEulerAngles = {0, 90, 0};
    ring->OnStart(7, 0.5f);
    // The offset is added in world axes: -3 - 0.5 = -3.5. Had the 90 degree yaw been applied, the
    // place would have moved along x instead.
    ExpectNear(ring->OccupyPos[0], {2, 1, -3.5f});
    EXPECT_EQ(ring->bh, 7);
}

TEST_F(OccupyControlTest, SecondSetUpAddsASecondCircle) {
    ring->OnStart(0, 0.38f);
    ring->OnStart(0, 0.4f);
    ASSERT_EQ(ring->OccupyPos.size(), 8u);
    EXPECT_EQ(ring->OccupyTrans.size(), 8u);
    // The target stands at the origin, so a place's length is its radius: index 3 ends the first
    // circle and index 4 begins the second.
    EXPECT_NEAR(platform::Length(ring->OccupyPos[3]), 0.38f, 1e-6f);
    EXPECT_NEAR(platform::Length(ring->OccupyPos[4]), 0.4f, 1e-6f);
    EXPECT_FLOAT_EQ(ring->m_Radius, 0.4f);
}

TEST_F(OccupyControlTest, HandsOutTheNearestFreePlace) {
    ring->OnStart(0, 0.17f);
    ExpectNear(ring->AddOcc(Worker("a", {1, 0, 0})), {0.17f, 0, 0});
    // The nearest one is taken now; the next worker from the same side gets a neighbour.
    Vec3 second = ring->AddOcc(Worker("b", {1, 0, 0}));
    // The places at z = -0.17 and z = 0.17 are equally far from the worker, so just x is checked,
    // which is 0 for both.
    EXPECT_NEAR(second.x, 0, 1e-6f);
}

TEST_F(OccupyControlTest, EqualDistancesGoToTheLowerIndex) {
    // Two exactly equidistant free places, in both orders: the index decides, not the side.
    for (Vec3 first : {Vec3{1, 0, 0}, Vec3{-1, 0, 0}}) {
        ring->OccupyPos = {first, -first};
        // Clears the holder left by the first pass as well as matching the new number of places.
        ring->OccupyTrans.assign(2, {});
        EXPECT_EQ(ring->AddOcc(Worker("w", {0, 0, 0})), first);
        EXPECT_TRUE(ring->OccupyTrans[0]);
        EXPECT_FALSE(ring->OccupyTrans[1]);
    }
}

TEST_F(OccupyControlTest, SameHolderTwiceKeepsItsOnePlace) {
    ring->OnStart(0, 0.17f);
    GameObject* w = Worker("w", {0, 0, -1});
    Vec3 first = ring->AddOcc(w);
    // From here the place at z = 0.17 would be the nearest, so an unchanged answer must come from
    // the place already held.
    w->SetPosition({0, 0, 5});
    EXPECT_EQ(ring->AddOcc(w), first);
    int held = 0;
    for (const auto& h : ring->OccupyTrans) held += h ? 1 : 0;
    EXPECT_EQ(held, 1);
}

TEST_F(OccupyControlTest, FullRingAnswersZeroUntilAPlaceIsGivenBack) {
    ring->OnStart(0, 0.17f);
    target->SetPosition({5, 0, 5});  // places stay where they were computed
    GameObject* holders[4];
    // All four stand at the centre, so the tie rule fills the places in index order and holders[2]
    // ends up at index 2.
    for (int i = 0; i < 4; ++i) {
        holders[i] = Worker("w", {0, 0, 0});
        ring->AddOcc(holders[i]);
    }
    GameObject* late = Worker("late", {0, 0, 0});
    EXPECT_EQ(ring->AddOcc(late), Vec3{});
    EXPECT_TRUE(GameTest::Logged(LogLevel::Error, "未找到最近位置"));

    ring->RemoveOcc(holders[2]);
    Vec3 got = ring->AddOcc(late);
    EXPECT_NE(got, Vec3{});
    EXPECT_EQ(ring->OccupyTrans[2].get(), late);
}

TEST_F(OccupyControlTest, PlaceOfADestroyedHolderCountsAsFree) {
    ring->OnStart(0, 0.17f);
    GameObject* gone = Worker("gone", {0, 0, -1});
    ring->AddOcc(gone);
    // The holder goes without a RemoveOcc, so its entry has to stop counting on its own.
    Scene().Destroy(gone);
    Scene().FlushDestroyed();
    ExpectNear(ring->AddOcc(Worker("next", {0, 0, -1})), {0, 0, -0.17f});
}

TEST_F(OccupyControlTest, RemovingAHolderThatHoldsNothingIsSilent) {
    ring->OnStart(0, 0.17f);
    ring->RemoveOcc(Worker("stranger", {}));
    EXPECT_TRUE(GameTest::Lines(LogLevel::Error).empty());
}

TEST_F(OccupyControlTest, RingNeverSetUpHasNoPlaceToGive) {
    // The count reads 11 although no place exists yet; what AddOcc can give depends on OccupyPos.
    EXPECT_EQ(ring->OccupyNum, 11);
    EXPECT_EQ(ring->AddOcc(Worker("w", {1, 0, 0})), Vec3{});
    EXPECT_TRUE(GameTest::Logged(LogLevel::Error, "未找到最近位置"));
}

TEST_F(OccupyControlTest, AuthoredPlacesAreOffsetsFromTheObject) {
    GameObject* rocket = Scene().CreateObject("rocket");
    rocket->SetPosition({1, 0, 2});
    auto c = std::make_unique<OccupyControl>();
    // Configured before it has an object, so the offsets can become world positions no sooner than
    // on attaching: 1 - 0.5 = 0.5, with z taken from the rocket.
    c->Configure(nlohmann::json::parse(R"({"places": [[0.5, 0, 0], [-0.5, 0, 0]]})"));
    auto* authored = static_cast<OccupyControl*>(rocket->AttachComponent(std::move(c)));
    ASSERT_EQ(authored->OccupyPos.size(), 2u);
    ExpectNear(authored->OccupyPos[1], {0.5f, 0, 2});
}

}  // namespace
