// SPDX-License-Identifier: MIT
#pragma once
// Where the particles of a playing burst are, worked out from its age alone: nothing is
// stored per particle, so a burst costs no memory and restarts cleanly.
#include "platform/core/Math.h"
#include "platform/scene/Components.h"

namespace platform::render {

struct BurstParams {
    Vec3 origin;
    float scale = 1;  // the emitter's size in the world
    Color color;
    int count = 0;
    float lifetime = 1;
    float speed = 1;
    float age = 0;
};

struct BurstParticle {
    Vec3 position;
    float size = 0;  // world units across
    Color color;
};

// More than this many per burst are not drawn.
constexpr int kMaxParticlesPerBurst = 256;

int BurstCount(const BurstParams& burst);

// Particle `index` of the burst: thrown up and out over a cone, falling a little, shrinking
// and fading to nothing at the end of its life.
BurstParticle BurstParticleAt(const BurstParams& burst, int index);

}  // namespace platform::render
