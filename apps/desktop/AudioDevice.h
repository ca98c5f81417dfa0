// SPDX-License-Identifier: MIT
#pragma once
// SDL's audio device, fed by the game's mixer from its callback. A machine without a device
// (CI, a virtual display) leaves the game silent, with one log line.
#include <SDL.h>

#include <cstdint>

#include "platform/audio/Mixer.h"

class AudioDevice {
  public:
    AudioDevice() = default;
    ~AudioDevice() { Close(); }
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Starts playing `mixer` (which must outlive the device). False, with one log line, when
    // there is no device; a second Open while open does nothing.
    bool Open(platform::audio::Mixer& mixer);
    void Close();
    bool isOpen() const { return device_ != 0; }
    int bufferFrames() const { return bufferFrames_; }

  private:
    static void Callback(void* self, Uint8* stream, int bytes);
    SDL_AudioDeviceID device_ = 0;
    bool subsystemStarted_ = false;
    platform::audio::Mixer* mixer_ = nullptr;
    int bufferFrames_ = 0;
    // The callback's own: the performance counter at its last call, and a gap that means the
    // device ran dry before it was called again.
    uint64_t lastCall_ = 0;
    uint64_t lateGap_ = 0;
};
