// SPDX-License-Identifier: MIT
#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/audio/Mixer.h"

namespace platform::audio::synth {

namespace {

// Builds sounds as mono sample buffers at kSampleRate. A caller starts from Silence, layers tones
// and noises into it with the two Add functions, and may finish with Normalize. Each Add turns its
// times into a Span of frames, then adds an oscillator or filtered noise, shaped by the envelope,
// onto what the buffer already holds. Nothing is kept between calls, so the buffer carries all the
// state.
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

float Level(const Envelope& e, float t, float length) {
    float a = e.attack > 0 && t < e.attack ? t / e.attack : 1.0f;
    float d = std::exp(-std::max(0.0f, t - e.attack) / std::max(e.decay, 1e-4f));
    float r = e.release > 0 && t > length - e.release ? (length - t) / e.release : 1.0f;
    return a * d * std::clamp(r, 0.0f, 1.0f);
}

float Shape(Wave w, float phase) {  // phase in [0, 1)
    switch (w) {
        case Wave::Sine:
            return std::sin(kTwoPi * phase);
        case Wave::Triangle:
            // Starts at its top: phase 0 gives 1, 0.25 gives 0, 0.5 gives -1.
            return 4.0f * std::abs(phase - 0.5f) - 1.0f;
        case Wave::Square:
            return phase < 0.5f ? 1.0f : -1.0f;
        case Wave::Saw:
            return 2.0f * phase - 1.0f;
    }
    return 0;
}

// The frames a sound covers, and where it writes frame i.
struct Span {
    size_t first = 0, count = 0, size = 0;
    bool wrap = false;
    float* At(std::vector<float>& out, size_t i) const {
        // In a buffer of 48000 frames with first at 47000, i = 1500 wraps to frame 500. Without
        // wrap it gives null, and callers stop there because later frames lie further out still.
        size_t at = first + i;
        if (at >= size) {
            if (!wrap) return nullptr;
            at %= size;
        }
        return &out[at];
    }
};

Span SpanOf(const std::vector<float>& out, float at, float seconds, bool wrap) {
    Span s;
    s.first = static_cast<size_t>(std::max(0.0f, at) * kSampleRate);
    s.count = static_cast<size_t>(std::max(0.0f, seconds) * kSampleRate);
    s.size = out.size();
    // An empty buffer never wraps, as the modulo in At would divide by zero.
    s.wrap = wrap && s.size > 0;
    if (!s.wrap && s.first >= s.size) s.count = 0;
    return s;
}

float OnePoleCoefficient(float cutoffHz) {
    return 1.0f - std::exp(-kTwoPi * std::clamp(cutoffHz, 1.0f, 20000.0f) / kSampleRate);
}

}  // namespace

std::vector<float> Silence(float seconds) {
    return std::vector<float>(static_cast<size_t>(std::max(0.0f, seconds) * kSampleRate), 0.0f);
}

void Add(std::vector<float>& out, const Tone& tone, bool wrap) {
    const Span span = SpanOf(out, tone.at, tone.seconds, wrap);
    const float endHz = tone.freqEnd > 0 ? tone.freqEnd : tone.freq;
    // The glide is even in pitch, not in hertz: from 220 to 880, the halfway point is 440. The
    // logarithm needs a positive tone.freq.
    const float glide = std::log(endHz / tone.freq);
    double phase = 0;
    for (size_t i = 0; i < span.count; ++i) {
        float* sample = span.At(out, i);
        if (sample == nullptr) break;
        const float t = static_cast<float>(i) / kSampleRate;
        float hz = tone.freq * std::exp(glide * t / tone.seconds);
        if (tone.vibratoDepth > 0)
            hz *= 1.0f + tone.vibratoDepth * std::sin(kTwoPi * tone.vibratoHz * t);
        // Summing phase step by step keeps the wave continuous while the pitch moves.
        phase += static_cast<double>(hz) / kSampleRate;
        phase -= std::floor(phase);
        *sample += tone.amp * Level(tone.env, t, tone.seconds) *
                   Shape(tone.wave, static_cast<float>(phase));
    }
}

void Add(std::vector<float>& out, const Noise& noise, bool wrap) {
    const Span span = SpanOf(out, noise.at, noise.seconds, wrap);
    const float endHz = noise.lowpassEnd > 0 ? noise.lowpassEnd : noise.lowpass;
    const float high = noise.highpass > 0 ? OnePoleCoefficient(noise.highpass) : 0;
    // Xorshift never leaves a state of 0, so seed 0 is replaced by 1.
    uint32_t state = noise.seed != 0 ? noise.seed : 1;
    float low = 0, lowOfHigh = 0;
    for (size_t i = 0; i < span.count; ++i) {
        float* sample = span.At(out, i);
        if (sample == nullptr) break;
        const float t = static_cast<float>(i) / kSampleRate;
        // xorshift32: a fixed, cheap sequence, the same on every machine.
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        const float white = static_cast<float>(state) / 2147483648.0f - 1.0f;
        // Unlike a tone's glide, the cutoff moves linearly in hertz: 8000 to 2000 passes 5000
        // halfway.
        const float cutoff = noise.lowpass + (endHz - noise.lowpass) * t / noise.seconds;
        low += OnePoleCoefficient(cutoff) * (white - low);
        float v = low;
        if (high > 0) {
            // Tracks the slow part of the signal; subtracting it leaves the highs.
            lowOfHigh += high * (low - lowOfHigh);
            v = low - lowOfHigh;
        }
        *sample += noise.amp * Level(noise.env, t, noise.seconds) * v;
    }
}

void Normalize(std::vector<float>& out, float peak) {
    float largest = 0;
    for (float s : out) largest = std::max(largest, std::abs(s));
    // A silent buffer stays as it is, which also avoids dividing by zero.
    if (largest <= 0) return;
    const float k = peak / largest;
    for (float& s : out) s *= k;
}

// Semitones count from 440 Hz: 12 gives 880, -12 gives 220.
float NoteHz(float semitones) {
    return 440.0f * std::pow(2.0f, semitones / 12.0f);
}

}  // namespace platform::audio::synth
