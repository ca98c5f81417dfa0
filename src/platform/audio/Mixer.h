// SPDX-License-Identifier: MIT
#pragma once
// The sound mixer of the engine: clips made once, voices that play them on a few channels, and
// a render that fills a stereo buffer. The render is what a sound device's callback runs, so it
// never allocates, never touches a file and never waits: the main loop reaches it only through
// a ring of commands and a few atomics. With no device, the same render feeds a WAV file.
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/CommandQueue.h"

namespace platform::audio {

constexpr int kSampleRate = 48000;  // frames a second, every clip and every output
constexpr int kChannelsOut = 2;     // interleaved left, right

using ClipId = int32_t;
constexpr ClipId kNoClip = -1;

struct MixerStats {
    uint64_t framesRendered = 0;
    uint64_t underruns = 0;        // buffers the device played before the mixer filled them
    uint64_t droppedCommands = 0;  // plays and stops refused by a full command ring
    uint64_t cappedPlays = 0;      // plays refused: the clip already sounded its most copies
    uint64_t noFreeVoice = 0;      // plays refused: every voice busy
};

// One voice begun, as the render saw it: `frame` counts output frames since the mixer's start.
struct VoiceStart {
    ClipId clip = kNoClip;
    int channel = 0;
    uint64_t frame = 0;
};

class Mixer {
  public:
    static constexpr int kMaxClips = 48;
    static constexpr int kMaxVoices = 32;
    static constexpr int kMaxChannels = 4;
    // A stop fades the voice out over this many frames (10 ms) instead of cutting it.
    static constexpr int kStopFadeFrames = kSampleRate / 100;

    Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // --- main thread ---------------------------------------------------------------------
    // Keeps `samples` (mono, kSampleRate, -1..1) for the mixer's whole life. A name added before
    // returns that clip unchanged, so a second boot of the game finds its sounds made. At most
    // `maxCopies` (>= 1) voices play the clip at once. kNoClip: no samples, or the table is full.
    ClipId AddClip(std::string_view name, std::vector<float> samples, int maxCopies);
    ClipId FindClip(std::string_view name) const;
    const std::string& ClipName(ClipId clip) const;
    size_t ClipFrames(ClipId clip) const;
    // Starts the clip on `channel` (0 .. kMaxChannels-1) at `volume` (>= 0; 1 as made) and
    // `pan` (-1 left .. 1 right), from the next render on. A looping voice plays until stopped.
    // False when the command ring is full (counted in the stats).
    bool Play(ClipId clip, int channel, float volume, float pan, bool loop = false);
    // Fades out every voice of the channel.
    bool StopChannel(int channel);

    // --- any thread ----------------------------------------------------------------------
    // 0 is silence, exactly; a change glides over one render so it never clicks.
    void SetChannelVolume(int channel, float volume);
    float ChannelVolume(int channel) const;
    // Called by a device that found its buffer played out before the render came.
    void NoteUnderrun() { underruns_.fetch_add(1, std::memory_order_relaxed); }
    MixerStats stats() const;

    // --- the render's thread -------------------------------------------------------------
    // Writes `frames` interleaved stereo frames to `out` (what was there is replaced).
    void Render(float* out, size_t frames);

    // --- main thread, for tools and tests ------------------------------------------------
    // Hands over the voice starts the render has seen since the last call, oldest first. The
    // render keeps the newest kStartLog of them; older ones nobody asked for are dropped.
    template <class Fn>
    void DrainStarts(Fn&& fn) {
        VoiceStart s;
        while (starts_.Pop(s)) fn(s);
    }
    static constexpr size_t kStartLog = 1024;

  private:
    struct Clip {
        std::string name;
        std::vector<float> samples;
        int maxCopies = 1;
    };
    struct Command {
        enum class Kind : uint8_t { Play, Stop } kind = Kind::Play;
        ClipId clip = kNoClip;
        int channel = 0;
        float volume = 0, pan = 0;
        bool loop = false;
    };
    struct Voice {
        ClipId clip = kNoClip;  // kNoClip: free
        int channel = 0;
        size_t position = 0;  // the next frame of the clip
        float left = 0, right = 0;
        bool loop = false;
        int fadeLeft = -1;  // frames of the stop's fade still to play; -1: not stopping
    };

    void Apply(const Command& c);
    void Start(const Command& c);
    void MixVoice(Voice& v, float* out, size_t frames, const float* channelGain);
    int CopiesOf(ClipId clip) const;

    std::array<Clip, kMaxClips> clips_;
    std::atomic<int> clipCount_{0};  // clips below it are complete and never change
    std::array<Voice, kMaxVoices> voices_{};
    CommandQueue<Command, 256> commands_;
    CommandQueue<VoiceStart, kStartLog> starts_;
    std::array<std::atomic<float>, kMaxChannels> channelVolume_;
    std::array<float, kMaxChannels> appliedVolume_{};  // render thread: the gain it last used
    std::vector<float> gainRamp_;                      // render thread: sized once, below
    uint64_t framesRendered_ = 0;                      // render thread
    std::atomic<uint64_t> framesRenderedShared_{0};
    std::atomic<uint64_t> underruns_{0}, dropped_{0}, capped_{0}, noVoice_{0};
};

}  // namespace platform::audio
