// SPDX-License-Identifier: MIT
#include "platform/render/ParticleBurst.h"

#include <algorithm>
#include <cmath>

namespace platform::render {
namespace {

constexpr float kGoldenAngle = 2.39996323f;
constexpr float kGravity = 2.0f;  // world units per second squared, relative to `scale`
constexpr float kParticleSize = 0.22f;

// Spreads the directions evenly over the upper cap of a sphere (a spiral), so even a
// handful of particles reads as a burst rather than a clump.
Vec3 Direction(int index, int count) {
    float t = (static_cast<float>(index) + 0.5f) / static_cast<float>(std::max(1, count));
    float y = 0.25f + 0.75f * t;
    float ring = std::sqrt(std::max(0.0f, 1.0f - y * y));
    float a = kGoldenAngle * static_cast<float>(index);
    return {ring * std::cos(a), y, ring * std::sin(a)};
}

}  // namespace

int BurstCount(const BurstParams& burst) {
    return std::clamp(burst.count, 0, kMaxParticlesPerBurst);
}

BurstParticle BurstParticleAt(const BurstParams& burst, int index) {
    float life = std::max(burst.lifetime, 1e-3f);
    float age = std::clamp(burst.age, 0.0f, life);
    float t = age / life;
    Vec3 travel = Direction(index, BurstCount(burst)) * (burst.speed * age);
    travel.y -= 0.5f * kGravity * age * age;
    BurstParticle p;
    p.position = burst.origin + travel * burst.scale;
    p.size = kParticleSize * burst.scale * (1.0f - 0.5f * t);
    p.color = burst.color;
    p.color.a = burst.color.a * (1.0f - t);
    return p;
}

}  // namespace platform::render
