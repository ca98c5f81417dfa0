// SPDX-License-Identifier: MIT
#pragma once
// The real times of a run's frames, for the figures a front end logs at exit. Kept as a
// histogram of fixed bins, so a run of any length costs the same memory and a frame costs one
// increment: 0.1 ms bins up to one second; longer frames share the last bin (their exact
// longest is kept apart).
#include <cstdint>
#include <string>
#include <vector>

namespace platform::render {

class FrameTimes {
  public:
    static constexpr double kBinSeconds = 0.0001;
    static constexpr int kBins = 10000;

    FrameTimes();
    // One frame's real time, seconds. A negative or non-finite time (a clock gone wrong) is
    // not counted.
    void Add(double seconds);

    int64_t count() const { return count_; }
    double mean() const;     // seconds; 0 without frames
    double longest() const;  // seconds; 0 without frames
    // The time that `share` (0..1) of the frames took at most, to a bin's width (its upper
    // edge); 0 without frames.
    double Percentile(double share) const;
    // One line: frames, mean and rate, p50/p90/p99 and the longest, in milliseconds.
    std::string Summary() const;

  private:
    std::vector<uint32_t> bins_;
    int64_t count_ = 0;
    double total_ = 0, longest_ = 0;
};

}  // namespace platform::render
