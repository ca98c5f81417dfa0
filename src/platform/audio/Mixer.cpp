// SPDX-License-Identifier: MIT
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace platform::audio {

namespace {
// The longest render the gain ramp covers in one piece; longer renders are split.
constexpr size_t kRampFrames = 4096;
// ClipName returns a reference, so an id outside the table needs an empty string that outlives the
// call.
const std::string kNoName;
}  // namespace

// The ramp buffer gets its full size here, kRampFrames gains for each channel laid one channel
// after another, so Render can fill it without allocating. Volumes start at 1 both as requested
// and as last applied.
Mixer::Mixer() : gainRamp_(kRampFrames * kMaxChannels) {
    for (auto& v : channelVolume_) v.store(1.0f, std::memory_order_relaxed);
    appliedVolume_.fill(1.0f);
}

// A clip's id is its index in the table, and entries are only appended, so an id stays valid for
// the mixer's life. A known name returns before anything is stored, which leaves the new samples
// and maxCopies unused.
ClipId Mixer::AddClip(std::string_view name, std::vector<float> samples, int maxCopies) {
    if (ClipId known = FindClip(name); known != kNoClip) return known;
    const int count = clipCount_.load(std::memory_order_relaxed);
    if (samples.empty() || count >= kMaxClips) return kNoClip;
    Clip& c = clips_[static_cast<size_t>(count)];
    c.name = std::string(name);
    c.samples = std::move(samples);
    c.maxCopies = std::max(1, maxCopies);
    // Published whole: the render reads only clips below the count it sees.
    clipCount_.store(count + 1, std::memory_order_release);
    return count;
}

ClipId Mixer::FindClip(std::string_view name) const {
    const int count = clipCount_.load(std::memory_order_acquire);
    for (int i = 0; i < count; ++i)
        if (clips_[static_cast<size_t>(i)].name == name) return i;
    return kNoClip;
}

const std::string& Mixer::ClipName(ClipId clip) const {
    if (clip < 0 || clip >= clipCount_.load(std::memory_order_acquire)) return kNoName;
    return clips_[static_cast<size_t>(clip)].name;
}

size_t Mixer::ClipFrames(ClipId clip) const {
    if (clip < 0 || clip >= clipCount_.load(std::memory_order_acquire)) return 0;
    return clips_[static_cast<size_t>(clip)].samples.size();
}

// Only queues a command, so true means accepted, not audible: the clip id, the copy limit and a
// free voice are checked later, when Render pops the command. An out-of-range channel is moved to
// the nearest valid one.
bool Mixer::Play(ClipId clip, int channel, float volume, float pan, bool loop) {
    Command c;
    c.kind = Command::Kind::Play;
    c.clip = clip;
    c.channel = std::clamp(channel, 0, kMaxChannels - 1);
    // An infinite volume times the zero gain of a fully panned side would give NaN, and clamp lets
    // a NaN pan through, so non-finite values become 0 first.
    c.volume = std::isfinite(volume) ? std::max(0.0f, volume) : 0.0f;
    c.pan = std::isfinite(pan) ? std::clamp(pan, -1.0f, 1.0f) : 0.0f;
    c.loop = loop;
    if (commands_.Push(c)) return true;
    dropped_.fetch_add(1, std::memory_order_relaxed);
    return false;
}

bool Mixer::StopChannel(int channel) {
    Command c;
    c.kind = Command::Kind::Stop;
    c.channel = std::clamp(channel, 0, kMaxChannels - 1);
    if (commands_.Push(c)) return true;
    dropped_.fetch_add(1, std::memory_order_relaxed);
    return false;
}

void Mixer::SetChannelVolume(int channel, float volume) {
    if (channel < 0 || channel >= kMaxChannels) return;
    const float v = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    channelVolume_[static_cast<size_t>(channel)].store(v, std::memory_order_relaxed);
}

float Mixer::ChannelVolume(int channel) const {
    if (channel < 0 || channel >= kMaxChannels) return 0;
    return channelVolume_[static_cast<size_t>(channel)].load(std::memory_order_relaxed);
}

// The counters are read one after another while other threads may raise them, so together they
// need not describe a single moment.
MixerStats Mixer::stats() const {
    MixerStats s;
    s.framesRendered = framesRenderedShared_.load(std::memory_order_relaxed);
    s.underruns = underruns_.load(std::memory_order_relaxed);
    s.droppedCommands = dropped_.load(std::memory_order_relaxed);
    s.cappedPlays = capped_.load(std::memory_order_relaxed);
    s.noFreeVoice = noVoice_.load(std::memory_order_relaxed);
    return s;
}

// Voices fading out after a stop are not counted, so a clip stopped and played again at once is
// not refused by its own dying copies.
int Mixer::CopiesOf(ClipId clip) const {
    int n = 0;
    for (const Voice& v : voices_)
        if (v.clip == clip && v.fadeLeft < 0) ++n;
    return n;
}

void Mixer::Apply(const Command& c) {
    if (c.kind == Command::Kind::Stop) {
        // Only voices already sounding begin to fade, so a play queued after the stop is untouched
        // even within the same render. The fadeLeft test keeps a second stop from restarting a
        // fade under way, which would make the sound swell again.
        for (Voice& v : voices_)
            if (v.clip != kNoClip && v.channel == c.channel && v.fadeLeft < 0)
                v.fadeLeft = kStopFadeFrames;
        return;
    }
    Start(c);
}

void Mixer::Start(const Command& c) {
    // The acquire load pairs with AddClip's release store: an id below this count has its samples
    // and name fully written.
    if (c.clip < 0 || c.clip >= clipCount_.load(std::memory_order_acquire)) return;
    if (CopiesOf(c.clip) >= clips_[static_cast<size_t>(c.clip)].maxCopies) {
        capped_.fetch_add(1, std::memory_order_relaxed);
        return;
    }
    auto free = std::find_if(voices_.begin(), voices_.end(),
                             [](const Voice& v) { return v.clip == kNoClip; });
    if (free == voices_.end()) {
        noVoice_.fetch_add(1, std::memory_order_relaxed);
        return;
    }
    // A freed voice keeps its old values, so every field is set again here.
    Voice& v = *free;
    v.clip = c.clip;
    v.channel = c.channel;
    v.position = 0;
    v.loop = c.loop;
    v.fadeLeft = -1;
    // The balance law: the centre plays both sides at full volume, a side fades the other out.
    v.left = c.volume * std::min(1.0f, 1.0f - c.pan);
    // With pan 0.25 and volume 1, the left gain is 0.75 and the right stays 1.
    v.right = c.volume * std::min(1.0f, 1.0f + c.pan);
    starts_.Push(VoiceStart{c.clip, c.channel, framesRendered_});
}

// Adds the voice into the buffer, so Render must zero it first. The voice frees itself by setting
// its clip to kNoClip when the clip or the fade runs out.
void Mixer::MixVoice(Voice& v, float* out, size_t frames, const float* channelGain) {
    const std::vector<float>& samples = clips_[static_cast<size_t>(v.clip)].samples;
    const size_t length = samples.size();
    const float* gain = channelGain + static_cast<size_t>(v.channel) * kRampFrames;
    for (size_t i = 0; i < frames; ++i) {
        // Tested before the read, so a clip of 3 frames that loops plays 0, 1, 2, 0. Resetting to
        // 0 is enough because AddClip refuses empty clips.
        if (v.position >= length) {
            if (!v.loop) {
                v.clip = kNoClip;
                return;
            }
            v.position = 0;
        }
        float s = samples[v.position++] * gain[i];
        if (v.fadeLeft >= 0) {
            if (v.fadeLeft == 0) {
                v.clip = kNoClip;
                return;
            }
            // The count drops before it scales: the first frame of a stop plays at 479/480, the
            // 480th at 0, and the frame after that frees the voice.
            s *= static_cast<float>(--v.fadeLeft) / kStopFadeFrames;
        }
        out[2 * i] += s * v.left;
        out[2 * i + 1] += s * v.right;
    }
}

// A request of 10000 frames becomes pieces of 4096, 4096 and 1808, since the ramp buffer holds no
// more per channel. Each piece pops commands and reads volumes anew.
void Mixer::Render(float* out, size_t frames) {
    while (frames > kRampFrames) {
        Render(out, kRampFrames);
        out += kRampFrames * kChannelsOut;
        frames -= kRampFrames;
    }
    // A channel that was silent takes its new volume at once, voices begun now included; one
    // that was sounding glides to it.
    std::array<bool, kMaxChannels> sounding{};
    for (const Voice& v : voices_)
        if (v.clip != kNoClip) sounding[static_cast<size_t>(v.channel)] = true;
    Command c;
    while (commands_.Pop(c)) Apply(c);

    std::fill(out, out + frames * kChannelsOut, 0.0f);
    for (int ch = 0; ch < kMaxChannels; ++ch) {
        const auto slot = static_cast<size_t>(ch);
        const float target = channelVolume_[slot].load(std::memory_order_relaxed);
        const float from = sounding[slot] ? appliedVolume_[slot] : target;
        float* ramp = gainRamp_.data() + slot * kRampFrames;
        // Counting from i + 1 makes the last frame land on the target: from 1 to 0 over 4 frames
        // gives 0.75, 0.5, 0.25, 0. The next render then continues from there without a step.
        for (size_t i = 0; i < frames; ++i)
            ramp[i] =
                from + (target - from) * static_cast<float>(i + 1) / static_cast<float>(frames);
        appliedVolume_[slot] = target;
    }
    for (Voice& v : voices_)
        if (v.clip != kNoClip) MixVoice(v, out, frames, gainRamp_.data());
    // Voices are summed without scaling, so several loud ones can pass full scale; the excess is
    // cut here.
    for (size_t i = 0; i < frames * kChannelsOut; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
    framesRendered_ += frames;
    framesRenderedShared_.store(framesRendered_, std::memory_order_relaxed);
}

}  // namespace platform::audio
