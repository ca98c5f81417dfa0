// SPDX-License-Identifier: MIT
#pragma once
// The game's sounds, made in code at start from tones and noise: one short effect per cue and
// a calm music track that loops without a seam. Nothing is read from a file.
#include <vector>

#include "foundation/core/SoundCue.h"

namespace sound_bank {

// Mono samples at the mixer's rate, peaks at or below 0.9.
std::vector<float> Effect(SoundCue cue);
// How many copies of the effect may sound at once: a crew of eleven striking trees together
// is a rhythm, not a roar.
int MaxCopies(SoundCue cue);
// The track's length in seconds; it repeats from its first frame after its last.
constexpr float kMusicSeconds = 12.0f;
std::vector<float> Music();

}  // namespace sound_bank
