// SPDX-License-Identifier: MIT
#pragma once
// The solids every Shape is drawn with, made once at start on the CPU. Each fits the unit
// cube centred on the origin, so a Shape's size is a plain scale: box, sphere, and the
// cylinder and cone standing along +y (cone tip up). The plane lies in XZ facing +y. The rock
// is an uneven twenty-sided stone reaching the cube's faces, each face with its own normal.
// Triangles wind so that cross(b - a, c - a) points out of the solid.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Components.h"

namespace platform::render {

struct MeshVertex {
    Vec3 position;
    Vec3 normal;  // unit length
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint16_t> indices;  // triangle list
};

// Round solids use this many sides, kept within 3..kMaxSegments so that every index of
// the packed solids fits 16 bits.
constexpr int kDefaultSegments = 24;
constexpr int kMaxSegments = 64;
// Round solids small on screen are drawn with fewer sides: level 0 with the full count, each
// further level with the sides given here (the 12-sided sphere has a quarter of the 24-sided
// one's triangles, the 8-sided one a tenth).
constexpr int kDetailLevels = 3;
constexpr int kDetailSegments[kDetailLevels] = {kDefaultSegments, 12, 8};

MeshData BuildMesh(ShapeKind kind, int segments = kDefaultSegments);

// A round solid with fewer sides, stood in for the one with `fullSides`: widened to the same
// volume, so it covers about as much of the screen as that one instead of shrinking into its
// circle (an 8-sided fruit would lose a fifth of its volume). Cylinders and cones widen across
// their round section only: their outline then strays from the circle at most 0.048 of the
// radius for 8 sides and 0.018 for 12, where the plain polygon's strays 0.076 and 0.034.
// Spheres, polygons in latitude too, widen every way, by 8 % for 8 sides and 2 % for 12.
MeshData BuildReducedMesh(ShapeKind kind, int sides, int fullSides = kDefaultSegments);

// Where one solid sits inside the shared buffers.
struct MeshRange {
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

// All solids in one vertex and one index array; indices already point into the shared
// vertices, as GLES 3.0 has no base-vertex draws. Boxes and planes have no sides to spare:
// every level of them is the one solid.
struct MeshPack {
    MeshData data;
    MeshRange ranges[kDetailLevels][6];
    const MeshRange& range(ShapeKind k, int detail = 0) const {
        return ranges[detail][static_cast<int>(k)];
    }
};

// `segments` is the full count of level 0; the other levels take kDetailSegments.
MeshPack PackAllMeshes(int segments = kDefaultSegments);

}  // namespace platform::render
