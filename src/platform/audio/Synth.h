// SPDX-License-Identifier: MIT
#pragma once
// Building blocks for sounds made in code: tones with a pitch glide and vibrato, filtered noise,
// each under an envelope, added into a mono buffer at kSampleRate. What a game makes of them
// is its own; nothing here is read from a file.
#include <cstdint>
#include <vector>

namespace platform::audio::synth {

enum class Wave { Sine, Triangle, Square, Saw };

// Rises linearly for `attack` seconds, then falls as exp(-t / decay); the last `release` seconds
// of the sound fade linearly to 0, so it never ends on a step.
struct Envelope {
    float attack = 0.005f;
    float decay = 1e9f;  // seconds for the level to fall to 1/e; huge: it holds
    float release = 0.01f;
};

struct Tone {
    float at = 0;  // seconds into the buffer
    float seconds = 0.1f;
    float freq = 440;   // Hz at the start
    float freqEnd = 0;  // Hz at the end, glided exponentially; 0: the same as freq
    float amp = 0.5f;
    Wave wave = Wave::Sine;
    Envelope env;
    float vibratoHz = 0, vibratoDepth = 0;  // depth: a share of the frequency
};

// White noise through a low-pass (cutoff gliding from `lowpass` to `lowpassEnd`) and, when
// `highpass` > 0, a high-pass: a thump, a hiss or a rumble. The noise is a fixed sequence of
// its `seed`, so the same sound is made every time.
struct Noise {
    float at = 0;
    float seconds = 0.1f;
    float amp = 0.5f;
    float lowpass = 4000, lowpassEnd = 0;  // Hz; lowpassEnd 0: the same
    float highpass = 0;
    Envelope env;
    uint32_t seed = 1;
};

// Frames of `seconds`, all 0.
std::vector<float> Silence(float seconds);
// Adds into `out`; what falls past the end wraps to the start when `wrap` (a seamless loop),
// and is cut otherwise.
void Add(std::vector<float>& out, const Tone& tone, bool wrap = false);
void Add(std::vector<float>& out, const Noise& noise, bool wrap = false);
// Scales the buffer so its largest magnitude is `peak` (nothing happens to a silent buffer).
void Normalize(std::vector<float>& out, float peak);
// The frequency of a note `semitones` above (below, negative) 440 Hz.
float NoteHz(float semitones);

}  // namespace platform::audio::synth
