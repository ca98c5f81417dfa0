// SPDX-License-Identifier: MIT
#pragma once
// The sim's sound: the game's mixer with no device, rendered after every frame into a WAV file
// (--audio-out FILE). Frame k of the run fills output frames [S(k-1), S(k)), S(k) = k * rate /
// fps, so a sound started in frame k begins at S(k-1): within one frame's buffer of its frame.
// Time is the sim's frame count, never the wall clock, so two runs write the same bytes.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/Mixer.h"
#include "platform/audio/WavFile.h"

class SimAudio {
  public:
    struct Start {
        std::string clip;
        uint64_t frame = 0;  // output frame it began at
    };

    SimAudio(int fps) : fps_(fps) {}
    // Opens the file and installs the mixer for the game; false with `error` when it cannot.
    bool Open(const std::string& path, std::string& error);
    // Between steps: renders the frames the game ran since the last call (none after a command).
    void AfterStep();
    // Uninstalls the mixer and completes the file; logs what was written.
    void Close();
    const std::vector<Start>& starts() const { return starts_; }
    const platform::audio::Mixer& mixer() const { return mixer_; }
    const std::string& path() const { return path_; }

    // The open sim audio, for the dump; null when there is none.
    static SimAudio* Active();

  private:
    int fps_;
    std::string path_;
    platform::audio::Mixer mixer_;
    platform::audio::WavFile wav_;
    std::vector<float> buffer_;
    int64_t framesRun_ = 0;   // game frames rendered, across every boot
    int lastFrameCount_ = 0;  // the engine's frame count at the last call (0 after a boot)
    uint64_t written_ = 0;
    std::vector<Start> starts_;
};

// "dump sound": the cues the sound player heard, the voices the mixer began.
void RegisterSoundCommands();
