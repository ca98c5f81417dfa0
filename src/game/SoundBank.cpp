// SPDX-License-Identifier: MIT
#include "game/SoundBank.h"

#include "platform/audio/Synth.h"

namespace sound_bank {

using namespace platform::audio::synth;

namespace {

// Synthesises the game's effects and its music as sample buffers. An effect starts as silence of a
// fixed length, gets tones and noise added on top of each other, and passes through Finish, which
// sets its peak; Music does the same but wraps its notes round the buffer's end. Pluck supplies
// the short envelopes that many of the layers use. The functions keep no state between calls, so
// the caller holds on to the results.
Envelope Pluck(float decay, float attack = 0.003f) {
    return Envelope{attack, decay, 0.02f};
}

// Notes in semitones from A4 (440 Hz).
constexpr float kA3 = -12, kC4 = -9, kD4 = -7, kE4 = -5, kF4 = -4, kG4 = -2, kA4 = 0, kB4 = 2,
                kC5 = 3, kD5 = 5, kE5 = 7, kG5 = 10, kC6 = 15;

// Takes the buffer by value, so the caller's samples stay as they were. The volumes inside the
// layers only set their balance with each other; the peak given here decides how loud the whole
// effect is beside the others.
std::vector<float> Finish(std::vector<float> s, float peak = 0.8f) {
    Normalize(s, peak);
    return s;
}

}  // namespace

// The length given to Silence is the effect's whole length, and the layers are timed to end within
// it. A cue without a case of its own falls through to the short silence at the end.
std::vector<float> Effect(SoundCue cue) {
    switch (cue) {
        case SoundCue::TreeHit: {  // a hollow wooden knock
            auto s = Silence(0.16f);
            Add(s, Tone{0, 0.16f, 190, 150, 0.7f, Wave::Sine, Pluck(0.035f)});
            Add(s, Noise{0, 0.05f, 0.6f, 1800, 600, 120, Pluck(0.012f), 11});
            return Finish(s, 0.6f);
        }
        case SoundCue::RockHit: {  // a hard, ringing click
            auto s = Silence(0.18f);
            Add(s, Noise{0, 0.03f, 0.8f, 9000, 4000, 2500, Pluck(0.006f), 23});
            Add(s, Tone{0, 0.18f, 1320, 1280, 0.35f, Wave::Sine, Pluck(0.04f)});
            Add(s, Tone{0, 0.18f, 2210, 0, 0.2f, Wave::Sine, Pluck(0.025f)});
            return Finish(s, 0.55f);
        }
        case SoundCue::NodePicked: {  // a soft rising pop
            auto s = Silence(0.09f);
            Add(s, Tone{0, 0.09f, 520, 980, 0.6f, Wave::Sine, Pluck(0.03f, 0.004f)});
            return Finish(s, 0.45f);
        }
        case SoundCue::StorageDrop: {  // a low thud into a pile
            auto s = Silence(0.2f);
            Add(s, Tone{0, 0.2f, 120, 60, 0.8f, Wave::Sine, Pluck(0.05f)});
            Add(s, Noise{0, 0.08f, 0.4f, 700, 300, 0, Pluck(0.02f), 37});
            return Finish(s, 0.6f);
        }
        case SoundCue::CraftDelivered: {  // two quick up-notes
            auto s = Silence(0.2f);
            Add(s, Tone{0, 0.09f, NoteHz(kE5), 0, 0.4f, Wave::Triangle, Pluck(0.04f)});
            // Starts at 0.08 s while the first note runs to 0.09 s, so the two overlap slightly,
            // and ends at 0.2 s with the buffer.
            Add(s, Tone{0.08f, 0.12f, NoteHz(kG5), 0, 0.4f, Wave::Triangle, Pluck(0.05f)});
            return Finish(s, 0.5f);
        }
        case SoundCue::CraftFinished: {  // hammer on an anvil, twice
            auto s = Silence(0.45f);
            // Each strike rings for 0.25 s, so the first still sounds when the second lands at 0.2
            // s; the second ends at 0.45 s, the buffer's length.
            for (float at : {0.0f, 0.2f}) {
                Add(s, Noise{at, 0.03f, 0.5f, 7000, 3000, 1500, Pluck(0.008f), 41});
                Add(s, Tone{at, 0.25f, 880, 0, 0.35f, Wave::Sine, Pluck(0.07f)});
                Add(s, Tone{at, 0.25f, 2420, 0, 0.15f, Wave::Sine, Pluck(0.05f)});
            }
            return Finish(s, 0.6f);
        }
        case SoundCue::LevelUp: {  // a bright rising arpeggio
            auto s = Silence(0.9f);
            const float notes[] = {kC5, kE5, kG5, kC6};
            // Each note starts 0.09 s after the one before and is shortened by the same amount, so
            // all end together at 0.9 s: the fourth starts at 0.27 s and lasts 0.63 s.
            for (int i = 0; i < 4; ++i)
                Add(s, Tone{0.09f * static_cast<float>(i), 0.9f - 0.09f * static_cast<float>(i),
                            NoteHz(notes[i]), 0, 0.3f, Wave::Triangle, Pluck(0.25f)});
            return Finish(s, 0.7f);
        }
        case SoundCue::FriendJoined: {  // a warm "hello": a third down and back up, vibrato
            auto s = Silence(0.55f);
            Add(s, Tone{0, 0.2f, NoteHz(kG4), 0, 0.4f, Wave::Triangle, Envelope{0.02f, 0.3f, 0.04f},
                        5.5f, 0.01f});
            // Begins at 0.2 s, just where the first note ends, and glides from E4 up to A4 until
            // 0.55 s.
            Add(s, Tone{0.2f, 0.35f, NoteHz(kE4), NoteHz(kA4), 0.4f, Wave::Triangle,
                        Envelope{0.02f, 0.3f, 0.08f}, 5.5f, 0.012f});
            return Finish(s, 0.35f);
        }
        case SoundCue::SkillBought: {  // a small bell
            auto s = Silence(0.7f);
            Add(s, Tone{0, 0.7f, 1046, 0, 0.5f, Wave::Sine, Pluck(0.2f)});
            // 2887 Hz is about 2.76 times the lowest tone; a partial that is no whole multiple is
            // what makes the sound metallic. The higher partials are quieter and decay faster, as
            // in a struck bell.
            Add(s, Tone{0, 0.7f, 2887, 0, 0.25f, Wave::Sine, Pluck(0.1f)});
            Add(s, Tone{0, 0.7f, 5230, 0, 0.1f, Wave::Sine, Pluck(0.05f)});
            return Finish(s, 0.55f);
        }
        case SoundCue::ButtonPressed: {  // a dry tick
            auto s = Silence(0.035f);
            Add(s, Tone{0, 0.035f, 1900, 1400, 0.5f, Wave::Sine, Pluck(0.008f, 0.001f)});
            return Finish(s, 0.4f);
        }
        case SoundCue::WindowOpened: {  // a short airy swish, rising
            auto s = Silence(0.22f);
            Add(s, Noise{0, 0.22f, 0.6f, 600, 5000, 300, Envelope{0.08f, 0.08f, 0.05f}, 53});
            return Finish(s, 0.35f);
        }
        case SoundCue::RocketLaunch: {  // a rumble that swells and rises
            auto s = Silence(2.6f);
            Add(s, Noise{0, 2.6f, 0.8f, 180, 1200, 30, Envelope{0.6f, 1.6f, 0.5f}, 67});
            Add(s, Tone{0, 2.6f, 55, 110, 0.3f, Wave::Saw, Envelope{0.5f, 1.5f, 0.5f}});
            return Finish(s, 0.8f);
        }
        case SoundCue::SheepPass: {  // "baa": a nasal, wavering bleat
            auto s = Silence(0.6f);
            Add(s,
                Tone{0, 0.6f, 330, 300, 0.4f, Wave::Saw, Envelope{0.04f, 0.5f, 0.12f}, 9, 0.03f});
            // Three times the saw's pitch at both ends of the glide (990 to 330, 900 to 300), with
            // the same waver, so the two move as one voice. Change them together.
            Add(s,
                Tone{0, 0.6f, 990, 900, 0.15f, Wave::Sine, Envelope{0.04f, 0.4f, 0.12f}, 9, 0.03f});
            return Finish(s, 0.45f);
        }
        case SoundCue::UfoPass: {  // an eerie warble
            auto s = Silence(1.6f);
            Add(s, Tone{0, 1.6f, 700, 500, 0.4f, Wave::Sine, Envelope{0.2f, 2.0f, 0.4f}, 7, 0.12f});
            // An octave above the first tone at both ends, with the same warble, so the pair stays
            // in tune while it falls.
            Add(s, Tone{0, 1.6f, 1400, 1000, 0.12f, Wave::Triangle, Envelope{0.2f, 2.0f, 0.4f}, 7,
                        0.12f});
            return Finish(s, 0.4f);
        }
    }
    // Reached only by a value outside the cases above; the caller still gets a buffer that can be
    // added as a clip.
    return Silence(0.01f);
}

// SoundMgr hands this number to the mixer together with the clip. A new cue gets a single copy
// unless it is listed here.
int MaxCopies(SoundCue cue) {
    switch (cue) {
        case SoundCue::TreeHit:
        case SoundCue::RockHit:
        case SoundCue::NodePicked:
        case SoundCue::StorageDrop:
        case SoundCue::CraftDelivered:
            return 3;
        case SoundCue::ButtonPressed:
            return 2;
        default:
            return 1;
    }
}

// Four chords of three seconds (A minor, F, C, G) under a slow pad, and a few plucked notes on
// top. Every note is written round the loop's end back to its start, so the last frame leads
// into the first as any two neighbours do.
std::vector<float> Music() {
    // The timings below are written for twelve seconds: four chords of three, and twelve melody
    // notes one second apart. Another length needs both changed.
    auto s = Silence(kMusicSeconds);
    // Subtracting 12 lowers a note by an octave, which keeps the chords in one register: F4 at -4
    // becomes -16.
    const float chords[4][3] = {
        {kA3, kC4, kE4}, {kF4 - 12, kA3, kC4}, {kC4, kE4, kG4}, {kG4 - 12, kB4 - 12, kD4}};
    for (int c = 0; c < 4; ++c) {
        const float at = 3.0f * static_cast<float>(c);
        for (float n : chords[c]) {
            // A chord lasts 3.6 s but the next begins after 3, so neighbours cross over for 0.6 s.
            // The last one runs from 9 to 12.6 s, and its final 0.6 s lands on the track's start.
            Add(s, Tone{at, 3.6f, NoteHz(n), 0, 0.12f, Wave::Sine, Envelope{0.9f, 3.0f, 0.8f}},
                true);
            Add(s,
                Tone{at, 3.6f, NoteHz(n + 12), 0, 0.03f, Wave::Triangle,
                     Envelope{1.0f, 2.5f, 0.8f}},
                true);
        }
    }
    const float melody[] = {kE5, kC5, kD5, kE5, kC5, kA4, kC5, kG4, kE5, kG5, kE5, kD5};
    // The notes fall on the half seconds, between the chord changes. The last starts at 11.5 s and
    // lasts 1.4 s, so 0.9 s of it wraps to the start.
    for (int i = 0; i < 12; ++i)
        Add(s,
            Tone{1.0f * static_cast<float>(i) + 0.5f, 1.4f, NoteHz(melody[i]), 0, 0.08f,
                 Wave::Triangle, Pluck(0.35f, 0.01f)},
            true);
    // Done once over the finished track, after the wrapped tails are in, so that they count
    // towards the peak and chords and melody keep their balance.
    Normalize(s, 0.5f);
    return s;
}

}  // namespace sound_bank
