// SPDX-License-Identifier: MIT
// The game's sounds: each effect its own, none like the music, and the music loops without a
// seam a listener could hear.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "game/SoundBank.h"
#include "platform/audio/Mixer.h"

namespace {

constexpr int kBands = 48;

// What tells sounds apart by ear, coarsely: the share of the sound's energy in each of 48
// bands spaced evenly in pitch from 60 Hz to 12 kHz, over its first 4096 frames.
std::vector<double> Spectrum(const std::vector<float>& s) {
    const size_t n = std::min<size_t>(s.size(), 4096);
    std::vector<double> bands(kBands);
    double total = 0;
    for (int b = 0; b < kBands; ++b) {
        const double hz = 60.0 * std::pow(200.0, b / (kBands - 1.0));
        double re = 0, im = 0;
        for (size_t i = 0; i < n; ++i) {
            const double w = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / n);  // Hann
            const double a = 2 * std::numbers::pi * hz * i / platform::audio::kSampleRate;
            re += w * s[i] * std::cos(a);
            im += w * s[i] * std::sin(a);
        }
        bands[b] = re * re + im * im;
        total += bands[b];
    }
    for (double& v : bands) v = total > 0 ? v / total : 0;
    return bands;
}

double Similarity(const std::vector<double>& a, const std::vector<double>& b) {
    double ab = 0, aa = 0, bb = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        ab += a[i] * b[i];
        aa += a[i] * a[i];
        bb += b[i] * b[i];
    }
    return ab / std::sqrt(aa * bb);
}

struct Made {
    std::string name;
    std::vector<float> samples;
    std::vector<double> spectrum;
};

std::vector<Made> Everything() {
    std::vector<Made> all;
    for (int i = 0; i < kSoundCueCount; ++i) {
        const auto cue = static_cast<SoundCue>(i);
        all.push_back({std::string(SoundCueName(cue)), sound_bank::Effect(cue), {}});
    }
    all.push_back({"music", sound_bank::Music(), {}});
    for (Made& m : all) m.spectrum = Spectrum(m.samples);
    return all;
}

TEST(SoundBankTest, EveryEffectIsShortQuietEnoughAndEndsInSilence) {
    for (int i = 0; i < kSoundCueCount; ++i) {
        const auto cue = static_cast<SoundCue>(i);
        const std::vector<float> s = sound_bank::Effect(cue);
        SCOPED_TRACE(std::string(SoundCueName(cue)));
        ASSERT_FALSE(s.empty());
        EXPECT_LE(s.size(), static_cast<size_t>(3 * platform::audio::kSampleRate));
        float peak = 0;
        for (float v : s) peak = std::max(peak, std::abs(v));
        EXPECT_GT(peak, 0.2f);
        EXPECT_LE(peak, 0.9f);
        EXPECT_LT(std::abs(s.back()), 1e-3f) << "an effect that stops on a step clicks";
        EXPECT_GE(sound_bank::MaxCopies(cue), 1);
    }
}

// Two sounds are told apart when their spectra differ (similarity below 0.9) or one lasts at
// least half as long again as the other.
TEST(SoundBankTest, EachEffectSoundsUnlikeEveryOtherAndUnlikeTheMusic) {
    const std::vector<Made> all = Everything();
    for (size_t a = 0; a < all.size(); ++a)
        for (size_t b = a + 1; b < all.size(); ++b) {
            const double sim = Similarity(all[a].spectrum, all[b].spectrum);
            const double la = static_cast<double>(all[a].samples.size());
            const double lb = static_cast<double>(all[b].samples.size());
            const bool longer = std::max(la, lb) >= 1.5 * std::min(la, lb);
            EXPECT_TRUE(sim < 0.9 || longer) << all[a].name << " and " << all[b].name
                                             << ": spectra alike (" << sim << ") and about as long";
        }
}

// The track repeats from its first frame after its last: that step must be no larger than the
// largest step between two neighbours inside the track.
TEST(SoundBankTest, TheMusicLoopsWithoutAStepAtItsSeam) {
    const std::vector<float> m = sound_bank::Music();
    ASSERT_EQ(m.size(),
              static_cast<size_t>(sound_bank::kMusicSeconds * platform::audio::kSampleRate));
    float largest = 0;
    for (size_t i = 1; i < m.size(); ++i) largest = std::max(largest, std::abs(m[i] - m[i - 1]));
    EXPECT_LE(std::abs(m.front() - m.back()), largest);
    EXPECT_GT(largest, 0.0f);
}

}  // namespace
