// SPDX-License-Identifier: MIT
#include "platform/render/ShapeBatches.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/render/ShapeMath.h"

namespace platform::render {
namespace {

// Draw order of the opaque kinds. Boxes go last: the island's ground, sand, shallows and sea
// are boxes lying under everything else, and they cover most of the screen.
constexpr ShapeKind kOpaqueOrder[kShapeKindCount] = {ShapeKind::Sphere, ShapeKind::Rock,
                                                     ShapeKind::Cone,   ShapeKind::Cylinder,
                                                     ShapeKind::Plane,  ShapeKind::Box};

int OpaqueRank(int kind) {
    for (int i = 0; i < kShapeKindCount; ++i)
        if (static_cast<int>(kOpaqueOrder[i]) == kind) return i;
    return kShapeKindCount;
}

ShapeInstance MakeInstance(const Mat4& model, Color color) {
    ShapeInstance out{};
    std::memcpy(out.model, model.m, sizeof out.model);
    Mat3 normal = NormalMatrix(model);
    std::memcpy(out.normal, normal.data(), sizeof out.normal);
    out.color[0] = color.r;
    out.color[1] = color.g;
    out.color[2] = color.b;
    out.color[3] = color.a;
    return out;
}

// A model whose axes form a left-handed set shows its solids' triangles from the other side.
bool Mirrors(const Mat4& m) {
    Vec3 c0{m.at(0, 0), m.at(1, 0), m.at(2, 0)};
    Vec3 c1{m.at(0, 1), m.at(1, 1), m.at(2, 1)};
    Vec3 c2{m.at(0, 2), m.at(1, 2), m.at(2, 2)};
    return Dot(c0, Cross(c1, c2)) < 0;
}

// How far the frame's inner edge reaches under the box standing in it, as a share of that box's
// size: the seam between the two then lies under that box's top, where no rounding of either
// edge can open a gap to see through.
constexpr float kFrameOverlapShare = 0.02f;
// A layer is framed only when the part it hides would fill this share of the view or more.
constexpr float kFrameMinViewShare = 0.05f;
// How far the frame's boxes reach into each other, in metres.
constexpr float kFrameSeamOverlap = 1e-3f;

// Layers meant to touch (the sea's top and the shallows' bottom) may miss each other by the
// rounding of their parents' offsets; the overlap above covers what so little could show.
constexpr float kTouching = 1e-4f;

bool Inside(float lo, float hi, float outerLo, float outerHi) {
    return lo >= outerLo - kTouching && hi <= outerHi + kTouching;
}

// A level area's share of the view, roughly: its area, turned from the eye, over the distance
// to its middle squared.
float ViewShare(float area, Vec3 middle, Vec3 eye) {
    float distance = Length(middle - eye);
    if (distance <= 0) return 1;
    return area * std::fabs(eye.y - middle.y) / (distance * distance * distance);
}

float Footprint(Vec3 min, Vec3 max) {
    return (max.x - min.x) * (max.z - min.z);
}

}  // namespace

std::optional<std::pair<Vec3, Vec3>> LevelBoxBounds(const Mat4& model) {
    float scale[3];
    for (int i = 0; i < 3; ++i) {
        scale[i] = model.at(i, i);
        if (!(scale[i] > 0)) return std::nullopt;
    }
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            if (row != col && std::fabs(model.at(row, col)) > 1e-6f * scale[col])
                return std::nullopt;
    Vec3 centre = model.GetTranslation();
    Vec3 half{0.5f * scale[0], 0.5f * scale[1], 0.5f * scale[2]};
    return std::make_pair(centre - half, centre + half);
}

float FarthestCornerDistance(const Mat4& model, Vec3 eye) {
    Vec3 centre = model.GetTranslation();
    // Half extents of the world box around the unit cube: half the absolute row sums.
    float half[3];
    for (int row = 0; row < 3; ++row)
        half[row] = 0.5f * (std::fabs(model.at(row, 0)) + std::fabs(model.at(row, 1)) +
                            std::fabs(model.at(row, 2)));
    float dx = std::fabs(centre.x - eye.x) + half[0];
    float dy = std::fabs(centre.y - eye.y) + half[1];
    float dz = std::fabs(centre.z - eye.z) + half[2];
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

bool OutOfView(const Mat4& viewProjection, const Mat4& model) {
    Mat4 toClip = viewProjection * model;
    // The cube's corners in clip space: its centre plus or minus each half axis.
    float centre[4], axis[3][4];
    for (int row = 0; row < 4; ++row) {
        centre[row] = toClip.at(row, 3);
        for (int col = 0; col < 3; ++col) axis[col][row] = 0.5f * toClip.at(row, col);
    }
    // One bit per side of the view volume (x < -w, x > w, y..., z...) the corner is beyond.
    unsigned beyondAll = 0x3f;
    for (int corner = 0; corner < 8 && beyondAll != 0; ++corner) {
        float p[4];
        for (int row = 0; row < 4; ++row) {
            p[row] = centre[row];
            for (int col = 0; col < 3; ++col)
                p[row] += (corner >> col & 1) != 0 ? axis[col][row] : -axis[col][row];
        }
        unsigned beyond = 0;
        for (int i = 0; i < 3; ++i) {
            if (p[i] < -p[3]) beyond |= 1u << (2 * i);
            if (p[i] > p[3]) beyond |= 2u << (2 * i);
        }
        beyondAll &= beyond;
    }
    return beyondAll != 0;
}

EndsSeen EndsFacing(const Mat4& model, Vec3 eye) {
    const Vec3 x{model.at(0, 0), model.at(1, 0), model.at(2, 0)};
    const Vec3 up{model.at(0, 1), model.at(1, 1), model.at(2, 1)};
    const Vec3 z{model.at(0, 2), model.at(1, 2), model.at(2, 2)};
    // The ends' outward normal, whichever way the model turns the solid's axes.
    Vec3 n = Cross(x, z);
    if (Dot(n, up) < 0) n = n * -1.0f;
    const Vec3 centre = model.GetTranslation();
    const Vec3 top = centre + up * 0.5f, bottom = centre - up * 0.5f;
    const float length = Length(n);
    auto margin = [&](Vec3 to) { return 1e-4f * length * Length(to); };
    const Vec3 toTop = eye - top, toBottom = eye - bottom;
    return {Dot(n, toTop) > -margin(toTop), Dot(n, toBottom) < margin(toBottom)};
}

ShapePart ShapeBatches::PartSeen(ShapeKind kind, const Mat4& model) const {
    if (kind != ShapeKind::Cylinder && kind != ShapeKind::Cone) return ShapePart::Whole;
    const EndsSeen seen = EndsFacing(model, eye_);
    if (kind == ShapeKind::Cone) return seen.bottom ? ShapePart::Whole : ShapePart::NoBottom;
    if (seen.top && seen.bottom) return ShapePart::Whole;
    return seen.bottom ? ShapePart::NoTop : ShapePart::NoBottom;
}

void ShapeBatches::Begin(Vec3 eye, float pixelsPerMetre,
                         const std::optional<Mat4>& viewProjection) {
    eye_ = eye;
    pixelsPerMetre_ = pixelsPerMetre;
    viewProjection_ = viewProjection;
    pending_.clear();
    staged_.clear();
    levelBoxes_.clear();
}

// The level of detail by the round radius in pixels, as seen from the nearest point of the
// solid's bounding sphere.
int ShapeBatches::DetailOnScreen(ShapeKind kind, const Mat4& model) const {
    if (pixelsPerMetre_ <= 0) return 0;
    float axis[3];
    for (int col = 0; col < 3; ++col)
        axis[col] = Length({model.at(0, col), model.at(1, col), model.at(2, col)});
    // A sphere is round every way; cylinders and cones only across their local x and z.
    float round = kind == ShapeKind::Sphere ? std::max({axis[0], axis[1], axis[2]})
                                            : std::max(axis[0], axis[2]);
    float radius = 0.5f * round;
    float bounding =
        kind == ShapeKind::Sphere
            ? radius
            : 0.5f * std::sqrt(axis[0] * axis[0] + axis[1] * axis[1] + axis[2] * axis[2]);
    float distance = Length(model.GetTranslation() - eye_);
    if (distance <= bounding) return 0;
    float px = radius * pixelsPerMetre_ / (distance - bounding);
    int level = 0;
    const float* limits = kind == ShapeKind::Sphere ? kSphereDetailMaxRadiusPx : kDetailMaxRadiusPx;
    while (level + 1 < kDetailLevels && px <= limits[level + 1]) ++level;
    return level;
}

bool ShapeBatches::Add(ShapeKind kind, const Mat4& model, Color color) {
    int k = static_cast<int>(kind);
    if (k < 0 || k >= kShapeKindCount) return false;
    if (viewProjection_ && OutOfView(*viewProjection_, model)) return true;
    // Only a box that fills a fair share of the view can hide enough of another to frame it,
    // and only one as wide can hold it: the crates and steps on the island stay out of the search.
    if (kind == ShapeKind::Box && color.a >= 1.0f) {
        if (auto bounds = LevelBoxBounds(model)) {
            auto [min, max] = *bounds;
            Vec3 top{0.5f * (min.x + max.x), max.y, 0.5f * (min.z + max.z)};
            if (ViewShare(Footprint(min, max), top, eye_) >= kFrameMinViewShare)
                levelBoxes_.push_back({static_cast<uint32_t>(pending_.size()), min, max, color});
        }
    }
    Push(k, model, color);
    return true;
}

void ShapeBatches::Push(int kind, const Mat4& model, Color color) {
    auto order = static_cast<uint32_t>(pending_.size());
    bool blended = color.a < 1.0f;
    auto shape = static_cast<ShapeKind>(kind);
    bool round =
        shape == ShapeKind::Sphere || shape == ShapeKind::Cylinder || shape == ShapeKind::Cone;
    int detail = !blended && round ? DetailOnScreen(shape, model) : 0;
    pending_.push_back({kind, FarthestCornerDistance(model, eye_), order, blended,
                        !blended && Mirrors(model), detail});
    if (!blended) pending_.back().part = PartSeen(shape, model);
    staged_.push_back(MakeInstance(model, color));
}

void ShapeBatches::AddGroundDisc(const Mat4& model, Color color) {
    if (viewProjection_ && OutOfView(*viewProjection_, model)) return;
    Push(static_cast<int>(ShapeKind::Cylinder), model, color);
    Pending& p = pending_.back();
    if (!p.blended && p.part == ShapePart::NoBottom) p.part = ShapePart::TopOnly;
}

// A level box `over` hides the part of the top of a level box `under` that lies inside it when
// its footprint lies within `under`'s, that top lies between its own bottom and top, and the eye
// looks down on it from above. The largest such box frames each layer, when the part it hides
// would fill a fair share of the view.
void ShapeBatches::FrameCoveredLayers() {
    for (const LevelBox& under : levelBoxes_) {
        const LevelBox* best = nullptr;
        float bestArea = 0;
        for (const LevelBox& over : levelBoxes_) {
            if (&over == &under || eye_.y <= over.max.y) continue;
            if (!Inside(over.min.x, over.max.x, under.min.x, under.max.x) ||
                !Inside(over.min.z, over.max.z, under.min.z, under.max.z))
                continue;
            if (under.max.y < over.min.y - kTouching || under.max.y > over.max.y) continue;
            // Two equal boxes would each frame the other away.
            if (over.min == under.min && over.max == under.max) continue;
            float area = Footprint(over.min, over.max);
            if (area > bestArea) {
                best = &over;
                bestArea = area;
            }
        }
        if (best == nullptr) continue;
        // A crate on the grass hides too little of it to be worth eight boxes.
        Vec3 hidden{0.5f * (best->min.x + best->max.x), under.max.y,
                    0.5f * (best->min.z + best->max.z)};
        if (ViewShare(bestArea, hidden, eye_) >= kFrameMinViewShare) AddFrame(under, *best);
    }
}

// The frame is the eight outer boxes of a three by three grid over `under`, of its full height,
// the middle one being the hole `over` covers. Neighbouring boxes overlap by a millimetre
// instead of meeting in a seam, where the rounding of two matrices could leave a pixel
// uncovered; their outer sides are `under`'s own to the rounding of a float.
void ShapeBatches::AddFrame(const LevelBox& under, const LevelBox& over) {
    Vec3 inset = (over.max - over.min) * kFrameOverlapShare;
    const float overlap = std::min(kFrameSeamOverlap, 0.5f * std::min(inset.x, inset.z));
    const float xs[4] = {under.min.x, over.min.x + inset.x, over.max.x - inset.x, under.max.x};
    const float zs[4] = {under.min.z, over.min.z + inset.z, over.max.z - inset.z, under.max.z};
    pending_[under.pending].framed = true;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            if ((i == 1 && j == 1) || xs[i + 1] <= xs[i] || zs[j + 1] <= zs[j]) continue;
            // Inner sides reach into the neighbour (or the hole, under `over`); outer ones not.
            Vec3 lo{xs[i] - (i > 0 ? overlap : 0), under.min.y, zs[j] - (j > 0 ? overlap : 0)};
            Vec3 hi{xs[i + 1] + (i < 2 ? overlap : 0), under.max.y,
                    zs[j + 1] + (j < 2 ? overlap : 0)};
            Push(static_cast<int>(ShapeKind::Box),
                 Mat4::Translation((lo + hi) * 0.5f) * Mat4::Scaling(hi - lo), under.color);
        }
    }
}

void ShapeBatches::Finish() {
    instances_.clear();
    draws_.clear();
    opaque_.clear();
    FrameCoveredLayers();
    for (uint32_t i = 0; i < pending_.size(); ++i)
        if (!pending_[i].blended && !pending_[i].framed) opaque_.push_back(i);
    std::sort(opaque_.begin(), opaque_.end(), [&](uint32_t a, uint32_t b) {
        const Pending& pa = pending_[a];
        const Pending& pb = pending_[b];
        int ra = OpaqueRank(pa.kind), rb = OpaqueRank(pb.kind);
        if (ra != rb) return ra < rb;
        if (pa.detail != pb.detail) return pa.detail > pb.detail;
        if (pa.part != pb.part) return pa.part < pb.part;
        if (pa.mirrored != pb.mirrored) return pb.mirrored;
        if (pa.distance != pb.distance) return pa.distance < pb.distance;
        return pa.order < pb.order;
    });

    auto append = [&](const Pending& p) {
        auto kind = static_cast<ShapeKind>(p.kind);
        if (draws_.empty() || draws_.back().kind != kind || draws_.back().blended != p.blended ||
            draws_.back().mirrored != p.mirrored || draws_.back().detail != p.detail ||
            draws_.back().part != p.part) {
            draws_.push_back({kind, static_cast<uint32_t>(instances_.size()), 0, p.blended,
                              p.mirrored, p.detail, p.part});
        }
        instances_.push_back(staged_[p.order]);
        ++draws_.back().instanceCount;
    };
    for (uint32_t i : opaque_) append(pending_[i]);
    // See-through solids last, over the finished opaque picture, in the scene's order.
    for (const Pending& p : pending_)
        if (p.blended) append(p);
}

}  // namespace platform::render
