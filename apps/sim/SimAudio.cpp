// SPDX-License-Identifier: MIT
#include "SimAudio.h"

#include "SimCommands.h"
#include "game/SoundMgr.h"
#include "platform/Engine.h"
#include "platform/audio/AudioOut.h"
#include "platform/core/Log.h"

namespace {
// Renders the game's sound into a WAV file in step with the frames the game has run, and registers
// the dump that shows it. Open installs the mixer and publishes the object through `active`,
// AfterStep renders whatever sound is due, and Close withdraws both and completes the file. The
// mixer and the object are reached by plain pointers in between, so the object must stay alive and
// in place from Open to Close.
SimAudio* active = nullptr;
}  // namespace

SimAudio* SimAudio::Active() {
    return active;
}

bool SimAudio::Open(const std::string& path, std::string& error) {
    // The file is opened first, so a failure leaves the installed mixer and `active` as they were.
    if (!wav_.Open(path, platform::audio::kSampleRate, error)) return false;
    path_ = path;
    platform::audio::AudioOut::Install(&mixer_);
    active = this;
    return true;
}

void SimAudio::AfterStep() {
    if (!wav_.isOpen()) return;
    // A new boot starts the engine's count again from 0.
    const int count = platform::Time::frameCount();
    // If the last count was 500 and a new boot has run one frame, the count is 1: the reset makes
    // the difference 1 instead of -499.
    if (count < lastFrameCount_) lastFrameCount_ = 0;
    framesRun_ += count - lastFrameCount_;
    lastFrameCount_ = count;
    // The target comes from the total of frames, so rounding down never adds up. At a rate of
    // 48000 and 7 fps, for example, six frames get 6857 samples per channel and the seventh 6858,
    // which makes exactly 48000.
    const auto target = static_cast<uint64_t>(framesRun_ * platform::audio::kSampleRate / fps_);
    while (written_ < target) {
        // Blocks of at most 4096 bound the buffer however much is due: 10000 output frames go out
        // as 4096, 4096 and 1808.
        const uint64_t n = std::min<uint64_t>(target - written_, 4096);
        buffer_.resize(n * platform::audio::kChannelsOut);
        mixer_.Render(buffer_.data(), n);
        mixer_.DrainStarts([this](const platform::audio::VoiceStart& s) {
            starts_.push_back({mixer_.ClipName(s.clip), s.frame});
        });
        wav_.Append(buffer_.data(), n);
        written_ += n;
    }
}

void SimAudio::Close() {
    // Without an open file nothing is uninstalled, so closing a sound that never opened leaves the
    // installed mixer alone.
    if (!wav_.isOpen()) return;
    if (active == this) active = nullptr;
    platform::audio::AudioOut::Install(nullptr);
    const platform::audio::MixerStats s = mixer_.stats();
    const bool ok = wav_.Close();
    if (!ok) {
        platform::Log::Error("Sound: " + path_ + " could not be written whole");
        return;
    }
    platform::Log::Info("Sound: " + std::to_string(written_) + " frames at " +
                        std::to_string(platform::audio::kSampleRate) + " Hz to " + path_ + " (" +
                        std::to_string(starts_.size()) + " sounds begun, " +
                        std::to_string(s.cappedPlays) + " over their cap)");
}

void RegisterSoundCommands() {
    RegisterSimDump(
        "sound",
        "dump sound - the cues the sound player heard this boot, and with --audio-out the "
        "sounds begun (clip, output frame) and the frames written",
        [](SimContext& ctx, const std::vector<std::string>& args, std::string& error) {
            if (!NoArgs(args, error)) return false;
            nlohmann::json heard = nlohmann::json::object();
            // Without a sound player `heard` stays an empty object; with one, every cue gets an
            // entry, whether it was heard or not.
            if (SoundMgr::HasInstance())
                for (int i = 0; i < kSoundCueCount; ++i)
                    heard[std::string(SoundCueName(static_cast<SoundCue>(i)))] =
                        SoundMgr::Instance().heard()[static_cast<size_t>(i)];
            nlohmann::json sound = {{"heard", heard}};
            // Without an open sound file these three keys are absent, not empty, so a reader can
            // tell the two cases apart.
            if (SimAudio* audio = SimAudio::Active()) {
                nlohmann::json starts = nlohmann::json::array();
                for (const SimAudio::Start& s : audio->starts())
                    starts.push_back({{"clip", s.clip}, {"frame", s.frame}});
                sound["starts"] = starts;
                sound["framesWritten"] = audio->mixer().stats().framesRendered;
                sound["sampleRate"] = platform::audio::kSampleRate;
            }
            ctx.EmitJson({{"sound", sound}});
            return true;
        });
}
