// SPDX-License-Identifier: MIT
#include "platform/render/FrameTimes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace platform::render {

// Sorts frame times into a histogram and reads the logged figures back out of it. Add updates
// bins, count, total and longest together, so the bins always sum to count_, which Percentile
// relies on. Summary gathers the figures into one line and changes nothing.
FrameTimes::FrameTimes() : bins_(kBins, 0) {}

void FrameTimes::Add(double seconds) {
    if (!std::isfinite(seconds) || seconds < 0) return;
    auto bin = static_cast<int64_t>(seconds / kBinSeconds);
    // A frame of 16.67 ms lands in bin 166; from one second on the index is held at 9999.
    bins_[static_cast<size_t>(std::min<int64_t>(bin, kBins - 1))]++;
    ++count_;
    total_ += seconds;
    longest_ = std::max(longest_, seconds);
}

double FrameTimes::mean() const {
    return count_ > 0 ? total_ / static_cast<double>(count_) : 0.0;
}

double FrameTimes::longest() const {
    return longest_;
}

double FrameTimes::Percentile(double share) const {
    if (count_ == 0) return 0;
    share = std::clamp(share, 0.0, 1.0);
    // The frame at this rank (1-based) is the one the share reaches.
    auto rank =
        std::max<int64_t>(1, static_cast<int64_t>(std::ceil(share * static_cast<double>(count_))));
    // Walks up from the shortest bin until the running sum reaches the rank. With 3 frames and a
    // share of 0.5 the rank is ceil(1.5) = 2, the middle frame.
    int64_t seen = 0;
    for (int i = 0; i < kBins; ++i) {
        seen += bins_[static_cast<size_t>(i)];
        if (seen >= rank) {
            // The last bin holds everything longer; its frames are at most the longest.
            return i == kBins - 1 ? longest_ : std::min(longest_, (i + 1) * kBinSeconds);
        }
    }
    return longest_;
}

std::string FrameTimes::Summary() const {
    char line[200];
    double m = mean();
    std::snprintf(line, sizeof line,
                  "%lld frames, mean %.2f ms (%.1f fps), p50 %.1f ms, p90 %.1f ms, p99 %.1f ms, "
                  "longest %.1f ms",
                  static_cast<long long>(count_), m * 1000, m > 0 ? 1 / m : 0.0,
                  Percentile(0.5) * 1000, Percentile(0.9) * 1000, Percentile(0.99) * 1000,
                  longest_ * 1000);
    return line;
}

}  // namespace platform::render
