// SPDX-License-Identifier: MIT
#include "AudioDevice.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/core/Log.h"

namespace {
constexpr int kBufferFrames = 1024;  // about 21 ms at 48 kHz

// No sound card and no sound server: asking SDL would only have the ALSA library print its
// own complaints, several lines of them, before SDL says the same in one.
bool AnyAudioPresent() {
    std::error_code ec;
    if (std::filesystem::exists("/dev/snd", ec) || std::getenv("PULSE_SERVER") != nullptr)
        return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr) return false;
    const std::filesystem::path dir(runtime);
    return std::filesystem::exists(dir / "pulse" / "native", ec) ||
           std::filesystem::exists(dir / "pipewire-0", ec);
}
}  // namespace

bool AudioDevice::Open(platform::audio::Mixer& mixer) {
    if (device_ != 0) return true;
    if (!AnyAudioPresent() && std::getenv("SDL_AUDIODRIVER") == nullptr) {
        platform::Log::Info("Sound: no audio device, the game plays silently (no sound card)");
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        platform::Log::Info(std::string("Sound: no audio device, the game plays silently (") +
                            SDL_GetError() + ")");
        return false;
    }
    subsystemStarted_ = true;
    SDL_AudioSpec want{};
    want.freq = platform::audio::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = platform::audio::kChannelsOut;
    want.samples = kBufferFrames;
    want.callback = &AudioDevice::Callback;
    want.userdata = this;
    SDL_AudioSpec got{};
    mixer_ = &mixer;
    // No changes allowed: SDL converts whatever the hardware wants from this format.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
    if (device_ == 0) {
        platform::Log::Info(std::string("Sound: no audio device, the game plays silently (") +
                            SDL_GetError() + ")");
        Close();
        return false;
    }
    bufferFrames_ = got.samples;
    lateGap_ = SDL_GetPerformanceFrequency() * 2 * static_cast<uint64_t>(got.samples) /
               static_cast<uint64_t>(platform::audio::kSampleRate);
    SDL_PauseAudioDevice(device_, 0);
    platform::Log::Info("Sound: " + std::to_string(got.freq) + " Hz, " +
                        std::to_string(got.samples) + " frames a buffer");
    return true;
}

void AudioDevice::Close() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);  // waits for a callback under way
    device_ = 0;
    if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystemStarted_ = false;
    mixer_ = nullptr;
}

// SDL's audio thread: the mixer's render and a clock reading, nothing else.
void AudioDevice::Callback(void* self, Uint8* stream, int bytes) {
    auto* device = static_cast<AudioDevice*>(self);
    const uint64_t now = SDL_GetPerformanceCounter();
    // Called again more than two buffers after the last time: the device played out what it
    // had before this buffer came.
    if (device->lastCall_ != 0 && now - device->lastCall_ > device->lateGap_)
        device->mixer_->NoteUnderrun();
    device->lastCall_ = now;
    const auto frames = static_cast<size_t>(bytes) /
                        (sizeof(float) * static_cast<size_t>(platform::audio::kChannelsOut));
    device->mixer_->Render(reinterpret_cast<float*>(stream), frames);
}
