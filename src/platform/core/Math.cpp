// SPDX-License-Identifier: MIT
#include "platform/core/Math.h"

namespace platform {

// Builds, combines, applies and inverts 4x4 transforms. Vectors are columns on the right of the
// matrix, so in a product the rightmost factor acts first. The builders start from the identity
// that Mat4 defaults to and overwrite just the entries that differ, with translation in m[12] to
// m[14].
Mat4 Mat4::Translation(Vec3 t) {
    Mat4 r;
    r.m[12] = t.x;
    r.m[13] = t.y;
    r.m[14] = t.z;
    return r;
}

Mat4 Mat4::Scaling(Vec3 s) {
    Mat4 r;
    r.m[0] = s.x;
    r.m[5] = s.y;
    r.m[10] = s.z;
    return r;
}

static Mat4 RotX(float rad) {
    Mat4 r;
    float c = std::cos(rad), s = std::sin(rad);
    r.at(1, 1) = c;
    r.at(1, 2) = -s;
    r.at(2, 1) = s;
    r.at(2, 2) = c;
    return r;
}
// The minus sign is below the diagonal, unlike in RotX and RotZ: a positive angle turns +z towards
// +x.
static Mat4 RotY(float rad) {
    Mat4 r;
    float c = std::cos(rad), s = std::sin(rad);
    r.at(0, 0) = c;
    r.at(0, 2) = s;
    r.at(2, 0) = -s;
    r.at(2, 2) = c;
    return r;
}
static Mat4 RotZ(float rad) {
    Mat4 r;
    float c = std::cos(rad), s = std::sin(rad);
    r.at(0, 0) = c;
    r.at(0, 1) = -s;
    r.at(1, 0) = s;
    r.at(1, 1) = c;
    return r;
}

// The order matters: with d = (90, 0, 90), Z takes (1, 0, 0) to (0, 1, 0) and X takes that to (0,
// 0, 1); X before Z would end at (0, 1, 0).
Mat4 Mat4::RotationEuler(Vec3 d) {
    return RotY(d.y * kDeg2Rad) * RotX(d.x * kDeg2Rad) * RotZ(d.z * kDeg2Rad);
}

// Scale acts along the object's own axes before rotation; translation comes last, so neither
// alters it.
Mat4 Mat4::TRS(Vec3 t, Vec3 e, Vec3 s) {
    return Translation(t) * RotationEuler(e) * Scaling(s);
}

// Left-handed view space (+z forward) mapped to clip space with depth in [-1, 1].
Mat4 Mat4::Perspective(float fovY, float aspect, float n, float f) {
    Mat4 r;
    float t = 1.0f / std::tan(fovY * kDeg2Rad * 0.5f);
    r.m[0] = t / aspect;
    r.m[5] = t;
    // With n = 1 and f = 3 this is 2 and m[14] is -3: z = 1 gives -1 / 1 = -1, and z = 3 gives 3 /
    // 3 = 1.
    r.m[10] = (f + n) / (f - n);
    r.m[11] = 1.0f;
    r.m[14] = -2.0f * f * n / (f - n);
    // Clears the identity's 1, so that w is exactly the view-space z taken through m[11].
    r.m[15] = 0.0f;
    return r;
}

Mat4 Mat4::Orthographic(float l, float rr, float b, float t, float n, float f) {
    Mat4 r;
    r.m[0] = 2.0f / (rr - l);
    r.m[5] = 2.0f / (t - b);
    // Depth runs along -z here, opposite to Perspective: z = -n maps to -1 and z = -f to 1.
    r.m[10] = -2.0f / (f - n);
    r.m[12] = -(rr + l) / (rr - l);
    r.m[13] = -(t + b) / (t - b);
    r.m[14] = -(f + n) / (f - n);
    return r;
}

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += at(row, k) * o.at(k, c);
            r.at(row, c) = s;
        }
    return r;
}

Vec4 Mat4::operator*(Vec4 v) const {
    return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z + at(0, 3) * v.w,
            at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z + at(1, 3) * v.w,
            at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z + at(2, 3) * v.w,
            at(3, 0) * v.x + at(3, 1) * v.y + at(3, 2) * v.z + at(3, 3) * v.w};
}

// w = 1 brings in the translation. The resulting w is dropped without a divide, so this suits
// affine matrices, not Perspective.
Vec3 Mat4::TransformPoint(Vec3 p) const {
    Vec4 r = (*this) * Vec4{p.x, p.y, p.z, 1};
    return {r.x, r.y, r.z};
}

// w = 0 leaves the translation out, but scale still changes the length.
Vec3 Mat4::TransformDirection(Vec3 d) const {
    Vec4 r = (*this) * Vec4{d.x, d.y, d.z, 0};
    return {r.x, r.y, r.z};
}

Mat4 Mat4::InverseAffine() const {
    // General 3x3 inverse of the linear part, then the translation.
    float a = at(0, 0), b = at(0, 1), c = at(0, 2);
    float d = at(1, 0), e = at(1, 1), f = at(1, 2);
    float g = at(2, 0), h = at(2, 1), i = at(2, 2);
    // Cofactors of the first row, used both for the determinant and for the first column of the
    // inverse.
    float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
    float det = a * A + b * B + c * C;
    Mat4 r;
    // A matrix that flattens space, such as a scale of 0 on one axis, has no inverse and yields
    // the identity. A uniform scale of 1e-7 does too, its determinant being about 1e-21.
    if (std::fabs(det) < 1e-20f) return r;
    float inv = 1.0f / det;
    r.at(0, 0) = A * inv;
    r.at(0, 1) = -(b * i - c * h) * inv;
    r.at(0, 2) = (b * f - c * e) * inv;
    r.at(1, 0) = B * inv;
    r.at(1, 1) = (a * i - c * g) * inv;
    r.at(1, 2) = -(a * f - c * d) * inv;
    r.at(2, 0) = C * inv;
    r.at(2, 1) = -(a * h - b * g) * inv;
    r.at(2, 2) = (a * e - b * d) * inv;
    Vec3 t = GetTranslation();
    // The inverse of L * p + t moves by minus inverse(L) * t, so the linear part must be filled in
    // first. Scale 2 with translation 4 gives 0.5 and -2: 1 goes to 6 and back to 3 - 2 = 1.
    Vec3 nt = r.TransformDirection(t);
    r.m[12] = -nt.x;
    r.m[13] = -nt.y;
    r.m[14] = -nt.z;
    return r;
}

}  // namespace platform
