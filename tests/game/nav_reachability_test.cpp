// SPDX-License-Identifier: MIT
// Every standing place any ring on the island hands out can be walked to from the camp fire,
// around every building, tree, rock and set piece, and is reached within 0.2 in the time its
// path length allows.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "economy/CulMgr.h"
#include "economy/functions/FunctionMgr.h"
#include "economy/functions/FunctionView.h"
#include "foundation/core/Enums.h"
#include "foundation/scene/ObjectPool.h"
#include "game/GameApp.h"
#include "platform/Engine.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/Navigation.h"
#include "platform/store/MemoryStore.h"
#include "support/TestSupport.h"
#include "world/BackgroundMgr.h"
#include "world/OccupyControl.h"

using platform::Vec3;

namespace {

constexpr float kArrived = 0.2f;    // the works' arrival distance
constexpr float kSpeed = 2.0f;      // a fast worker: the move skill raised, the speed reward on
constexpr float kChestRing = 0.5f;  // the chest's ring, should the chest not carry one yet
constexpr int kWalkers = 12;        // the crew at its largest, with the advert worker

struct Place {
    std::string owner;
    Vec3 at;
};

class NavReachabilityTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        // Every function built: each site shows its building and its rings.
        auto store = std::make_unique<platform::MemoryStore>();
        for (const auto& e : EnumEntries<FunctionCdt>())
            store->Write("FUNCTIONSTATE" + e.name,
                         platform::StoredValue{static_cast<int32_t>(FunctionState::Show)});
        GameApp::Boot(GameOptions{}, std::move(store));
        RunFrames(1);
    }
    static platform::Navigation& nav() { return platform::Engine::Get().navigation(); }
    // What the navigation said; its lines start with the agent's or the mesh's side.
    static std::vector<std::string> NavErrors() {
        std::vector<std::string> out;
        for (const std::string& line : Lines(platform::LogLevel::Error))
            if (line.rfind("NavAgent", 0) == 0 || line.rfind("Navigation", 0) == 0)
                out.push_back(line);
        return out;
    }

    // The places every ring would hand out: all of OccupyPos, shown or hidden.
    static std::vector<Place> RingPlaces() {
        std::vector<Place> out;
        bool chestRing = false;
        platform::GameObject* chest = BackgroundMgr::Instance().transTreasure.get();
        platform::Engine::Get().scene().ForEach<OccupyControl>(
            [&](OccupyControl* ring) {
                if (ring->gameObject() == chest && !ring->OccupyPos.empty()) chestRing = true;
                for (const Vec3& p : ring->OccupyPos) out.push_back({ring->gameObject()->name, p});
            },
            true);
        if (!chestRing && chest != nullptr) {
            // Until the chest sets its own ring up, the places it will hand out.
            const int n = CulMgr::Instance().MaxPlayerNum;
            for (int i = 0; i < n; ++i)
                out.push_back({chest->name,
                               OccupyControl::PlaceOnCircle(chest->position(), kChestRing, i, n)});
        }
        return out;
    }
};

TEST_F(NavReachabilityTest, TheLevelStartBuildsTheMeshFromTheIslandsTemplates) {
    ASSERT_TRUE(nav().HasMesh());
    const platform::NavBuildReport again = nav().BuildFromScene(platform::Engine::Get().scene());
    EXPECT_TRUE(again.ok);
    EXPECT_EQ(again.grounds, 1) << "the grass";
    // 24 trees, 7 fruit trees, 23 rocks, 9 ore deposits, 11 sites (the Platform's pad is
    // walked over), the fire, the chest, the rocket and 18 bushes.
    EXPECT_EQ(again.obstacles, 24 + 7 + 23 + 9 + 11 + 3 + 18);
    EXPECT_GT(again.polygons, 100);
    EXPECT_EQ(NavErrors(), std::vector<std::string>{});
}

TEST_F(NavReachabilityTest, EveryRingPlaceIsOnTheGroundAndOnAWholePathFromTheFire) {
    ASSERT_TRUE(nav().HasMesh());
    const std::vector<Place> places = RingPlaces();
    // 115 nodes and the fire with 11 places, 12 sites with 22, the rocket's 12, the chest's 11.
    EXPECT_EQ(places.size(), (115u + 1u) * 11u + 12u * 22u + 12u + 11u);
    const Vec3 fire = BackgroundMgr::Instance().fire->position();
    const Vec3 start = OccupyControl::PlaceOnCircle(fire, BackgroundMgr::kFireRingRadius, 0, 11);
    for (const Place& p : places) {
        Vec3 onMesh;
        ASSERT_TRUE(nav().Snap(p.at, onMesh)) << p.owner;
        // The mesh's cells are 0.02: a place may sit that far past an edge, never more.
        EXPECT_LE(std::hypot(onMesh.x - p.at.x, onMesh.z - p.at.z), 0.03f)
            << p.owner << " (" << p.at.x << ", " << p.at.z << ")";
        bool complete = false;
        EXPECT_FALSE(nav().FindPath(start, p.at, &complete).empty()) << p.owner;
        EXPECT_TRUE(complete) << p.owner << " (" << p.at.x << ", " << p.at.z << ")";
    }
}

TEST_F(NavReachabilityTest, WalkersFromTheFireArriveAtEveryRingPlaceInTime) {
    ASSERT_TRUE(nav().HasMesh());
    const std::vector<Place> places = RingPlaces();
    const Vec3 fire = BackgroundMgr::Instance().fire->position();
    auto& scene = platform::Engine::Get().scene();
    ASSERT_LE(kWalkers, platform::Navigation::kMaxWalkers);

    struct Walker {
        platform::NavAgent* agent = nullptr;
        int place = -1;  // index into places, -1 when idle
        int steps = 0;
        int bound = 0;
        float length = 0;
    };
    std::vector<Walker> walkers(kWalkers);
    for (int i = 0; i < kWalkers; ++i) {
        // A worker's body from its template, with the agent the template authors.
        platform::GameObject* body = ObjectPool::Instance().Get("Player", "player", true);
        ASSERT_NE(body, nullptr);
        walkers[i].agent = body->GetComponent<platform::NavAgent>();
        ASSERT_NE(walkers[i].agent, nullptr);
        walkers[i].agent->SetSpeed(kSpeed);
    }
    size_t next = 0, arrived = 0;
    auto send = [&](Walker& w) {
        if (next >= places.size()) {
            w.place = -1;
            return;
        }
        w.place = static_cast<int>(next++);
        // Each walker sets out from its own place at the fire, as idle workers do.
        const int seat = static_cast<int>(&w - walkers.data()) % 11;
        const Vec3 from =
            OccupyControl::PlaceOnCircle(fire, BackgroundMgr::kFireRingRadius, seat, 11);
        w.agent->Warp(from);
        w.agent->SetDestination(places[w.place].at);
        w.length = nav().PathLength(from, places[w.place].at);
        // The path at full speed, plus the first request and the last stride.
        w.bound =
            static_cast<int>(std::ceil(w.length / (kSpeed * platform::Time::kFixedDeltaTime))) + 10;
        w.steps = 0;
    };
    for (Walker& w : walkers) send(w);

    // A generous cap on the whole run, from the longest walk possible on the island.
    const int cap = static_cast<int>(places.size()) * 20 / kWalkers * 60;
    for (int step = 0; step < cap && arrived < places.size(); ++step) {
        // What the engine's fixed step does first, without the behaviours of the whole level.
        nav().Step(scene, platform::Time::kFixedDeltaTime);
        for (Walker& w : walkers) {
            if (w.place < 0) continue;
            ++w.steps;
            if (w.agent->IsMoving() && w.steps <= w.bound) continue;
            const Place& p = places[w.place];
            ASSERT_GE(w.length, 0) << p.owner;
            EXPECT_FALSE(w.agent->IsMoving())
                << p.owner << ": still walking after " << w.steps << " steps";
            EXPECT_LE(platform::Distance(w.agent->gameObject()->position(), p.at), kArrived)
                << p.owner << " (" << p.at.x << ", " << p.at.z << ")";
            ++arrived;
            send(w);
        }
    }
    EXPECT_EQ(arrived, places.size());
    EXPECT_EQ(NavErrors(), std::vector<std::string>{});
}

}  // namespace
