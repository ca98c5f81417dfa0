// SPDX-License-Identifier: MIT
// The values the navigation takes from the game and its templates: a walker's speed and an
// obstacle's footprint, whatever scale or speed they are handed.
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/Engine.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavObstacle.h"
#include "support/TestSupport.h"

using namespace platform;

namespace {

class NavValuesTest : public GameTest {
  protected:
    static Scene& scene() { return Engine::Get().scene(); }
};

// A speed below 0 (a damaged save's) or NaN would walk a worker backwards or nowhere in a
// way no rule could bound: the walker stands instead.
TEST_F(NavValuesTest, AWalkerNeverTakesASpeedBelowZero) {
    NavAgent* agent = scene().CreateObject("walker")->AddComponent<NavAgent>();
    const struct {
        float given, kept;
    } cases[] = {{1.5f, 1.5f},
                 {0.0f, 0.0f},
                 {-1.0f, 0.0f},
                 {-std::numeric_limits<float>::infinity(), 0.0f},
                 {std::numeric_limits<float>::quiet_NaN(), 0.0f},
                 {50.0f, 50.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        agent->SetSpeed(c.given);
        EXPECT_EQ(agent->speed(), c.kept);
    }
}

// A disc keeps its shape: it grows with the larger of the two ground scales (x and z of the
// object in the world), never with its height, whatever the turn or the parent's scale.
TEST_F(NavValuesTest, ADiscFootprintGrowsWithTheLargerGroundScale) {
    const struct {
        const char* what;
        Vec3 parentScale, scale, euler;
        float radius;
    } cases[] = {
        {"uniform", {1, 1, 1}, {2, 2, 2}, {0, 0, 0}, 0.6f},
        {"wider along x", {1, 1, 1}, {2, 1, 0.5f}, {0, 0, 0}, 0.6f},
        {"wider along z", {1, 1, 1}, {0.5f, 1, 3}, {0, 0, 0}, 0.9f},
        {"tall, not wide", {1, 1, 1}, {1, 7, 1}, {0, 0, 0}, 0.3f},
        {"turned a quarter", {1, 1, 1}, {0.5f, 1, 3}, {0, 90, 0}, 0.9f},
        {"scaled by its parent", {1, 1, 2}, {3, 1, 1}, {0, 0, 0}, 0.9f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* parent = scene().CreateObject("parent");
        parent->localScale = c.parentScale;
        GameObject* rock = scene().CreateObject("rock", parent);
        rock->localScale = c.scale;
        rock->localEulerAngles = c.euler;
        auto* obstacle = rock->AddComponent<NavObstacle>();
        obstacle->Configure({{"radius", 0.3}});
        const NavFootprint f = obstacle->Footprint();
        EXPECT_TRUE(f.round());
        EXPECT_NEAR(f.radius, c.radius, 1e-5f);
    }
}

}  // namespace
