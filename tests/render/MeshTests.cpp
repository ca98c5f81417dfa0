// SPDX-License-Identifier: MIT
// The solids are checked as geometry: closed, outward facing, unit sized and with the
// vertex counts the draw calls were sized for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/render/Meshes.h"

using platform::Cross;
using platform::Dot;
using platform::Length;
using platform::ShapeKind;
using platform::Vec3;
using platform::render::BuildMesh;
using platform::render::MeshData;

namespace {

constexpr float kPi = 3.14159265f;
constexpr int kSegments = 24;

struct MeshCase {
    ShapeKind kind;
    size_t vertices;
    size_t indices;
    float volume;  // exact volume of the ideal solid; 0 for the open plane
    Vec3 minCorner, maxCorner;
};

const MeshCase kCases[] = {
    {ShapeKind::Box, 24, 36, 1.0f, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {ShapeKind::Plane, 4, 6, 0.0f, {-0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}},
    // side strip of two rings plus two capped discs
    {ShapeKind::Cylinder,
     2 * (kSegments + 1) + 2 * (kSegments + 2),
     6 * kSegments * 2,
     kPi * 0.25f,
     {-0.5f, -0.5f, -0.5f},
     {0.5f, 0.5f, 0.5f}},
    // base ring, one tip per side, base disc
    {ShapeKind::Cone,
     (kSegments + 1) + kSegments + (kSegments + 2),
     3 * kSegments * 2,
     kPi * 0.25f / 3.0f,
     {-0.5f, -0.5f, -0.5f},
     {0.5f, 0.5f, 0.5f}},
    // 13 rings of 25, one triangle per quad at each pole row
    {ShapeKind::Sphere,
     13 * 25,
     3 * (2 * 24 * 12 - 2 * 24),
     kPi / 6.0f,
     {-0.5f, -0.5f, -0.5f},
     {0.5f, 0.5f, 0.5f}},
    // twenty flat faces of three corners each; the volume of its fixed uneven corners
    {ShapeKind::Rock, 60, 60, 0.4464494f, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
};

class MeshTest : public ::testing::TestWithParam<MeshCase> {};

// Divergence theorem: only a closed surface whose triangles all face out sums to its volume.
float SignedVolume(const MeshData& m) {
    float v = 0;
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        Vec3 a = m.vertices[m.indices[t]].position;
        Vec3 b = m.vertices[m.indices[t + 1]].position;
        Vec3 c = m.vertices[m.indices[t + 2]].position;
        v += Dot(a, Cross(b, c)) / 6.0f;
    }
    return v;
}

TEST_P(MeshTest, HasTheExpectedVertexAndIndexCounts) {
    const MeshCase& c = GetParam();
    MeshData m = BuildMesh(c.kind, kSegments);
    EXPECT_EQ(m.vertices.size(), c.vertices);
    EXPECT_EQ(m.indices.size(), c.indices);
    for (uint16_t i : m.indices) ASSERT_LT(i, m.vertices.size());
}

TEST_P(MeshTest, FillsTheUnitCubeExactly) {
    const MeshCase& c = GetParam();
    MeshData m = BuildMesh(c.kind, kSegments);
    Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    for (const auto& v : m.vertices) {
        lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y),
              std::min(lo.z, v.position.z)};
        hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y),
              std::max(hi.z, v.position.z)};
    }
    const float eps = 1e-5f;
    EXPECT_NEAR(lo.x, c.minCorner.x, eps);
    EXPECT_NEAR(lo.y, c.minCorner.y, eps);
    EXPECT_NEAR(lo.z, c.minCorner.z, eps);
    EXPECT_NEAR(hi.x, c.maxCorner.x, eps);
    EXPECT_NEAR(hi.y, c.maxCorner.y, eps);
    EXPECT_NEAR(hi.z, c.maxCorner.z, eps);
}

TEST_P(MeshTest, NormalsAreUnitAndAgreeWithTheirTriangles) {
    MeshData m = BuildMesh(GetParam().kind, kSegments);
    for (const auto& v : m.vertices) ASSERT_NEAR(Length(v.normal), 1.0f, 1e-5f);
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const auto& a = m.vertices[m.indices[t]];
        const auto& b = m.vertices[m.indices[t + 1]];
        const auto& c = m.vertices[m.indices[t + 2]];
        Vec3 face = Cross(b.position - a.position, c.position - a.position);
        ASSERT_GT(Length(face), 1e-7f) << "degenerate triangle " << t / 3;
        for (const auto* v : {&a, &b, &c})
            ASSERT_GT(Dot(face, v->normal), 0.0f) << "triangle " << t / 3 << " faces inward";
    }
}

TEST_P(MeshTest, ClosedSolidsEncloseTheirVolume) {
    const MeshCase& c = GetParam();
    // 24 sides lose a little volume against the ideal round solid; the open plane has none.
    float v = SignedVolume(BuildMesh(c.kind, kSegments));
    EXPECT_GE(v, c.volume * 0.95f);
    EXPECT_LE(v, c.volume * 1.0001f);
}

INSTANTIATE_TEST_SUITE_P(AllShapes, MeshTest, ::testing::ValuesIn(kCases), [](const auto& info) {
    return std::string(platform::ShapeKindName(info.param.kind));
});

TEST(MeshPackTest, EachRangeDrawsItsOwnSolidFromTheSharedVertices) {
    using platform::render::kDetailLevels;
    using platform::render::kDetailSegments;
    auto pack = platform::render::PackAllMeshes(kSegments);
    for (int level = 0; level < kDetailLevels; ++level) {
        for (const MeshCase& c : kCases) {
            // Boxes and planes have no sides: every level is the one solid.
            bool round = c.kind == ShapeKind::Sphere || c.kind == ShapeKind::Cylinder ||
                         c.kind == ShapeKind::Cone;
            MeshData alone = level == 0 || !round ? BuildMesh(c.kind, kSegments)
                                                  : platform::render::BuildReducedMesh(
                                                        c.kind, kDetailSegments[level], kSegments);
            const auto& r = pack.range(c.kind, level);
            ASSERT_EQ(r.indexCount, alone.indices.size()) << "level " << level;
            for (uint32_t i = 0; i < r.indexCount; ++i) {
                Vec3 packed = pack.data.vertices[pack.data.indices[r.firstIndex + i]].position;
                ASSERT_EQ(packed, alone.vertices[alone.indices[i]].position) << "level " << level;
            }
        }
    }
    // Fewer sides at each level: that is what they are for.
    for (ShapeKind k : {ShapeKind::Sphere, ShapeKind::Cylinder, ShapeKind::Cone})
        for (int level = 1; level < kDetailLevels; ++level)
            EXPECT_LT(pack.range(k, level).indexCount, pack.range(k, level - 1).indexCount);
}

// A solid with fewer sides stands in for the full one on screen: as wide as it, not shrunk
// into its circle, and just as tall.
TEST(MeshTest, ReducedSolidsKeepTheFullOnesSize) {
    using platform::render::BuildReducedMesh;
    struct Case {
        ShapeKind kind;
        float tolerance;  // of the volume
    };
    for (Case c : {Case{ShapeKind::Cylinder, 0.001f}, Case{ShapeKind::Cone, 0.001f},
                   Case{ShapeKind::Sphere, 0.001f}}) {
        const float full = SignedVolume(BuildMesh(c.kind, kSegments));
        for (int sides : {12, 8}) {
            MeshData reduced = BuildReducedMesh(c.kind, sides, kSegments);
            EXPECT_NEAR(SignedVolume(reduced) / full, 1.0f, c.tolerance)
                << platform::ShapeKindName(c.kind) << " of " << sides << " sides";
            EXPECT_LT(SignedVolume(BuildMesh(c.kind, sides)) / full, 1.0f - c.tolerance / 2)
                << "the plain polygon shrinks";
            float top = 0;
            for (const auto& v : reduced.vertices) top = std::max(top, v.position.y);
            if (c.kind != ShapeKind::Sphere) {
                EXPECT_FLOAT_EQ(top, 0.5f) << "height kept";
            }
        }
    }
}

TEST(MeshTest, SegmentCountsOutsideTheRangeAreClamped) {
    EXPECT_EQ(BuildMesh(ShapeKind::Cylinder, 0).indices.size(), 6u * 3 * 2);
    EXPECT_EQ(BuildMesh(ShapeKind::Cylinder, 100000).indices.size(),
              6u * platform::render::kMaxSegments * 2);
}

}  // namespace
