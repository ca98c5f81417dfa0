// SPDX-License-Identifier: MIT
// Bursts are a pure function of their age: start at the emitter, spread, fade out.
#include <gtest/gtest.h>

#include "platform/render/ParticleBurst.h"

using platform::Vec3;
using platform::render::BurstCount;
using platform::render::BurstParams;
using platform::render::BurstParticleAt;

namespace {

// With a lifetime of 1, the age passed in is also the share of the life already spent.
BurstParams Burst(float age) {
    BurstParams b;
    b.origin = {1, 2, 3};
    b.color = {1, 0.5f, 0, 0.8f};
    b.count = 20;
    b.lifetime = 1;
    b.speed = 2;
    b.age = age;
    return b;
}

TEST(ParticleBurstTest, StartsAtTheEmitterSpreadsAndFadesToNothing) {
    // The starting 2 lies above the burst's alpha of 0.8, so the first falling check has something
    // to beat.
    float lastAlpha = 2, lastSpread = -1;
    for (float age : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
        float spread = 0, alpha = 0;
        for (int i = 0; i < 20; ++i) {
            auto p = BurstParticleAt(Burst(age), i);
            // Summing twentieths gives the mean distance from the origin, so single particles may
            // differ in speed.
            spread += platform::Distance(p.position, {1, 2, 3}) / 20;
            alpha = p.color.a;
            EXPECT_EQ(p.color.r, 1);
        }
        if (age == 0) {
            EXPECT_FLOAT_EQ(spread, 0);
        } else {
            EXPECT_GT(spread, lastSpread) << "at age " << age;
        }
        EXPECT_LT(alpha, lastAlpha);
        lastAlpha = alpha;
        lastSpread = spread;
    }
    EXPECT_FLOAT_EQ(lastAlpha, 0);
}

TEST(ParticleBurstTest, ParticlesFlyApartInDifferentDirections) {
    // Both share one burst and age, so only the index can set them apart.
    auto a = BurstParticleAt(Burst(0.5f), 0), b = BurstParticleAt(Burst(0.5f), 7);
    EXPECT_GT(platform::Distance(a.position, b.position), 0.1f);
}

TEST(ParticleBurstTest, CountsOutsideTheBudgetAreClamped) {
    BurstParams b = Burst(0);
    // Negative counts draw nothing and 100000 stops at 256; the first pair spells out its type so
    // the others can be bare braces.
    for (auto [count, drawn] : {std::pair{-5, 0}, {0, 0}, {12, 12}, {100000, 256}}) {
        b.count = count;
        EXPECT_EQ(BurstCount(b), drawn) << count;
    }
}

}  // namespace
