// SPDX-License-Identifier: MIT
#include "platform/render/Meshes.h"

#include <algorithm>
#include <cmath>

namespace platform::render {
namespace {

// Builds the triangle meshes of the shape kinds and packs them into one vertex and one index
// array. BuildMesh picks the builder for a kind, and the builders add to a MeshData through
// AddVertex and AddTriangle. BuildReducedMesh takes a coarser solid and scales it until its volume
// matches the full one. PackAllMeshes runs both over the detail levels, and Append shifts each
// mesh's indices so they stay valid in the shared array. No state is kept between calls.
constexpr float kPi = 3.14159265358979f;
constexpr float kHalf = 0.5f;

// Normals may come in at any length but zero, as they are normalised here: the cylinder passes
// ones of length 0.5. The returned index holds only while the mesh has at most 65536 vertices.
uint16_t AddVertex(MeshData& m, Vec3 p, Vec3 n) {
    m.vertices.push_back({p, Normalize(n)});
    return static_cast<uint16_t>(m.vertices.size() - 1);
}

void AddTriangle(MeshData& m, uint16_t a, uint16_t b, uint16_t c) {
    m.indices.insert(m.indices.end(), {a, b, c});
}

Vec3 Axis(int i) {
    return {i == 0 ? 1.0f : 0.0f, i == 1 ? 1.0f : 0.0f, i == 2 ? 1.0f : 0.0f};
}

// A point on the circle of radius 0.5 around +y, at height y.
Vec3 Rim(float angle, float y) {
    return {kHalf * std::cos(angle), y, kHalf * std::sin(angle)};
}

float Angle(int i, int segments) {
    return 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
}

// Four corners per face so each face keeps its own flat normal.
MeshData BuildBox() {
    MeshData m;
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {1.0f, -1.0f}) {
            Vec3 n = Axis(axis) * sign;
            // For the -x face u is -y/2 and v is z/2, and their cross product points along -x.
            // Turning u alone with the sign keeps both faces of an axis wound outwards; turning v
            // as well would undo it.
            Vec3 u = Axis((axis + 1) % 3) * (sign * kHalf);  // cross(u, v) is along n
            Vec3 v = Axis((axis + 2) % 3) * kHalf;
            Vec3 c = n * kHalf;
            uint16_t first = AddVertex(m, c - u - v, n);
            AddVertex(m, c + u - v, n);
            AddVertex(m, c + u + v, n);
            AddVertex(m, c - u + v, n);
            AddTriangle(m, first, first + 1, first + 2);
            AddTriangle(m, first, first + 2, first + 3);
        }
    }
    return m;
}

// An icosahedron whose corners sit at uneven distances from the middle (a fixed table, so
// every rock is the same solid; the renderer turns each one its own way), stretched to reach
// the unit cube's faces. Three corners a face, so each face is lit flat: a cut stone.
MeshData BuildRock() {
    // The golden ratio, which makes all edges of the icosahedron equally long before the reach
    // table moves its corners.
    const float t = (1.0f + std::sqrt(5.0f)) / 2.0f;
    Vec3 corners[12] = {{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
                        {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
    const float reach[12] = {0.92f, 1.0f,  0.86f, 0.95f, 0.9f,  0.84f,
                             1.0f,  0.88f, 0.96f, 0.82f, 0.93f, 0.89f};
    Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    for (int i = 0; i < 12; ++i) {
        corners[i] = Normalize(corners[i]) * reach[i];
        lo = {std::min(lo.x, corners[i].x), std::min(lo.y, corners[i].y),
              std::min(lo.z, corners[i].z)};
        hi = {std::max(hi.x, corners[i].x), std::max(hi.y, corners[i].y),
              std::max(hi.z, corners[i].z)};
    }
    // Centring on the bounding box and dividing by its size makes each axis run from -0.5 to 0.5.
    // This has to come before the normals are worked out, since uneven stretching tilts the faces.
    Vec3 mid = (lo + hi) * 0.5f;
    for (Vec3& c : corners) {
        c = c - mid;
        c = {c.x / (hi.x - lo.x), c.y / (hi.y - lo.y), c.z / (hi.z - lo.z)};
    }
    const int faces[20][3] = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                              {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                              {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                              {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
    MeshData m;
    for (const auto& f : faces) {
        Vec3 a = corners[f[0]], b = corners[f[1]], c = corners[f[2]];
        Vec3 n = Cross(b - a, c - a);
        // The origin lies inside the stone, so a + b + c points from it out through the face's
        // middle, and a negative product means an inward normal.
        if (Dot(n, a + b + c) < 0) {  // wound inwards: turn it round
            std::swap(b, c);
            n = n * -1.0f;
        }
        uint16_t i = AddVertex(m, a, n), j = AddVertex(m, b, n), k = AddVertex(m, c, n);
        AddTriangle(m, i, j, k);
    }
    return m;
}

MeshData BuildPlane() {
    MeshData m;
    Vec3 up{0, 1, 0};
    AddVertex(m, {-kHalf, 0, -kHalf}, up);
    AddVertex(m, {kHalf, 0, -kHalf}, up);
    AddVertex(m, {kHalf, 0, kHalf}, up);
    AddVertex(m, {-kHalf, 0, kHalf}, up);
    // For corners 0, 2, 1 the edges are (1, 0, 1) and (1, 0, 0), whose cross product is (0, 1, 0).
    // In the order 0, 1, 2 the plane would face down.
    AddTriangle(m, 0, 2, 1);
    AddTriangle(m, 0, 3, 2);
    return m;
}

// A flat disc at height y facing +y (up) or -y.
void AddCap(MeshData& m, int segments, float y, bool up) {
    Vec3 n{0, up ? 1.0f : -1.0f, 0};
    uint16_t centre = AddVertex(m, {0, y, 0}, n);
    // One rim vertex more than there are sides: the last repeats the first one's place, so the
    // loop below needs no wrap-around.
    for (int i = 0; i <= segments; ++i) AddVertex(m, Rim(Angle(i, segments), y), n);
    for (int i = 0; i < segments; ++i) {
        auto a = static_cast<uint16_t>(centre + 1 + i);
        auto b = static_cast<uint16_t>(a + 1);
        // Angles run from +x towards +z, which is clockwise seen from above, so the upper cap
        // takes its rim backwards to face up.
        if (up) {
            AddTriangle(m, centre, b, a);
        } else {
            AddTriangle(m, centre, a, b);
        }
    }
}

MeshData BuildCylinder(int segments) {
    MeshData m;
    // Each step adds a bottom vertex at an even index and a top one at the odd index after it,
    // which the side loop counts on. The caps bring their own vertices, as their normals differ.
    for (int i = 0; i <= segments; ++i) {
        float a = Angle(i, segments);
        Vec3 n = Rim(a, 0);
        AddVertex(m, Rim(a, -kHalf), n);
        AddVertex(m, Rim(a, kHalf), n);
    }
    for (int i = 0; i < segments; ++i) {
        auto bottom = static_cast<uint16_t>(2 * i), top = static_cast<uint16_t>(2 * i + 1);
        auto nextBottom = static_cast<uint16_t>(bottom + 2),
             nextTop = static_cast<uint16_t>(top + 2);
        AddTriangle(m, bottom, top, nextBottom);
        AddTriangle(m, nextBottom, top, nextTop);
    }
    AddCap(m, segments, kHalf, true);
    AddCap(m, segments, -kHalf, false);
    return m;
}

// The side's normal leans up by the slope: radius 0.5 over height 1.
Vec3 ConeNormal(float angle) {
    // In radius and height the side runs along (-0.5, 1), and (1, 0.5) is at right angles to it.
    return {std::cos(angle), kHalf, std::sin(angle)};
}

MeshData BuildCone(int segments) {
    MeshData m;
    // The rim has to go in first: the side triangles use i itself as the index of rim vertex i.
    for (int i = 0; i <= segments; ++i) {
        float a = Angle(i, segments);
        AddVertex(m, Rim(a, -kHalf), ConeNormal(a));
    }
    // One tip vertex per side, its normal halfway round, so the side shades smoothly.
    for (int i = 0; i < segments; ++i) {
        float mid = (Angle(i, segments) + Angle(i + 1, segments)) * 0.5f;
        uint16_t tip = AddVertex(m, {0, kHalf, 0}, ConeNormal(mid));
        AddTriangle(m, static_cast<uint16_t>(i), tip, static_cast<uint16_t>(i + 1));
    }
    AddCap(m, segments, -kHalf, false);
    return m;
}

MeshData BuildSphere(int segments) {
    MeshData m;
    const int slices = segments;
    // 24 sides give 12 stacks. For 3 sides the division gives 1, which would leave no ring between
    // the poles, hence the floor of 2.
    const int stacks = std::max(2, segments / 2);
    for (int j = 0; j <= stacks; ++j) {
        float polar = kPi * static_cast<float>(j) / static_cast<float>(stacks);
        for (int i = 0; i <= slices; ++i) {
            float a = Angle(i, slices);
            Vec3 n{std::sin(polar) * std::cos(a), std::cos(polar), std::sin(polar) * std::sin(a)};
            AddVertex(m, n * kHalf, n);
        }
    }
    auto at = [&](int j, int i) { return static_cast<uint16_t>(j * (slices + 1) + i); };
    for (int j = 0; j < stacks; ++j) {
        for (int i = 0; i < slices; ++i) {
            // The rows at the poles collapse to a point: only one triangle per quad there.
            if (j > 0) AddTriangle(m, at(j, i), at(j, i + 1), at(j + 1, i));
            // With 24 sides and 12 stacks the two tests leave 24 * (2 * 12 - 2) = 528 triangles.
            if (j < stacks - 1) AddTriangle(m, at(j, i + 1), at(j + 1, i + 1), at(j + 1, i));
        }
    }
    return m;
}

}  // namespace

MeshData BuildMesh(ShapeKind kind, int segments) {
    segments = std::clamp(segments, 3, kMaxSegments);
    switch (kind) {
        case ShapeKind::Box:
            return BuildBox();
        case ShapeKind::Cylinder:
            return BuildCylinder(segments);
        case ShapeKind::Sphere:
            return BuildSphere(segments);
        case ShapeKind::Cone:
            return BuildCone(segments);
        case ShapeKind::Plane:
            return BuildPlane();
        case ShapeKind::Rock:
            return BuildRock();
    }
    // Reached only by a value that is none of the kinds above.
    return BuildBox();
}

namespace {

MeshRange Append(MeshPack& pack, const MeshData& mesh) {
    // Both the base and the range's start are read before anything is added; taken later they
    // would point past this mesh.
    auto base = static_cast<uint16_t>(pack.data.vertices.size());
    MeshRange range{static_cast<uint32_t>(pack.data.indices.size()),
                    static_cast<uint32_t>(mesh.indices.size())};
    pack.data.vertices.insert(pack.data.vertices.end(), mesh.vertices.begin(), mesh.vertices.end());
    for (uint16_t i : mesh.indices) pack.data.indices.push_back(static_cast<uint16_t>(base + i));
    return range;
}

// The volume a closed mesh encloses, from the tetrahedra its triangles make with the origin.
float EnclosedVolume(const MeshData& m) {
    float v = 0;
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const Vec3& a = m.vertices[m.indices[t]].position;
        const Vec3& b = m.vertices[m.indices[t + 1]].position;
        const Vec3& c = m.vertices[m.indices[t + 2]].position;
        v += Dot(a, Cross(b, c)) / 6.0f;
    }
    return v;
}

}  // namespace

MeshData BuildReducedMesh(ShapeKind kind, int sides, int fullSides) {
    MeshData m = BuildMesh(kind, sides);
    const float share = EnclosedVolume(BuildMesh(kind, fullSides)) / EnclosedVolume(m);
    // A plane encloses nothing, so its share is 0 / 0, a NaN. The negated test catches that too,
    // where share <= 0 would let it through.
    if (!(share > 0)) return m;
    // Across the round section only for cylinders and cones; every way for spheres.
    const bool sphere = kind == ShapeKind::Sphere;
    // Volume grows with the square of the width across the section, and with its cube when all
    // axes grow. An 8-sided cylinder against a 24-sided one has a share of about 1.098, so it
    // widens by 1.048.
    const float grow = sphere ? std::cbrt(share) : std::sqrt(share);
    for (MeshVertex& v : m.vertices) {
        v.position.x *= grow;
        v.position.z *= grow;
        if (sphere) v.position.y *= grow;
    }
    return m;
}

MeshPack PackAllMeshes(int segments) {
    // Must match the second dimension of MeshPack::ranges, and the kinds must number 0 to 5, as
    // they are cast from k.
    constexpr int kKinds = 6;
    MeshPack pack;
    for (int level = 0; level < kDetailLevels; ++level) {
        for (int k = 0; k < kKinds; ++k) {
            auto kind = static_cast<ShapeKind>(k);
            bool round =
                kind == ShapeKind::Sphere || kind == ShapeKind::Cylinder || kind == ShapeKind::Cone;
            if (level == 0) {
                pack.ranges[0][k] = Append(pack, BuildMesh(kind, segments));
            } else if (round) {
                pack.ranges[level][k] =
                    Append(pack, BuildReducedMesh(kind, kDetailSegments[level], segments));
            } else {
                // Works because level 0 is filled first; the copy shares the same indices and adds
                // no vertices.
                pack.ranges[level][k] = pack.ranges[0][k];
            }
        }
    }
    return pack;
}

}  // namespace platform::render
