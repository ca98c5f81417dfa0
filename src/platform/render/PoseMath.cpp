// SPDX-License-Identifier: MIT
#include "platform/render/PoseMath.h"

#include <algorithm>
#include <cmath>

namespace platform::render {
namespace {

// Computes a figure's joint poses from a state name, a joint's role and the seconds spent in that
// state. PoseOf picks the state's function, which returns a turn and a shift for that one role,
// and PoseMatrix applies them to the joint's own matrix. Nothing is kept between calls, so the
// same inputs give the same pose. Roles a state does not mention stay at rest.
constexpr float kTau = 6.2831853f;

// The timings the works use: a hit every second, picks in 1.5 s, hammering on a craft.
constexpr float kStridePeriod = 0.42f;  // two steps
constexpr float kHitPeriod = 1.0f;
constexpr float kHammerPeriod = 0.45f;
constexpr float kBendSeconds = 0.35f;
constexpr float kBreathPeriod = 3.0f;

// Eases in and out between 0 and 1, with 0.25 giving about 0.16 and 0.5 giving 0.5. The clamp
// makes it hold its end value, which keeps a finished bend still.
float Smooth(float x) {
    x = std::clamp(x, 0.0f, 1.0f);
    return x * x * (3 - 2 * x);
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

JointPose Turn(float x, float y = 0, float z = 0) {
    return {{x, y, z}, {}};
}

JointPose Shift(float y) {
    return {{}, {0, y, 0}};
}

JointPose Idle(std::string_view role, float t) {
    float s = std::sin(kTau * t / kBreathPeriod);
    // Adding 1 keeps the lift between 0 and 0.003, so breathing does not sink the body below its
    // rest height.
    if (role == "body") return Shift(0.0015f * (s + 1));
    if (role == "armR") return Turn(0, 0, 5 + 2 * s);
    if (role == "armL") return Turn(0, 0, -5 - 2 * s);
    if (role == "head") return Turn(2 * s);
    return {};
}

JointPose Run(std::string_view role, float t) {
    // One sine drives all the limbs: each arm takes the opposite sign to the leg on its side, so
    // they swing against each other.
    float s = std::sin(kTau * t / kStridePeriod);
    // Highest when the legs pass each other, twice a stride.
    float bob = 0.007f * (1 - std::fabs(s));
    if (role == "body") return Shift(bob);
    if (role == "legL") return Turn(32 * s);
    if (role == "legR") return Turn(-32 * s);
    if (role == "armL") return Turn(-28 * s, 0, -4);
    if (role == "armR") return Turn(28 * s, 0, 4);
    if (role == "waist") return Turn(7);
    return {};
}

// Slow wind-up overhead, a quick strike past the front, a calm return.
float SwingAngle(float p, float raised, float struck) {
    // The three pieces share their end values, at 0.55 and 0.68, and the last one returns to 0, so
    // the swing repeats without a jump.
    if (p < 0.55f) return Lerp(0, raised, Smooth(p / 0.55f));
    if (p < 0.68f) return Lerp(raised, struck, (p - 0.55f) / 0.13f);
    return Lerp(struck, 0, Smooth((p - 0.68f) / 0.32f));
}

JointPose Beat(std::string_view role, float t) {
    // Time before zero counts as zero, since fmod keeps the sign and would give a negative phase.
    float p = std::fmod(std::max(t, 0.0f), kHitPeriod) / kHitPeriod;
    float swing = SwingAngle(p, -150, -20);
    if (role == "armR") return Turn(swing);
    if (role == "armL") return Turn(swing * 0.6f, 0, -6);
    if (role == "waist")
        return Turn(p < 0.55f ? -6 * Smooth(p / 0.55f) : 16 * (1 - Smooth((p - 0.55f) / 0.45f)));
    if (role == "legL") return Turn(-10);
    if (role == "legR") return Turn(8);
    return {};
}

// `b` is how far the bend has gone, 0 upright and 1 fully down; every angle scales with it.
JointPose Bent(std::string_view role, float b) {
    if (role == "waist") return Turn(55 * b);
    if (role == "armR" || role == "armL") return Turn(-50 * b, 0, role == "armR" ? 6 : -6);
    if (role == "head") return Turn(-20 * b);
    if (role == "body") return Shift(-0.006f * b);
    if (role == "legL" || role == "legR") return Turn(-12 * b);
    return {};
}

JointPose Craft(std::string_view role, float t) {
    float p = std::fmod(std::max(t, 0.0f), kHammerPeriod) / kHammerPeriod;
    // Rises for 65 percent of the beat and falls in the rest, ending at the -25 it starts from.
    float hammer =
        p < 0.65f ? Lerp(-25, -105, Smooth(p / 0.65f)) : Lerp(-105, -25, (p - 0.65f) / 0.35f);
    if (role == "armR") return Turn(hammer);
    if (role == "armL") return Turn(-45, 0, -10);
    if (role == "waist") return Turn(18);
    if (role == "head") return Turn(-10);
    if (role == "body") return Shift(p > 0.65f ? -0.002f : 0.0f);
    return {};
}

}  // namespace

bool JointPose::IsRest() const {
    return euler == Vec3{} && offset == Vec3{};
}

JointPose PoseOf(std::string_view state, std::string_view role, float seconds) {
    // What rides on the back bobs with the body and leans with the waist.
    if (role == "carry")
        return {PoseOf(state, "waist", seconds).euler, PoseOf(state, "body", seconds).offset};
    if (state.empty() || state == "Idle") return Idle(role, seconds);
    if (state == "Run") return Run(role, seconds);
    if (state == "Beat") return Beat(role, seconds);
    // Halfway, at 0.175 s, the waist has turned 27.5 of its 55 degrees. PickUp runs the same curve
    // backward from the full bend, so it takes over where a finished PickDown stops.
    if (state == "PickDown") return Bent(role, Smooth(seconds / kBendSeconds));
    if (state == "PickUp") return Bent(role, 1 - Smooth(seconds / kBendSeconds));
    if (state == "Craft") return Craft(role, seconds);
    return {};
}

Mat4 PoseMatrix(const Mat4& local, const JointPose& pose, Vec3 pivot) {
    // Read from the right: the turn happens about the pivot in the joint's own space, then `local`
    // places the joint. The offset comes last, so the joint's own rotation and scale do not affect
    // it.
    return Mat4::Translation(pose.offset) * local * Mat4::Translation(pivot) *
           Mat4::RotationEuler(pose.euler) * Mat4::Translation(pivot * -1.0f);
}

}  // namespace platform::render
