#include "platform/render/ShapeBatches.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/render/ShapeMath.h"

namespace platform::render {
namespace {

// Draw order of the opaque kinds. Boxes go last: the island's ground, sand, shallows and sea
// are boxes lying under everything else, and they cover most of the screen.
constexpr ShapeKind kOpaqueOrder[kShapeKindCount] = {
    ShapeKind::Sphere, ShapeKind::Cone, ShapeKind::Cylinder, ShapeKind::Plane, ShapeKind::Box};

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

}  // namespace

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

void ShapeBatches::Begin(Vec3 eye, float pixelsPerMetre,
                         const std::optional<Mat4>& viewProjection) {
    eye_ = eye;
    pixelsPerMetre_ = pixelsPerMetre;
    viewProjection_ = viewProjection;
    pending_.clear();
    staged_.clear();
}

// The sphere's radius along the model's longest axis, as seen from the eye.
bool ShapeBatches::SmallOnScreen(const Mat4& model) const {
    if (pixelsPerMetre_ <= 0) return false;
    float longest = 0;
    for (int col = 0; col < 3; ++col)
        longest = std::max(longest, Length({model.at(0, col), model.at(1, col), model.at(2, col)}));
    float radius = 0.5f * longest;
    float distance = Length(model.GetTranslation() - eye_);
    if (distance <= radius) return false;
    return radius * pixelsPerMetre_ / (distance - radius) <= kCoarseSphereMaxRadiusPx;
}

bool ShapeBatches::Add(ShapeKind kind, const Mat4& model, Color color) {
    int k = static_cast<int>(kind);
    if (k < 0 || k >= kShapeKindCount) return false;
    if (viewProjection_ && OutOfView(*viewProjection_, model)) return true;
    auto order = static_cast<uint32_t>(pending_.size());
    bool blended = color.a < 1.0f;
    bool coarse = !blended && kind == ShapeKind::Sphere && SmallOnScreen(model);
    pending_.push_back({k, FarthestCornerDistance(model, eye_), order, blended,
                        !blended && Mirrors(model), coarse});
    staged_.push_back(MakeInstance(model, color));
    return true;
}

void ShapeBatches::Finish() {
    instances_.clear();
    draws_.clear();
    opaque_.clear();
    for (uint32_t i = 0; i < pending_.size(); ++i)
        if (!pending_[i].blended) opaque_.push_back(i);
    std::sort(opaque_.begin(), opaque_.end(), [&](uint32_t a, uint32_t b) {
        const Pending& pa = pending_[a];
        const Pending& pb = pending_[b];
        int ra = OpaqueRank(pa.kind), rb = OpaqueRank(pb.kind);
        if (ra != rb) return ra < rb;
        if (pa.coarse != pb.coarse) return pa.coarse;
        if (pa.mirrored != pb.mirrored) return pb.mirrored;
        if (pa.distance != pb.distance) return pa.distance < pb.distance;
        return pa.order < pb.order;
    });

    auto append = [&](const Pending& p) {
        auto kind = static_cast<ShapeKind>(p.kind);
        if (draws_.empty() || draws_.back().kind != kind || draws_.back().blended != p.blended ||
            draws_.back().mirrored != p.mirrored || draws_.back().coarse != p.coarse) {
            draws_.push_back({kind, static_cast<uint32_t>(instances_.size()), 0, p.blended,
                              p.mirrored, p.coarse});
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
