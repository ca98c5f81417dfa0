// SPDX-License-Identifier: MIT
// The shape pass's draws: one per mesh kind, nearest first with the ground last, see-through
// solids in the scene's order, and no allocation once warm.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/render/Meshes.h"
#include "platform/render/ShapeBatches.h"

using platform::Color;
using platform::Mat4;
using platform::ShapeKind;
using platform::Vec3;
using platform::render::FarthestCornerDistance;
using platform::render::OutOfView;
using platform::render::ShapeBatches;
using platform::render::ShapeDraw;
using platform::render::ShapeInstance;

namespace {

constexpr Color kOpaque{1, 0, 0, 1};
constexpr Color kSeeThrough{0, 0, 1, 0.5f};
const Vec3 kEye{0, 10, 10};

Mat4 At(Vec3 position, Vec3 size = Vec3::One()) {
    return Mat4::Translation(position) * Mat4::Scaling(size);
}

// Where an instance stands, read back from its matrix.
Vec3 PositionOf(const ShapeInstance& i) {
    return {i.model[12], i.model[13], i.model[14]};
}

TEST(ShapeBatchesTest, OpaqueShapesMakeOneDrawPerKindWithTheBoxesLast) {
    ShapeBatches b;
    b.Begin(kEye);
    const ShapeKind kinds[] = {ShapeKind::Box,   ShapeKind::Sphere,   ShapeKind::Cone,
                               ShapeKind::Box,   ShapeKind::Cylinder, ShapeKind::Sphere,
                               ShapeKind::Plane, ShapeKind::Cone};
    float x = 0;
    for (ShapeKind k : kinds) EXPECT_TRUE(b.Add(k, At({x++, 0, 0}), kOpaque));
    b.Finish();

    ASSERT_EQ(b.draws().size(), 5u);
    const ShapeKind expected[] = {ShapeKind::Sphere, ShapeKind::Cone, ShapeKind::Cylinder,
                                  ShapeKind::Plane, ShapeKind::Box};
    uint32_t next = 0;
    for (size_t i = 0; i < 5; ++i) {
        const ShapeDraw& d = b.draws()[i];
        EXPECT_EQ(d.kind, expected[i]) << "draw " << i;
        EXPECT_FALSE(d.blended);
        EXPECT_EQ(d.firstInstance, next) << "draws cover the instances in turn";
        next += d.instanceCount;
    }
    EXPECT_EQ(next, b.instances().size());
    EXPECT_EQ(b.instances().size(), std::size(kinds));
    EXPECT_EQ(b.draws()[4].instanceCount, 2u) << "both boxes in one draw";
}

TEST(ShapeBatchesTest, NearerShapesComeFirstAndWideGroundAfterWhatStandsOnIt) {
    ShapeBatches b;
    b.Begin(kEye);
    b.Add(ShapeKind::Box, At({0, -0.1f, 0}, {9, 0.2f, 17}), kOpaque);    // the grass
    b.Add(ShapeKind::Box, At({0, -0.3f, 0}, {70, 0.02f, 70}), kOpaque);  // the sea below it
    b.Add(ShapeKind::Box, At({0, 0.5f, -6}), kOpaque);                   // a crate far back
    b.Add(ShapeKind::Box, At({0, 0.5f, 4}), kOpaque);                    // a crate up front
    b.Finish();

    ASSERT_EQ(b.draws().size(), 1u);
    ASSERT_EQ(b.instances().size(), 4u);
    EXPECT_FLOAT_EQ(PositionOf(b.instances()[0]).z, 4) << "the near crate first";
    EXPECT_FLOAT_EQ(PositionOf(b.instances()[1]).z, -6);
    EXPECT_FLOAT_EQ(PositionOf(b.instances()[2]).y, -0.1f) << "then the grass";
    EXPECT_FLOAT_EQ(PositionOf(b.instances()[3]).y, -0.3f) << "the sea last";
}

TEST(ShapeBatchesTest, SeeThroughShapesFollowInSceneOrderOneDrawPerRun) {
    ShapeBatches b;
    b.Begin(kEye);
    b.Add(ShapeKind::Sphere, At({0, 0, -5}), kSeeThrough);  // far, but first in the scene
    b.Add(ShapeKind::Box, At({0, 0, 0}), kOpaque);
    b.Add(ShapeKind::Sphere, At({0, 0, 5}), kSeeThrough);
    b.Add(ShapeKind::Box, At({1, 0, 0}), kSeeThrough);
    b.Add(ShapeKind::Sphere, At({2, 0, 0}), kSeeThrough);
    b.Finish();

    ASSERT_EQ(b.draws().size(), 4u);
    EXPECT_FALSE(b.draws()[0].blended);
    struct Run {
        ShapeKind kind;
        uint32_t count;
    };
    const Run runs[] = {{ShapeKind::Sphere, 2}, {ShapeKind::Box, 1}, {ShapeKind::Sphere, 1}};
    for (size_t i = 0; i < 3; ++i) {
        const ShapeDraw& d = b.draws()[i + 1];
        EXPECT_TRUE(d.blended);
        EXPECT_EQ(d.kind, runs[i].kind) << "run " << i;
        EXPECT_EQ(d.instanceCount, runs[i].count) << "run " << i;
    }
    // Scene order, not distance: the far sphere is blended first.
    EXPECT_FLOAT_EQ(PositionOf(b.instances()[1]).z, -5);
    EXPECT_FLOAT_EQ(PositionOf(b.instances()[2]).z, 5);
    EXPECT_FLOAT_EQ(b.instances()[1].color[3], 0.5f);
}

TEST(ShapeBatchesTest, MirroredSolidsGetADrawOfTheirOwnSoTheirWindingCanBeTurned) {
    ShapeBatches b;
    b.Begin(kEye);
    b.Add(ShapeKind::Sphere, At({0, 0, 0}, {-1, 1, 1}), kOpaque);  // mirrored in x
    b.Add(ShapeKind::Sphere, At({1, 0, 0}), kOpaque);
    b.Add(ShapeKind::Sphere, At({2, 0, 0}, {-1, -1, 1}), kOpaque);  // two flips: a half turn
    b.Add(ShapeKind::Sphere, At({3, 0, 0}, {1, 0, 1}), kOpaque);    // flattened: no side is lost
    b.Add(ShapeKind::Sphere, At({4, 0, 0}, {-1, 1, 1}), kSeeThrough);
    b.Finish();

    ASSERT_EQ(b.draws().size(), 3u);
    EXPECT_FALSE(b.draws()[0].mirrored);
    EXPECT_EQ(b.draws()[0].instanceCount, 3u);
    EXPECT_TRUE(b.draws()[1].mirrored);
    EXPECT_EQ(b.draws()[1].instanceCount, 1u);
    EXPECT_FLOAT_EQ(PositionOf(b.instances()[3]).x, 0);
    // See-through solids are never culled, so their draws need no winding of their own.
    EXPECT_TRUE(b.draws()[2].blended);
    EXPECT_FALSE(b.draws()[2].mirrored);
}

TEST(ShapeBatchesTest, SpheresSmallOnScreenTakeTheCoarseSphere) {
    // 1000 pixels a metre at a metre: a 0.2 m sphere 20 m away is 5 pixels in radius.
    constexpr float kPixelsPerMetre = 1000;
    struct Case {
        const char* name;
        Mat4 model;
        Color color;
        float pixelsPerMetre;
        bool coarse;
    };
    const Vec3 far{0, 10, -10};  // 20 m from the eye
    const Case cases[] = {
        {"small and far", At(far, Vec3::One() * 0.2f), kOpaque, kPixelsPerMetre, true},
        {"large and far", At(far, Vec3::One() * 2), kOpaque, kPixelsPerMetre, false},
        {"flat but wide", At(far, {2, 0.01f, 0.1f}), kOpaque, kPixelsPerMetre, false},
        {"small but near", At({0, 10, 9.5f}, Vec3::One() * 0.2f), kOpaque, kPixelsPerMetre, false},
        {"around the eye", At(kEye, Vec3::One() * 0.2f), kOpaque, kPixelsPerMetre, false},
        {"see-through", At(far, Vec3::One() * 0.2f), kSeeThrough, kPixelsPerMetre, false},
        {"no screen given", At(far, Vec3::One() * 0.2f), kOpaque, 0, false},
    };
    for (const Case& c : cases) {
        ShapeBatches b;
        b.Begin(kEye, c.pixelsPerMetre);
        b.Add(ShapeKind::Sphere, c.model, c.color);
        b.Add(ShapeKind::Box, At(far, Vec3::One() * 0.2f), kOpaque);  // never coarse
        b.Finish();
        ASSERT_EQ(b.draws().size(), 2u) << c.name;
        for (const ShapeDraw& d : b.draws()) {
            bool expected = d.kind == ShapeKind::Sphere && c.coarse;
            EXPECT_EQ(d.detail > 0, expected) << c.name;
        }
    }
}

TEST(ShapeBatchesTest, RoundSolidsTakeFewerSidesTheSmallerTheyLookOnScreen) {
    // 1000 pixels a metre at a metre, the solids 20 m from the eye: a radius of 0.01 m shows
    // 0.5 pixels, 0.15 m 7.5 pixels, 0.2 m 10 pixels, 1 m 50 pixels.
    constexpr float kPixelsPerMetre = 1000;
    const Vec3 far{0, 10, -10};
    struct Case {
        const char* name;
        ShapeKind kind;
        Vec3 size;
        int detail;
    };
    const Case cases[] = {
        {"a big sphere", ShapeKind::Sphere, Vec3::One() * 2, 0},
        {"a fruit", ShapeKind::Sphere, Vec3::One() * 0.4f, 1},
        {"a small fruit", ShapeKind::Sphere, Vec3::One() * 0.3f, 2},
        // As wide on screen as a sphere that goes coarse, a cylinder keeps its sides longer.
        {"a ball", ShapeKind::Sphere, Vec3::One() * 0.7f, 1},
        {"a drum as wide as the ball", ShapeKind::Cylinder, {0.7f, 0.2f, 0.7f}, 0},
        {"a pebble", ShapeKind::Sphere, Vec3::One() * 0.04f, 2},
        {"a squashed sphere counts its widest way", ShapeKind::Sphere, {0.04f, 0.4f, 0.04f}, 1},
        {"a thick trunk", ShapeKind::Cylinder, {2, 4, 2}, 0},
        {"a log", ShapeKind::Cylinder, {0.3f, 1.5f, 0.3f}, 1},
        {"a thin stick", ShapeKind::Cylinder, {0.04f, 0.5f, 0.04f}, 2},
        {"a tree top", ShapeKind::Cone, {0.3f, 0.4f, 0.3f}, 1},
        {"a wide flat cone", ShapeKind::Cone, {2, 0.1f, 2}, 0},
        {"a box never", ShapeKind::Box, Vec3::One() * 0.04f, 0},
        {"a plane never", ShapeKind::Plane, Vec3::One() * 0.04f, 0},
    };
    for (const Case& c : cases) {
        ShapeBatches b;
        b.Begin(kEye, kPixelsPerMetre);
        b.Add(c.kind, At(far, c.size), kOpaque);
        b.Finish();
        ASSERT_EQ(b.draws().size(), 1u) << c.name;
        EXPECT_EQ(b.draws()[0].detail, c.detail) << c.name;
    }
    // A long pole reaching towards the eye is judged from its nearest end: kept whole.
    ShapeBatches b;
    b.Begin(kEye, kPixelsPerMetre);
    b.Add(ShapeKind::Cylinder, Mat4::TRS({0, 10, 0}, {90, 0, 0}, {0.2f, 18, 0.2f}), kOpaque);
    b.Finish();
    EXPECT_EQ(b.draws()[0].detail, 0);
}

TEST(ShapeBatchesTest, EachLevelOfDetailGetsADrawOfItsOwn) {
    ShapeBatches b;
    b.Begin(kEye, 1000);
    const Vec3 far{0, 10, -10};
    for (float size : {2.0f, 0.3f, 0.04f, 2.0f, 0.3f})
        b.Add(ShapeKind::Cylinder, At(far, Vec3::One() * size), kOpaque);
    b.Finish();
    ASSERT_EQ(b.draws().size(), 3u);
    int counts[3] = {};
    for (const ShapeDraw& d : b.draws()) counts[d.detail] = static_cast<int>(d.instanceCount);
    EXPECT_EQ(counts[0], 2);
    EXPECT_EQ(counts[1], 2);
    EXPECT_EQ(counts[2], 1);
}

// A camera at the origin looking along +z (the game's left-handed view), 90 degrees each way,
// seeing from 0.5 m to 50 m.
Mat4 CameraAtTheOrigin() {
    return Mat4::Perspective(90, 1, 0.5f, 50);
}

TEST(OutOfViewTest, OnlyCubesWhollyBeyondOneSideOfTheViewAreOut) {
    struct Case {
        const char* name;
        Mat4 model;
        bool out;
    };
    const Case cases[] = {
        {"in front", At({0, 0, 10}), false},
        {"far off to the left", At({-20, 0, 10}), true},
        {"far off to the right", At({20, 0, 10}), true},
        {"above", At({0, 20, 10}), true},
        {"below", At({0, -20, 10}), true},
        {"behind the eye", At({0, 0, -10}), true},
        {"beyond the far plane", At({0, 0, 60}), true},
        {"nearer than the near plane", At({0, 0, 0.2f}, Vec3::One() * 0.1f), true},
        // Just over the left edge (x = -z) by less than its half size: a corner is seen.
        {"straddling the left edge", At({-10.4f, 0, 10}), false},
        {"round the eye", At({0, 0, 0}, Vec3::One() * 4), false},
        // The ground under the camera reaches from behind the eye to far in front.
        {"wide ground under the eye", At({0, -2, 0}, {100, 0.2f, 100}), false},
        // Beyond the left and the top edge at once but no single side: the test keeps it.
        {"past a corner of the view", At({-11, 11, 10}), false},
        {"off to the side, turned", Mat4::TRS({-20, 0, 10}, {0, 45, 0}, {1, 1, 1}), true},
    };
    for (const Case& c : cases) EXPECT_EQ(OutOfView(CameraAtTheOrigin(), c.model), c.out) << c.name;
}

TEST(ShapeBatchesTest, ShapesOutOfViewAreLeftOutOfTheDraws) {
    ShapeBatches b;
    b.Begin({0, 0, 0}, 0, CameraAtTheOrigin());
    EXPECT_TRUE(b.Add(ShapeKind::Sphere, At({0, 0, 10}), kOpaque));
    EXPECT_TRUE(b.Add(ShapeKind::Sphere, At({0, 0, -10}), kOpaque)) << "out of view is no fault";
    EXPECT_TRUE(b.Add(ShapeKind::Box, At({30, 0, 10}), kSeeThrough));
    EXPECT_TRUE(b.Add(ShapeKind::Box, At({1, 0, 10}), kSeeThrough));
    b.Finish();
    ASSERT_EQ(b.instances().size(), 2u);
    EXPECT_FLOAT_EQ(PositionOf(b.instances()[0]).z, 10);
    EXPECT_FLOAT_EQ(PositionOf(b.instances()[1]).x, 1);
    ASSERT_EQ(b.draws().size(), 2u);

    // Without a view every shape is drawn, as before.
    b.Begin({0, 0, 0});
    b.Add(ShapeKind::Sphere, At({0, 0, -10}), kOpaque);
    b.Finish();
    EXPECT_EQ(b.instances().size(), 1u);
}

// The island's ground as the prefabs lay it out: grass in the sand, the sand in the shallows,
// the shallows in the sea, each layer's top inside the one standing in it.
struct Layer {
    Vec3 centre, size;
};
const Layer kGrass{{0, -0.1f, -4.8f}, {9.0f, 0.2f, 17.5f}};
const Layer kSand{{0, -0.17f, -4.8f}, {9.6f, 0.3f, 18.1f}};
const Layer kShallows{{0, -0.30f, -4.8f}, {11.8f, 0.02f, 20.8f}};
const Layer kSea{{0, -0.32f, -3}, {70, 0.02f, 70}};
const Vec3 kAboveTheIsland{0, 9, 6};

// Within a millimetre: the frame's boxes reach that far into each other.
bool InBox(Vec3 p, const ShapeInstance& box) {
    for (int axis = 0; axis < 3; ++axis) {
        float centre = box.model[12 + axis], half = 0.5f * box.model[axis * 5];
        float v = axis == 0 ? p.x : axis == 1 ? p.y : p.z;
        if (v < centre - half - 1e-3f || v > centre + half + 1e-3f) return false;
    }
    return true;
}

TEST(ShapeBatchesTest, AGroundLayerCoveredByTheNextIsDrawnAsTheFrameAroundIt) {
    ShapeBatches b;
    b.Begin(kAboveTheIsland);
    const Layer layers[] = {kSea, kShallows, kSand, kGrass};
    for (const Layer& l : layers) b.Add(ShapeKind::Box, At(l.centre, l.size), kOpaque);
    b.Finish();
    ASSERT_EQ(b.draws().size(), 1u);
    // The grass whole, each layer under it as a frame of eight.
    ASSERT_EQ(b.instances().size(), 1u + 3 * 8);

    for (int i = 0; i < 3; ++i) {
        const Layer& under = layers[i];
        const Layer& over = layers[i + 1];
        const Vec3 top{0, under.centre.y + 0.5f * under.size.y, 0};
        const float bottom = under.centre.y - 0.5f * under.size.y;
        std::vector<const ShapeInstance*> frame;
        for (const ShapeInstance& box : b.instances()) {
            // Each layer's frame is as tall as the layer it stands for.
            if (std::fabs(box.model[13] - under.centre.y) < 1e-5f &&
                std::fabs(box.model[5] - under.size.y) < 1e-5f)
                frame.push_back(&box);
        }
        ASSERT_EQ(frame.size(), 8u) << "layer " << i;
        auto covered = [&](float x, float z) {
            for (const ShapeInstance* box : frame)
                if (InBox({x, top.y, z}, *box) && InBox({x, bottom, z}, *box)) return true;
            return false;
        };
        // Points on the layer's top between its edge and the next layer's edge are drawn,
        // the middle of the next layer's footprint is not.
        const float hx = 0.5f * under.size.x, hz = 0.5f * under.size.z;
        const float ox = 0.5f * over.size.x, oz = 0.5f * over.size.z;
        const float cz = under.centre.z, oc = over.centre.z;
        for (float t : {0.0f, 0.5f, 0.999f}) {
            float x = ox + (hx - ox) * t, z = oz + (hz - oz) * t;
            EXPECT_TRUE(covered(x, cz)) << "layer " << i << " right rim, t " << t;
            EXPECT_TRUE(covered(-x, cz)) << "layer " << i << " left rim, t " << t;
            EXPECT_TRUE(covered(0, cz + (oc - cz) + z)) << "layer " << i << " back rim, t " << t;
            EXPECT_TRUE(covered(-x, cz - hz)) << "layer " << i << " corner, t " << t;
        }
        EXPECT_FALSE(covered(0, oc)) << "layer " << i << ": its hidden middle is drawn";
        EXPECT_FALSE(covered(0.9f * ox, oc + 0.9f * oz)) << "layer " << i;
    }
}

TEST(ShapeBatchesTest, BoxesThatMayShowTheirTopAreDrawnWhole) {
    struct Case {
        const char* name;
        Vec3 eye;
        Mat4 under, over;
        Color underColor, overColor;
    };
    const Mat4 sand = At(kSand.centre, kSand.size), grass = At(kGrass.centre, kGrass.size);
    const Case cases[] = {
        {"seen from below the island", {0, -5, -4}, sand, grass, kOpaque, kOpaque},
        {"a crate standing in the grass", kAboveTheIsland, grass, At({0, 0, -4}), kOpaque, kOpaque},
        {"grass wider than the sand", kAboveTheIsland, sand, At(kGrass.centre, {9.9f, 0.2f, 17.5f}),
         kOpaque, kOpaque},
        {"a slab floating over it", kAboveTheIsland, sand,
         At(kGrass.centre + Vec3{0, 0.2f, 0}, kGrass.size), kOpaque, kOpaque},
        {"the sand's top above the grass", kAboveTheIsland,
         At(kSand.centre + Vec3{0, 0.1f, 0}, kSand.size), grass, kOpaque, kOpaque},
        {"turned grass", kAboveTheIsland, sand, Mat4::TRS(kGrass.centre, {0, 10, 0}, kGrass.size),
         kOpaque, kOpaque},
        {"turned sand", kAboveTheIsland, Mat4::TRS(kSand.centre, {0, 10, 0}, kSand.size), grass,
         kOpaque, kOpaque},
        {"see-through grass", kAboveTheIsland, sand, grass, kOpaque, kSeeThrough},
        {"see-through sand", kAboveTheIsland, sand, grass, kSeeThrough, kOpaque},
        {"two equal boxes", kAboveTheIsland, sand, sand, kOpaque, kOpaque},
    };
    for (const Case& c : cases) {
        ShapeBatches b;
        b.Begin(c.eye);
        b.Add(ShapeKind::Box, c.under, c.underColor);
        b.Add(ShapeKind::Box, c.over, c.overColor);
        b.Finish();
        EXPECT_EQ(b.instances().size(), 2u) << c.name;
    }
}

TEST(LevelBoxBoundsTest, OnlyBoxesSquareToTheWorldHaveBounds) {
    auto bounds = platform::render::LevelBoxBounds(At({1, 2, 3}, {2, 4, 6}));
    ASSERT_TRUE(bounds.has_value());
    EXPECT_EQ(bounds->first, (Vec3{0, 0, 0}));
    EXPECT_EQ(bounds->second, (Vec3{2, 4, 6}));
    EXPECT_FALSE(platform::render::LevelBoxBounds(Mat4::TRS({}, {0, 30, 0}, Vec3::One())));
    EXPECT_FALSE(platform::render::LevelBoxBounds(At({}, {-1, 1, 1}))) << "mirrored";
    EXPECT_FALSE(platform::render::LevelBoxBounds(At({}, {1, 0, 1}))) << "flattened";
}

TEST(ShapeBatchesTest, AnUnknownKindIsLeftOutAndAnEmptyFrameDrawsNothing) {
    ShapeBatches b;
    b.Begin(kEye);
    EXPECT_FALSE(b.Add(static_cast<ShapeKind>(7), At({0, 0, 0}), kOpaque));
    EXPECT_FALSE(b.Add(static_cast<ShapeKind>(-1), At({0, 0, 0}), kOpaque));
    b.Finish();
    EXPECT_TRUE(b.draws().empty());
    EXPECT_TRUE(b.instances().empty());
}

TEST(ShapeBatchesTest, InstancesCarryTheMatrixNormalsAndColour) {
    ShapeBatches b;
    b.Begin(kEye);
    Mat4 model = Mat4::TRS({1, 2, 3}, {0, 90, 0}, {2, 1, 1});
    b.Add(ShapeKind::Cone, model, {0.25f, 0.5f, 0.75f, 1});
    b.Finish();
    ASSERT_EQ(b.instances().size(), 1u);
    const ShapeInstance& i = b.instances()[0];
    for (int k = 0; k < 16; ++k) EXPECT_FLOAT_EQ(i.model[k], model.m[k]);
    EXPECT_FLOAT_EQ(i.color[0], 0.25f);
    EXPECT_FLOAT_EQ(i.color[2], 0.75f);
    // The normal matrix takes the local up to the world's up under a turn about y.
    EXPECT_NEAR(i.normal[4], 1, 1e-5f);
}

TEST(ShapeBatchesTest, AWarmFrameReusesItsStorage) {
    ShapeBatches b;
    auto frame = [&] {
        b.Begin(kEye);
        for (int i = 0; i < 300; ++i)
            b.Add(static_cast<ShapeKind>(i % 5), At({static_cast<float>(i), 0, 0}),
                  i % 7 == 0 ? kSeeThrough : kOpaque);
        b.Finish();
    };
    frame();
    const ShapeInstance* instances = b.instances().data();
    const ShapeDraw* draws = b.draws().data();
    size_t drawCount = b.draws().size();
    frame();
    EXPECT_EQ(b.instances().data(), instances);
    EXPECT_EQ(b.draws().data(), draws);
    EXPECT_EQ(b.draws().size(), drawCount) << "the same frame, the same draws";
}

TEST(FarthestCornerDistanceTest, MeasuresToTheFarCornerOfTheWorldBox) {
    struct Case {
        const char* name;
        Mat4 model;
        Vec3 eye;
        float expected;
    };
    const Case cases[] = {
        {"unit cube, eye on an axis",
         Mat4::Identity(),
         {0, 0, 5},
         std::sqrt(0.25f + 0.25f + 5.5f * 5.5f)},
        {"eye inside", Mat4::Identity(), {0, 0, 0}, std::sqrt(0.75f)},
        {"stretched along x", Mat4::Scaling({10, 1, 1}), {0, 0, 0}, std::sqrt(25.5f)},
        // A quarter turn about y swaps the box's x and z extents.
        {"turned", Mat4::TRS({0, 0, 0}, {0, 90, 0}, {10, 1, 1}), {0, 0, 0}, std::sqrt(25.5f)},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(FarthestCornerDistance(c.model, c.eye), c.expected, 1e-4f) << c.name;
}

// --- the flat ends a draw leaves out -------------------------------------------------------

using platform::render::BuildMesh;
using platform::render::EndsFacing;
using platform::render::MeshData;
using platform::render::ShapePart;

// Does any triangle of `mesh` whose vertices all lie at local height `y` (one end) face `eye`
// under `model`? As the rasteriser's culling sees it: the triangle's screen winding is the sign
// of its world normal against the way to the eye.
bool EndFaces(const MeshData& mesh, const Mat4& model, Vec3 eye, float y) {
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        Vec3 p[3];
        bool atEnd = true;
        for (int i = 0; i < 3; ++i) {
            const Vec3 local = mesh.vertices[mesh.indices[t + i]].position;
            atEnd = atEnd && std::fabs(local.y - y) < 1e-6f;
            p[i] = model.TransformPoint(local);
        }
        if (!atEnd) continue;
        Vec3 n = platform::Cross(p[1] - p[0], p[2] - p[0]);
        // A mirroring model turns the winding round, as the pass's front face does.
        const Vec3 c0{model.at(0, 0), model.at(1, 0), model.at(2, 0)};
        const Vec3 c1{model.at(0, 1), model.at(1, 1), model.at(2, 1)};
        const Vec3 c2{model.at(0, 2), model.at(1, 2), model.at(2, 2)};
        if (platform::Dot(c0, platform::Cross(c1, c2)) < 0) n = n * -1.0f;
        if (platform::Dot(n, eye - p[0]) > 0) return true;
    }
    return false;
}

TEST(ShapeBatchesTest, AnEndLeftOutIsOneNoTriangleOfWhichFacesTheEye) {
    const MeshData cylinder = BuildMesh(ShapeKind::Cylinder);
    const MeshData cone = BuildMesh(ShapeKind::Cone);
    // Models turned, tilted, squashed and mirrored, seen from all round.
    const Mat4 models[] = {
        At({0, 0.5f, 0}, {0.4f, 1, 0.4f}),
        Mat4::TRS({1, 0.2f, -2}, {90, 0, 0}, {0.3f, 1.5f, 0.3f}),
        Mat4::TRS({-1, 1, 0}, {30, 45, 70}, {0.5f, 0.2f, 0.8f}),
        Mat4::TRS({0, 0, 3}, {0, 20, 0}, {-0.5f, 1, 0.5f}),
        At({2, 0.003f, 1}, {1.2f, 0.001f, 1.1f}),
    };
    int leftOut = 0;
    for (const Mat4& model : models) {
        for (int i = 0; i < 200; ++i) {
            const float a = 0.7f * static_cast<float>(i), r = 2.0f + static_cast<float>(i % 7);
            const Vec3 eye{r * std::cos(a), 6.0f * std::sin(1.3f * a), r * std::sin(a)};
            const auto seen = EndsFacing(model, eye);
            if (!seen.top) {
                ++leftOut;
                EXPECT_FALSE(EndFaces(cylinder, model, eye, 0.5f)) << "eye " << i;
            }
            if (!seen.bottom) {
                ++leftOut;
                EXPECT_FALSE(EndFaces(cylinder, model, eye, -0.5f)) << "eye " << i;
                EXPECT_FALSE(EndFaces(cone, model, eye, -0.5f)) << "eye " << i;
            }
        }
    }
    EXPECT_GT(leftOut, 500) << "hardly an end was left out: the test shows nothing";
}

TEST(ShapeBatchesTest, DrawsLeaveOutTheEndsTurnedAway) {
    struct Case {
        const char* name;
        ShapeKind kind;
        Mat4 model;
        Color color;
        bool ground;  // added as a ground disc
        ShapePart part;
    };
    // kEye stands above and in front of the origin.
    const Case cases[] = {
        {"a trunk seen from above", ShapeKind::Cylinder, At({0, 0.5f, 0}), kOpaque, false,
         ShapePart::NoBottom},
        {"a beam over the eye", ShapeKind::Cylinder, At({0, 20, 0}), kOpaque, false,
         ShapePart::NoTop},
        {"a tree top", ShapeKind::Cone, At({0, 1, 0}), kOpaque, false, ShapePart::NoBottom},
        {"a cone over the eye", ShapeKind::Cone, At({0, 20, 0}), kOpaque, false, ShapePart::Whole},
        {"a see-through drum", ShapeKind::Cylinder, At({0, 0.5f, 0}), kSeeThrough, false,
         ShapePart::Whole},
        {"a ground shadow", ShapeKind::Cylinder, At({0, 0.003f, 0}, {1, 0.001f, 1}), kOpaque, true,
         ShapePart::TopOnly},
        {"a ground disc over the eye", ShapeKind::Cylinder, At({0, 20, 0}, {1, 0.001f, 1}), kOpaque,
         true, ShapePart::NoTop},
        {"a sphere", ShapeKind::Sphere, At({0, 0.5f, 0}), kOpaque, false, ShapePart::Whole},
    };
    for (const Case& c : cases) {
        ShapeBatches b;
        b.Begin(kEye);
        if (c.ground)
            b.AddGroundDisc(c.model, c.color);
        else
            b.Add(c.kind, c.model, c.color);
        b.Finish();
        ASSERT_EQ(b.draws().size(), 1u) << c.name;
        EXPECT_EQ(b.draws()[0].part, c.part) << c.name;
    }
    // Trunks and shadows take draws of their own, each with all of its kind.
    ShapeBatches b;
    b.Begin(kEye);
    b.Add(ShapeKind::Cylinder, At({0, 0.5f, 0}), kOpaque);
    b.AddGroundDisc(At({1, 0.003f, 0}, {1, 0.001f, 1}), kOpaque);
    b.Add(ShapeKind::Cylinder, At({2, 0.5f, 0}), kOpaque);
    b.AddGroundDisc(At({3, 0.003f, 0}, {1, 0.001f, 1}), kOpaque);
    b.Finish();
    ASSERT_EQ(b.draws().size(), 2u);
    EXPECT_EQ(b.draws()[0].instanceCount, 2u);
    EXPECT_EQ(b.draws()[1].instanceCount, 2u);
}

}  // namespace
