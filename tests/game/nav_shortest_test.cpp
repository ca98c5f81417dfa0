// SPDX-License-Identifier: MIT
// Paths on the island's own mesh: the walkers' search finds the short way, where the corridor
// search alone (polygon to polygon, as walkers followed it before) often goes the long way round.
#include <cmath>
#include <memory>
#include <vector>

#include "game/GameApp.h"
#include "platform/Engine.h"
#include "platform/nav/Navigation.h"
#include "platform/store/MemoryStore.h"
#include "support/TestSupport.h"
#include "world/OccupyControl.h"

using platform::Vec3;

namespace {

class NavShortestTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        GameApp::Boot(GameOptions{}, std::make_unique<platform::MemoryStore>());
        RunFrames(1);
    }
    static platform::Navigation& nav() { return platform::Engine::Get().navigation(); }
    static float Length2D(const std::vector<Vec3>& path) {
        float length = 0;
        for (size_t i = 1; i < path.size(); ++i)
            length += std::hypot(path[i].x - path[i - 1].x, path[i].z - path[i - 1].z);
        return length;
    }
    static float Straight(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }
    // Every ring's places, thinned to a spread of points over the whole island.
    static std::vector<Vec3> SpreadOfPlaces(size_t every) {
        std::vector<Vec3> all;
        platform::Engine::Get().scene().ForEach<OccupyControl>(
            [&](OccupyControl* ring) {
                for (const Vec3& p : ring->OccupyPos) all.push_back(p);
            },
            true);
        std::vector<Vec3> out;
        for (size_t i = 0; i < all.size(); i += every) out.push_back(all[i]);
        return out;
    }
};

// The walk that showed it: open grass between a rock field and the camp, nothing on the
// straight line, and the corridor search's path three times as long.
TEST_F(NavShortestTest, OnOpenGrassTheWalkIsTheStraightLine) {
    ASSERT_TRUE(nav().HasMesh());
    const Vec3 from{-1.50f, 0, -4.14f}, to{-0.39f, 0, -0.35f};
    const float straight = Straight(from, to);
    const float corridor = Length2D(nav().FindCorridorPath(from, to));
    EXPECT_GT(corridor, 2 * straight) << "the corridor search no longer detours here";
    bool complete = false;
    const std::vector<Vec3> path = nav().FindPath(from, to, &complete);
    EXPECT_TRUE(complete);
    EXPECT_EQ(path.size(), 2u);
    EXPECT_NEAR(Length2D(path), straight, 0.05f);
}

// Between places all over the island: never longer than the corridor search's path, never
// shorter than the straight line, and far fewer long detours.
TEST_F(NavShortestTest, BetweenPlacesAllOverTheIslandThePathIsNeverTheLongerOne) {
    ASSERT_TRUE(nav().HasMesh());
    const std::vector<Vec3> places = SpreadOfPlaces(53);
    ASSERT_GE(places.size(), 25u);
    int pairs = 0, corridorDetours = 0, pathDetours = 0;
    double corridorTotal = 0, pathTotal = 0;
    for (size_t i = 0; i < places.size(); ++i)
        for (size_t j = i + 1; j < places.size(); ++j) {
            const Vec3 a = places[i], b = places[j];
            const std::vector<Vec3> corridorPath = nav().FindCorridorPath(a, b);
            const std::vector<Vec3> path = nav().FindPath(a, b);
            ASSERT_FALSE(path.empty());
            const float straight = Straight(path.front(), path.back());
            const float corridor = Length2D(corridorPath), length = Length2D(path);
            EXPECT_GE(length, straight - 1e-3f);
            EXPECT_LE(length, corridor + 1e-3f)
                << "(" << a.x << ", " << a.z << ") to (" << b.x << ", " << b.z << ")";
            ++pairs;
            corridorTotal += corridor;
            pathTotal += length;
            corridorDetours += corridor > straight + 1.5f;
            pathDetours += length > straight + 1.5f;
        }
    // Measured: 435 pairs, 280 corridor paths and 141 of ours longer than the straight line by
    // 1.5 (most of ours round a footprint that stands in the way); 4671 against 3482 in all.
    EXPECT_GT(pairs, 300);
    EXPECT_LE(pathDetours * 3, corridorDetours * 2);
    EXPECT_LE(pathTotal * 1.25, corridorTotal);
}

}  // namespace
