// SPDX-License-Identifier: MIT
// The ground's decoration: the file's pieces, placements and paths as solids in the world, bad
// entries left out one by one, and the shipped file's decoration clear of everything the
// island stands on the ground, so it never hides a function, a node or a walker.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "game/GameApp.h"
#include "platform/Engine.h"
#include "platform/render/DecorationLayout.h"
#include "platform/scene/Components.h"
#include "platform/store/MemoryStore.h"
#include "support/TestSupport.h"

using platform::GameObject;
using platform::Vec3;
using platform::render::DecorationLayout;
using platform::render::DecorationSpot;
using platform::render::ReadDecoration;

namespace {

// A piece of two solids: a box a metre up and a cone beside it.
nlohmann::json TwoSolidPiece() {
    return nlohmann::json::parse(R"([
        {"shape": "box", "at": [0, 1, 0], "size": [0.2, 0.2, 0.2], "color": "#ff0000"},
        {"shape": "cone", "at": [0.5, 0.05, 0], "size": [0.1, 0.1, 0.1]}
    ])");
}

class DecorationReadTest : public GameTest {};

TEST_F(DecorationReadTest, APlacementPutsItsPieceWhereItSaysTurnedAndScaled) {
    nlohmann::json file = {
        {"ground", 0.25},
        {"pieces", {{"pair", TwoSolidPiece()}}},
        {"placements", {{{"piece", "pair"}, {"at", {2, -3}}, {"turn", 90}, {"scale", 2}}}}};
    DecorationLayout layout;
    ASSERT_EQ(ReadDecoration(file, layout), 1);
    ASSERT_EQ(layout.solids.size(), 2u);
    // Turned a quarter about the up, the cone's +x offset goes to -z; scaled twice.
    Vec3 box = layout.solids[0].model.GetTranslation();
    Vec3 cone = layout.solids[1].model.GetTranslation();
    EXPECT_NEAR(box.x, 2, 1e-4);
    EXPECT_NEAR(box.y, 0.25f + 2, 1e-4);
    EXPECT_NEAR(box.z, -3, 1e-4);
    EXPECT_NEAR(cone.x, 2, 1e-4);
    EXPECT_NEAR(cone.z, -3 - 1, 1e-4);
    EXPECT_FLOAT_EQ(layout.solids[0].color.r, 1);
    EXPECT_EQ(layout.solids[1].kind, platform::ShapeKind::Cone);
    ASSERT_EQ(layout.spots.size(), 1u);
    const DecorationSpot& spot = layout.spots[0];
    EXPECT_EQ(spot.piece, "pair");
    EXPECT_NEAR(spot.height, 2.2f, 1e-3);  // the box's top, two metres and a bit up
    EXPECT_NEAR(spot.radius, std::hypot(1.1f, 0.1f), 1e-3);  // the cone's far corner
}

TEST_F(DecorationReadTest, APathIsAStripFromPointToPointLyingFlat) {
    nlohmann::json file = {
        {"paths", {{{"width", 0.3}, {"points", {{0, 0}, {3, 4}}}, {"color", "#00ff00"}}}}};
    DecorationLayout layout;
    ASSERT_EQ(ReadDecoration(file, layout), 1);
    // A disc at each point and the strip between them.
    ASSERT_EQ(layout.solids.size(), 3u);
    const platform::Mat4& strip = layout.solids[1].model;
    EXPECT_EQ(layout.solids[1].kind, platform::ShapeKind::Box);
    // The strip's two ends are the two points: its unit box's +-z faces.
    Vec3 start = strip.TransformPoint({0, 0, -0.5f});
    Vec3 end = strip.TransformPoint({0, 0, 0.5f});
    EXPECT_NEAR(start.x, 0, 1e-4);
    EXPECT_NEAR(start.z, 0, 1e-4);
    EXPECT_NEAR(end.x, 3, 1e-4);
    EXPECT_NEAR(end.z, 4, 1e-4);
    EXPECT_NEAR(platform::Length(strip.TransformDirection({1, 0, 0})), 0.3f, 1e-4);
    // Checked along its length, every spot flat.
    EXPECT_GE(layout.spots.size(), 5u / 0.15f / 2);
    for (const DecorationSpot& s : layout.spots) EXPECT_LT(s.height, 0.005f);
}

TEST_F(DecorationReadTest, EachBadEntryIsOneErrorAndLeftOutTheRestKept) {
    struct Case {
        const char* what;
        const char* json;
    } cases[] = {
        {"unknown shape", R"({"pieces": {"p": [{"shape": "teapot"}]}})"},
        {"no shape", R"({"pieces": {"p": [{"size": [1, 1, 1]}]}})"},
        {"flat size", R"({"pieces": {"p": [{"shape": "box", "size": [1, 0, 1]}]}})"},
        {"unknown piece", R"({"placements": [{"piece": "nowhere", "at": [0, 0]}]})"},
        {"no place",
         R"({"pieces": {"p": [{"shape": "box"}]}, "placements": [{"piece": "p", "at": [0]}]})"},
        {"bad scale",
         R"({"pieces": {"p": [{"shape": "box"}]}, "placements": [{"piece": "p", "at": [0, 0], "scale": 0}]})"},
        {"one point", R"({"paths": [{"width": 0.2, "points": [[0, 0]]}]})"},
        {"no width", R"({"paths": [{"points": [[0, 0], [1, 1]]}]})"},
        {"bad point", R"({"paths": [{"width": 0.2, "points": [[0, 0], ["a", 1]]}]})"},
    };
    for (const Case& c : cases) {
        platform::Log::ClearHistory();
        nlohmann::json file = nlohmann::json::parse(c.json);
        // A good placement beside the bad entry is kept.
        file["pieces"]["good"] = TwoSolidPiece();
        file["placements"].push_back({{"piece", "good"}, {"at", {1, 1}}});
        DecorationLayout layout;
        EXPECT_EQ(ReadDecoration(file, layout), 1) << c.what;
        EXPECT_EQ(layout.spots.size(), 1u) << c.what;
        EXPECT_EQ(Lines(platform::LogLevel::Error).size(), 1u) << c.what;
    }
    DecorationLayout layout;
    EXPECT_EQ(ReadDecoration(nlohmann::json::array(), layout), 0);
    EXPECT_TRUE(layout.solids.empty());
}

// The island's decoration against the booted island: every Shape standing on the ground, shown
// or not yet (fields open ring by ring, functions are built later), apart from the ground's own
// layers and what walks or flies about.
class DecorationIslandTest : public GameTest {
  protected:
    struct Footprint {
        float x0, x1, z0, z1;
        std::string path;
    };
    static std::vector<Footprint> GroundFootprints() {
        std::vector<Footprint> out;
        platform::Engine::Get().scene().ForEach<platform::Shape>(
            [&](const platform::Shape* s) {
                const GameObject* o = s->gameObject();
                for (const GameObject* up = o; up != nullptr; up = up->parent())
                    if (up->tag == "Player" || up->tag == "ADCow" || up->tag == "ADFly") return;
                platform::Mat4 m = o->WorldMatrix() * platform::Mat4::Translation(s->offset) *
                                   platform::Mat4::Scaling(s->size);
                Footprint f{1e9f, -1e9f, 1e9f, -1e9f, o->Path()};
                float bottom = 1e9f;
                for (int i = 0; i < 8; ++i) {
                    Vec3 w = m.TransformPoint(
                        {(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f});
                    f.x0 = std::min(f.x0, w.x);
                    f.x1 = std::max(f.x1, w.x);
                    f.z0 = std::min(f.z0, w.z);
                    f.z1 = std::max(f.z1, w.z);
                    bottom = std::min(bottom, w.y);
                }
                const bool groundLayer = f.x1 - f.x0 > 3 || f.z1 - f.z0 > 3;
                if (!groundLayer && bottom < kStandsOnTheGround) out.push_back(f);
            },
            true);
        return out;
    }
    static constexpr float kStandsOnTheGround = 0.6f;  // metres: its foot is this low or lower
};

TEST_F(DecorationIslandTest, TheShippedDecorationKeepsClearOfWhatStandsOnTheIsland) {
    GameApp::Boot(GameOptions{}, std::make_unique<platform::MemoryStore>());
    RunFrames(1);
    std::ifstream in(std::string(LIFTOFF_DEFAULT_ASSETS) + "/Decoration/Island.json");
    const nlohmann::json file = nlohmann::json::parse(in, nullptr, false);
    DecorationLayout layout;
    const int read = ReadDecoration(file, layout);
    EXPECT_GE(read, 100);
    EXPECT_TRUE(Lines(platform::LogLevel::Error).empty());

    // Lower than a worker's boots: nothing of it can hide a walker, a node's foot or a tap.
    constexpr float kHighest = 0.15f;
    // What lies flat (paths, patches of other grass) may run under anything; what stands keeps
    // this much clear of every footprint.
    constexpr float kFlat = 0.01f, kClearance = 0.1f;
    // The grass: 9 m wide, from z -13.55 to 3.95.
    constexpr float kGrassHalfWidth = 4.5f, kGrassNear = -13.55f, kGrassFar = 3.95f;
    const std::vector<Footprint> ground = GroundFootprints();
    ASSERT_GT(ground.size(), 500u);  // the fields, the functions, the set pieces, the bushes
    int standing = 0;
    for (const DecorationSpot& s : layout.spots) {
        const std::string at =
            s.piece + " at (" + std::to_string(s.x) + ", " + std::to_string(s.z) + ")";
        EXPECT_LE(s.height, kHighest) << at;
        EXPECT_LE(std::fabs(s.x) + s.radius, kGrassHalfWidth) << at;
        EXPECT_GE(s.z - s.radius, kGrassNear) << at;
        EXPECT_LE(s.z + s.radius, kGrassFar) << at;
        if (s.height < kFlat) continue;
        ++standing;
        for (const Footprint& f : ground) {
            const float dx = std::max({f.x0 - s.x, 0.0f, s.x - f.x1});
            const float dz = std::max({f.z0 - s.z, 0.0f, s.z - f.z1});
            EXPECT_GE(std::hypot(dx, dz), s.radius + kClearance) << at << " under " << f.path;
        }
    }
    EXPECT_GE(standing, 100);
}

}  // namespace
