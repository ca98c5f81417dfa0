// SPDX-License-Identifier: MIT
// The desktop's frame-time figures: percentiles from fixed bins, whatever the run's length.
#include <gtest/gtest.h>

#include <limits>

#include "platform/render/FrameTimes.h"

using platform::render::FrameTimes;

namespace {

TEST(FrameTimesTest, PercentilesOfAKnownRun) {
    FrameTimes t;
    // 90 frames of 10 ms, 9 of 20 ms and one of 250 ms.
    for (int i = 0; i < 90; ++i) t.Add(0.010);
    for (int i = 0; i < 9; ++i) t.Add(0.020);
    t.Add(0.250);
    EXPECT_EQ(t.count(), 100);
    EXPECT_NEAR(t.Percentile(0.5), 0.010, FrameTimes::kBinSeconds * 1.01);
    EXPECT_NEAR(t.Percentile(0.9), 0.010, FrameTimes::kBinSeconds * 1.01);
    EXPECT_NEAR(t.Percentile(0.91), 0.020, FrameTimes::kBinSeconds * 1.01);
    EXPECT_NEAR(t.Percentile(0.99), 0.020, FrameTimes::kBinSeconds * 1.01);
    EXPECT_DOUBLE_EQ(t.Percentile(1.0), 0.250);
    EXPECT_DOUBLE_EQ(t.longest(), 0.250);
    EXPECT_NEAR(t.mean(), (90 * 0.010 + 9 * 0.020 + 0.250) / 100, 1e-12);
}

TEST(FrameTimesTest, EdgesEmptyRunsAndBadClocks) {
    FrameTimes empty;
    EXPECT_EQ(empty.Percentile(0.5), 0);
    EXPECT_EQ(empty.mean(), 0);
    EXPECT_NE(empty.Summary().find("0 frames"), std::string::npos) << empty.Summary();

    FrameTimes t;
    t.Add(-1);
    t.Add(std::numeric_limits<double>::quiet_NaN());
    t.Add(std::numeric_limits<double>::infinity());
    EXPECT_EQ(t.count(), 0) << "a clock gone wrong is not a frame";
    // Longer than the bins reach: counted in the last bin, reported as the longest.
    t.Add(3.0);
    t.Add(0.0);
    EXPECT_EQ(t.count(), 2);
    EXPECT_DOUBLE_EQ(t.Percentile(1.0), 3.0);
    EXPECT_LE(t.Percentile(0.5), FrameTimes::kBinSeconds);
    // A share outside 0..1 is held to it.
    EXPECT_DOUBLE_EQ(t.Percentile(7), 3.0);
    EXPECT_LE(t.Percentile(-1), FrameTimes::kBinSeconds);
}

TEST(FrameTimesTest, TheSummaryNamesEveryFigure) {
    FrameTimes t;
    for (int i = 0; i < 10; ++i) t.Add(0.016);
    std::string s = t.Summary();
    for (const char* part :
         {"10 frames", "mean 16.00 ms", "62.5 fps", "p50 16.", "p90", "p99", "longest 16.0 ms"})
        EXPECT_NE(s.find(part), std::string::npos) << part << " in " << s;
}

}  // namespace
