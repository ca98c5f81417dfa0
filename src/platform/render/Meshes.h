#pragma once
// The solids every Shape is drawn with, made once at start on the CPU. Each fits the unit
// cube centred on the origin, so a Shape's size is a plain scale: box, sphere, and the
// cylinder and cone standing along +y (cone tip up). The plane lies in XZ facing +y.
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
// The sphere drawn for spheres small on screen: a quarter of the triangles.
constexpr int kCoarseSphereSegments = 12;

MeshData BuildMesh(ShapeKind kind, int segments = kDefaultSegments);

// Where one solid sits inside the shared buffers.
struct MeshRange {
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

// All solids in one vertex and one index array; indices already point into the shared
// vertices, as GLES 3.0 has no base-vertex draws.
struct MeshPack {
    MeshData data;
    MeshRange ranges[5];
    MeshRange coarseSphere;  // the sphere with kCoarseSphereSegments sides
    const MeshRange& range(ShapeKind k) const { return ranges[static_cast<int>(k)]; }
};

MeshPack PackAllMeshes(int segments = kDefaultSegments);

}  // namespace platform::render
