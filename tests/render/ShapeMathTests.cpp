// SPDX-License-Identifier: MIT
// Normals under the transforms scene objects get: stretched, rotated, flattened, mirrored.
#include <gtest/gtest.h>

#include "platform/render/Meshes.h"
#include "platform/render/ShapeMath.h"

using platform::Dot;
using platform::Length;
using platform::Mat4;
using platform::ShapeKind;
using platform::Vec3;
using platform::render::Mat3;
using platform::render::NormalMatrix;

namespace {

// Builds normal matrices from model transforms and checks them against geometry moved by the same
// transform, using sphere and box meshes and a flattened plane. Apply multiplies a column-major
// 3x3 matrix by a vector, so m[0], m[1] and m[2] form the first column. Its result is not
// normalised; tests that need a unit vector do that themselves.
Vec3 Apply(const Mat3& m, Vec3 v) {
    return {m[0] * v.x + m[3] * v.y + m[6] * v.z, m[1] * v.x + m[4] * v.y + m[7] * v.z,
            m[2] * v.x + m[5] * v.y + m[8] * v.z};
}

struct TransformCase {
    const char* name;
    Mat4 model;
};

TEST(NormalMatrixTest, NormalsPointOutAndStayBoundedUnderAnyScale) {
    const TransformCase cases[] = {
        {"stretched", Mat4::Scaling({3, 1, 0.25f})},
        {"rotated and stretched", Mat4::TRS({5, 1, -2}, {30, 45, 10}, {2, 0.5f, 1})},
        {"mirrored", Mat4::Scaling({-1, 2, 1})},
        {"huge", Mat4::Scaling({400, 1, 400})},
    };
    auto mesh = platform::render::BuildMesh(ShapeKind::Sphere);
    for (const auto& c : cases) {
        Mat3 n = NormalMatrix(c.model);
        Vec3 centre = c.model.TransformPoint({0, 0, 0});
        for (const auto& v : mesh.vertices) {
            // 1.7321 is just above the square root of 3: a unit normal's components add up to at
            // most that, so columns no longer than 1 cannot exceed it.
            Vec3 normal = Apply(n, v.normal);
            // No column longer than 1 whatever the scale, so half floats cannot overflow.
            ASSERT_LE(Length(normal), 1.7321f) << c.name;
            // Subtracting the centre removes the translation. For the mirrored case, normal
            // (1,0,0) must become negative in x, because its vertex moves to negative x too.
            ASSERT_GT(Dot(normal, c.model.TransformPoint(v.position) - centre), 0) << c.name;
        }
    }
}

TEST(NormalMatrixTest, FaceNormalsOfAStretchedBoxAreExact) {
    auto box = platform::render::BuildMesh(ShapeKind::Box);
    Mat4 model = Mat4::TRS({1, 2, 3}, {20, 70, -15}, {4, 0.5f, 2});
    Mat3 n = NormalMatrix(model);
    for (size_t t = 0; t + 2 < box.indices.size(); t += 3) {
        Vec3 p[3];
        for (int k = 0; k < 3; ++k)
            p[k] = model.TransformPoint(box.vertices[box.indices[t + k]].position);
        Vec3 normal = platform::Normalize(Apply(n, box.vertices[box.indices[t]].normal));
        // Two edges from one corner span the triangle's plane, so a normal perpendicular to both
        // is exact, though its sign goes unchecked here.
        EXPECT_NEAR(Dot(normal, platform::Normalize(p[1] - p[0])), 0, 1e-5f);
        EXPECT_NEAR(Dot(normal, platform::Normalize(p[2] - p[0])), 0, 1e-5f);
    }
}

TEST(NormalMatrixTest, AFlatPlaneStillFacesUp) {
    // A zero y scale makes the determinant zero, so a plain inverse transpose does not exist.
    Mat3 n = NormalMatrix(Mat4::Scaling({80, 0, 80}));
    Vec3 up = platform::Normalize(Apply(n, {0, 1, 0}));
    EXPECT_NEAR(up.y, 1, 1e-6f);
}

}  // namespace
