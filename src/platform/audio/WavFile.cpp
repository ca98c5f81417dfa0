// SPDX-License-Identifier: MIT
#include "platform/audio/WavFile.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>

namespace platform::audio {

namespace {

// Streams interleaved float stereo to disk as 16-bit WAV. Open writes a header for zero frames,
// which reserves its 44 bytes; Append puts samples after it and counts frames; Close rewrites the
// header from the final count. Put16 and Put32 lay out bytes low first, as RIFF needs, whatever
// the host's order. A failed sample write is remembered in failed_ until the next successful fopen
// in Open.
void Put16(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}
void Put32(uint8_t* p, uint32_t v) {
    Put16(p, v);
    Put16(p + 2, v >> 16);
}

}  // namespace

bool WavFile::Open(const std::string& path, int sampleRate, std::string& error) {
    Close();
    file_ = std::fopen(path.c_str(), "wb");
    if (file_ == nullptr) {
        error = "cannot be written: " + std::string(std::strerror(errno));
        return false;
    }
    sampleRate_ = sampleRate;
    frames_ = 0;
    failed_ = false;
    if (!WriteHeader()) {
        error = "cannot be written";
        Close();
        return false;
    }
    return true;
}

// The canonical 44-byte header; the sizes are filled in again at Close.
bool WavFile::WriteHeader() {
    constexpr uint32_t kChannels = 2, kBytesPerSample = 2;
    const uint64_t data = frames_ * kChannels * kBytesPerSample;
    // Sizes are 32-bit fields, and the RIFF size is this plus 36, so the cap keeps that sum from
    // wrapping.
    const auto dataSize = static_cast<uint32_t>(std::min<uint64_t>(data, 0xFFFFFFFFu - 36));
    std::array<uint8_t, 44> h{};
    std::memcpy(h.data(), "RIFF", 4);
    Put32(h.data() + 4, 36 + dataSize);
    std::memcpy(h.data() + 8, "WAVEfmt ", 8);
    Put32(h.data() + 16, 16);
    Put16(h.data() + 20, 1);  // PCM
    Put16(h.data() + 22, kChannels);
    Put32(h.data() + 24, static_cast<uint32_t>(sampleRate_));
    Put32(h.data() + 28, static_cast<uint32_t>(sampleRate_) * kChannels * kBytesPerSample);
    Put16(h.data() + 32, kChannels * kBytesPerSample);
    Put16(h.data() + 34, 16);
    std::memcpy(h.data() + 36, "data", 4);
    Put32(h.data() + 40, dataSize);
    // This leaves the position at byte 44, where the first Append after Open must write.
    return std::fseek(file_, 0, SEEK_SET) == 0 &&
           std::fwrite(h.data(), 1, h.size(), file_) == h.size();
}

bool WavFile::Append(const float* stereo, size_t frames) {
    if (file_ == nullptr) return false;
    std::array<uint8_t, 4096> bytes{};
    size_t used = 0;
    for (size_t i = 0; i < frames * 2; ++i) {
        const float v = std::clamp(stereo[i], -1.0f, 1.0f);
        // Scaling by 32767 keeps both ends in range: 1 gives 32767, -1 gives -32767, and 0.5 gives
        // 16384.
        const auto s = static_cast<int16_t>(std::lround(v * 32767.0f));
        Put16(bytes.data() + used, static_cast<uint16_t>(s));
        used += 2;
        // Samples take two bytes and the buffer size is even, so `used` meets it exactly, after
        // 2048 samples.
        if (used == bytes.size() || i + 1 == frames * 2) {
            if (std::fwrite(bytes.data(), 1, used, file_) != used) failed_ = true;
            used = 0;
        }
    }
    frames_ += frames;
    return !failed_;
}

bool WavFile::Close() {
    if (file_ == nullptr) return !failed_;
    bool ok = !failed_ && WriteHeader();
    // fclose stands before the && so the file is closed even after a failure, and its last flush
    // counts too.
    ok = std::fclose(file_) == 0 && ok;
    file_ = nullptr;
    return ok;
}

}  // namespace platform::audio
