// SPDX-License-Identifier: MIT
#pragma once
// A 16-bit stereo PCM WAV file written as it grows: what a render without a device produces.
#include <cstdint>
#include <cstdio>
#include <string>

namespace platform::audio {

class WavFile {
  public:
    WavFile() = default;
    ~WavFile() { Close(); }
    WavFile(const WavFile&) = delete;
    WavFile& operator=(const WavFile&) = delete;

    // Creates (or empties) the file; false with `error` set when it cannot be written.
    bool Open(const std::string& path, int sampleRate, std::string& error);
    // Interleaved left-right frames in -1..1, rounded to 16 bits (beyond it: clamped).
    bool Append(const float* stereo, size_t frames);
    // Writes the sizes into the header and closes; false when a write failed on the way.
    bool Close();
    bool isOpen() const { return file_ != nullptr; }
    uint64_t frames() const { return frames_; }

  private:
    bool WriteHeader();
    std::FILE* file_ = nullptr;
    int sampleRate_ = 0;
    uint64_t frames_ = 0;
    bool failed_ = false;
};

}  // namespace platform::audio
