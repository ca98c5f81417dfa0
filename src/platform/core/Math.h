// SPDX-License-Identifier: MIT
#pragma once
// Small vector and matrix types for the scene. Single precision, as the game computes.
#include <cmath>

namespace platform {

// Pi / 180; the matrix builders take degrees and convert with this just before the trigonometry.
constexpr float kDeg2Rad = 0.017453292f;

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vec2&) const = default;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    // The divisor is not checked; Normalize tests the length before it divides.
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    // Exact comparison without a tolerance. NavAgent relies on it to recognise a repeated
    // destination, so a point that differs in the last bit counts as new.
    constexpr bool operator==(const Vec3&) const = default;
    static constexpr Vec3 Zero() { return {0, 0, 0}; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
};

inline float Dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float Length(Vec3 v) {
    return std::sqrt(Dot(v, v));
}
inline float Distance(Vec3 a, Vec3 b) {
    return Length(a - b);
}
// The length of (x, z), rounded once from double: what glibc's hypotf gives, on every build
// (the browser's C library rounds its hypotf differently, and walks must not drift apart).
inline float Length2D(float x, float z) {
    return static_cast<float>(std::sqrt(static_cast<double>(x) * x + static_cast<double>(z) * z));
}
inline Vec3 Normalize(Vec3 v) {
    float l = Length(v);
    return l > 1e-12f ? v / l : Vec3{};
}
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}
inline Vec3 Scale(Vec3 a, Vec3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}

struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;
};

// Column-major 4x4 matrix (m[col*4+row]), as OpenGL expects.
struct Mat4 {
    // The builders in Math.cpp write few cells and rely on this identity for the rest.
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 Identity() { return {}; }
    static Mat4 Translation(Vec3 t);
    static Mat4 Scaling(Vec3 s);
    // Euler angles in degrees, applied as the scene does: Z, then X, then Y.
    static Mat4 RotationEuler(Vec3 degrees);
    static Mat4 TRS(Vec3 t, Vec3 eulerDegrees, Vec3 s);
    static Mat4 Perspective(float fovYDegrees, float aspect, float nearZ, float farZ);
    static Mat4 Orthographic(float left, float right, float bottom, float top, float nearZ,
                             float farZ);

    // Translation sits in column 3, so at(0, 3) is m[12].
    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }
    Mat4 operator*(const Mat4& o) const;
    Vec4 operator*(Vec4 v) const;
    // Drops w without dividing by it, so a perspective matrix needs the Vec4 product instead.
    Vec3 TransformPoint(Vec3 p) const;
    Vec3 TransformDirection(Vec3 d) const;
    Mat4 InverseAffine() const;  // rotation/scale/translation only
    Vec3 GetTranslation() const { return {m[12], m[13], m[14]}; }
};

}  // namespace platform
