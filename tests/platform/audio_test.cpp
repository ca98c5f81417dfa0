// SPDX-License-Identifier: MIT
// The engine's mixer, its command ring and its WAV file, without a device: a render is a plain
// call, so every case is exact.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/CommandQueue.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/Synth.h"
#include "platform/audio/WavFile.h"

using namespace platform::audio;

namespace {

// Drives the mixer, its ring, the synth helpers and the WAV writer by plain calls and compares
// samples, mostly exactly. Clips are constant or ramp buffers, so an expected sample is the clip's
// value times the gains. In the mixer cases a command such as Play waits in the ring until the
// next Render carries it out, so a check on sound or on voice counters needs a Render after the
// command. Output is interleaved stereo: frame f has its left sample at 2 * f and its right one at
// 2 * f + 1.
std::vector<float> Constant(size_t frames, float v) {
    return std::vector<float>(frames, v);
}

// One call is one render block: commands given before it take effect at its first frame, so
// splitting or joining calls changes what a test sees.
std::vector<float> Render(Mixer& m, size_t frames) {
    std::vector<float> out(frames * kChannelsOut, 99.0f);  // the render replaces what is there
    m.Render(out.data(), frames);
    return out;
}

float Peak(const std::vector<float>& s) {
    float p = 0;
    for (float v : s) p = std::max(p, std::abs(v));
    return p;
}

TEST(AudioCommandQueueTest, HandsOverInOrderAndRefusesWhenFull) {
    CommandQueue<int, 4> q;
    // All four slots are usable; the ring keeps none empty to tell full from empty.
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(q.Push(i));
    EXPECT_FALSE(q.Push(4)) << "a full ring takes nothing";
    int v = -1;
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(q.Pop(v));
        EXPECT_EQ(v, i);
    }
    EXPECT_FALSE(q.Pop(v));
    EXPECT_TRUE(q.Push(5)) << "room again once read";
}

TEST(AudioMixerTest, APlayBeginsAtTheNextRendersFirstFrameWithItsVolumeAndPan) {
    Mixer m;
    const ClipId clip = m.AddClip("one", Constant(100, 0.5f), 4);
    ASSERT_NE(clip, kNoClip);
    EXPECT_EQ(Peak(Render(m, 64)), 0.0f) << "nothing plays before a play";

    // Table: pan -> expected left and right gain at volume 0.8.
    const struct {
        // Pan lowers the side it turns away from and leaves the other at full volume: at 0.5 the
        // left gain is 0.8 * (1 - 0.5) = 0.4 and the right stays 0.8.
        float pan, left, right;
    } cases[] = {{0, 0.8f, 0.8f}, {-1, 0.8f, 0}, {1, 0, 0.8f}, {0.5f, 0.4f, 0.8f}};
    for (const auto& c : cases) {
        m.Play(clip, 1, 0.8f, c.pan);
        // The render is exactly as long as the clip, so frame 99 is its last and the following
        // render must be silent.
        const std::vector<float> out = Render(m, 100);
        EXPECT_FLOAT_EQ(out[0], 0.5f * c.left) << "pan " << c.pan;
        EXPECT_FLOAT_EQ(out[1], 0.5f * c.right) << "pan " << c.pan;
        EXPECT_FLOAT_EQ(out[2 * 99], 0.5f * c.left) << "the clip's last frame";
        EXPECT_EQ(Peak(Render(m, 10)), 0.0f) << "a clip that ended frees its voice";
    }
    // The second buffer is ignored: the clip keeps its 100 frames instead of taking the new 5.
    EXPECT_EQ(m.AddClip("one", Constant(5, 1.0f), 1), clip) << "a known name is that clip";
    EXPECT_EQ(m.ClipFrames(clip), 100u);
}

TEST(AudioMixerTest, AChannelAtVolumeZeroIsExactlySilentAndAChangeGlides) {
    Mixer m;
    const ClipId clip = m.AddClip("loop", Constant(50, 0.9f), 1);
    m.SetChannelVolume(1, 0);
    m.Play(clip, 1, 1, 0, true);
    // The first frame counts too, so a volume set before the play must not glide down from the
    // default.
    EXPECT_EQ(Peak(Render(m, 4000)), 0.0f);

    m.SetChannelVolume(1, 1);
    // Spread evenly over 100 frames, the first would stand near 0.9 / 100 = 0.009, and the last
    // must reach the full 0.9.
    const std::vector<float> glide = Render(m, 100);
    EXPECT_GT(glide[0], 0.0f);
    EXPECT_LT(glide[0], 0.05f) << "the change glides over the render instead of stepping";
    EXPECT_FLOAT_EQ(glide[2 * 99], 0.9f);
    // Steps of two compare left samples with left samples.
    for (size_t i = 2; i < glide.size(); i += 2) EXPECT_GE(glide[i], glide[i - 2]);
}

TEST(AudioMixerTest, AClipPlaysAtMostItsCopiesAndEveryRefusalIsCounted) {
    Mixer m;
    const ClipId clip = m.AddClip("hit", Constant(1000, 0.1f), 2);
    // The third argument of AddClip is the limit of copies: of five plays two sound, giving 0.1 +
    // 0.1 = 0.2, and three are counted as capped.
    for (int i = 0; i < 5; ++i) m.Play(clip, 1, 1, 0);
    const std::vector<float> out = Render(m, 10);
    EXPECT_FLOAT_EQ(out[0], 0.2f) << "two copies sound";
    EXPECT_EQ(m.stats().cappedPlays, 3u);

    // Every voice busy: more plays are refused, not stolen.
    for (int i = 0; i < Mixer::kMaxClips && i < Mixer::kMaxVoices + 4; ++i)
        m.Play(m.AddClip("c" + std::to_string(i), Constant(1000, 0.001f), 1), 2, 1, 0);
    // Each of those clips has its own name and is played once, so the copy limit cannot be what
    // refuses them. The two earlier voices still sound, having played 10 of 1000 frames.
    Render(m, 10);
    EXPECT_GT(m.stats().noFreeVoice, 0u);

    // A ring full of commands between two renders refuses the rest.
    Mixer busy;
    const ClipId c = busy.AddClip("x", Constant(10, 0.1f), 1);
    int refused = 0;
    // No render empties the ring meanwhile, so 256 plays fit and 44 return false.
    for (int i = 0; i < 300; ++i) refused += busy.Play(c, 0, 1, 0) ? 0 : 1;
    EXPECT_EQ(refused, 300 - 256);
    EXPECT_EQ(busy.stats().droppedCommands, 44u);
}

TEST(AudioMixerTest, ALoopWrapsToItsStartAndAStopFadesOutWithoutAStep) {
    Mixer m;
    std::vector<float> ramp(10);
    // Ten different values, 0.01 to 0.10, make a wrong position visible; frame 10 must be ramp[0]
    // again and frame 24 ramp[4].
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = 0.01f * static_cast<float>(i + 1);
    const ClipId clip = m.AddClip("ramp", ramp, 1);
    m.Play(clip, 0, 1, 0, true);
    const std::vector<float> out = Render(m, 25);
    for (size_t f = 0; f < 25; ++f) EXPECT_FLOAT_EQ(out[2 * f], ramp[f % 10]) << "frame " << f;

    Mixer fade;
    fade.AddClip("held", Constant(100000, 0.5f), 1);
    fade.Play(fade.FindClip("held"), 0, 1, 0, true);
    Render(fade, 10);
    fade.StopChannel(0);
    // Ten frames more than the fade, so its end lies inside this block.
    const std::vector<float> stop = Render(fade, Mixer::kStopFadeFrames + 10);
    EXPECT_LT(stop[0], 0.5f);
    EXPECT_GT(stop[0], 0.49f) << "the fade begins where the sound stood";
    for (size_t f = 1; f < static_cast<size_t>(Mixer::kStopFadeFrames); ++f)
        EXPECT_LE(std::abs(stop[2 * f] - stop[2 * f - 2]), 0.5f / Mixer::kStopFadeFrames + 1e-6f);
    // The fade reaches exact zero on its own last frame, not on the one after.
    EXPECT_EQ(stop[2 * (Mixer::kStopFadeFrames - 1)], 0.0f);
    EXPECT_EQ(Peak(Render(fade, 100)), 0.0f) << "the stopped voice is free";
}

TEST(AudioMixerTest, TheStartLogNamesEachVoiceWithTheOutputFrameItBeganAt) {
    Mixer m;
    const ClipId a = m.AddClip("a", Constant(10, 0.1f), 4);
    // An empty render still advances the output frame count, which is why the first start is
    // logged at 800 and not at 0.
    Render(m, 800);
    m.Play(a, 1, 1, 0);
    Render(m, 800);
    m.Play(a, 1, 1, 0);
    m.Play(a, 1, 1, 0);
    Render(m, 800);
    std::vector<uint64_t> frames;
    // The voices ended long before this; the log keeps their starts until drained, two plays in
    // one block giving two entries with the same frame.
    m.DrainStarts([&](const VoiceStart& s) { frames.push_back(s.frame); });
    EXPECT_EQ(frames, (std::vector<uint64_t>{800, 1600, 1600}));
    EXPECT_EQ(m.stats().framesRendered, 2400u);
}

TEST(AudioMixerTest, TheSameCommandsGiveTheSameSamples) {
    auto run = [] {
        // Mixer and clip are built anew in each run, so the synth's noise has to repeat as well.
        Mixer m;
        std::vector<float> tone = synth::Silence(0.2f);
        synth::Add(tone, synth::Tone{0, 0.2f, 440, 880, 0.5f, synth::Wave::Saw, {}});
        synth::Add(tone, synth::Noise{0, 0.2f, 0.3f, 3000, 500, 100, {}, 1});
        const ClipId c = m.AddClip("t", tone, 3);
        std::vector<float> all;
        for (int i = 0; i < 20; ++i) {
            if (i % 3 == 0) m.Play(c, 1, 0.7f, -0.3f);
            std::vector<float> out = Render(m, 800);
            all.insert(all.end(), out.begin(), out.end());
        }
        return all;
    };
    const std::vector<float> first = run();
    // Without this, two silent runs would pass as equal.
    EXPECT_GT(Peak(first), 0.1f);
    EXPECT_EQ(first, run());
}

TEST(AudioSynthTest, AWrappedSoundCarriesOnAtTheBuffersStart) {
    std::vector<float> loop = synth::Silence(1.0f);
    // The tone runs from 0.9 s to 1.2 s in a buffer of 1 s, so its last 0.2 s land at the start
    // when wrapping and are dropped when not.
    synth::Add(loop, synth::Tone{0.9f, 0.3f, 220, 0, 0.5f, synth::Wave::Sine, {0.0f, 1e9f, 0.0f}},
               true);
    EXPECT_NE(loop[1000], 0.0f) << "the tail written round to the start";
    std::vector<float> cut = synth::Silence(1.0f);
    synth::Add(cut, synth::Tone{0.9f, 0.3f, 220, 0, 0.5f, synth::Wave::Sine, {}}, false);
    EXPECT_EQ(cut[1000], 0.0f);
}

TEST(AudioWavFileTest, WritesAPcmHeaderWithItsSizesAndRoundedSamples) {
    const std::string path = ::testing::TempDir() + "liftoff-audio-test.wav";
    WavFile wav;
    std::string error;
    ASSERT_TRUE(wav.Open(path, kSampleRate, error)) << error;
    const float frames[] = {0.0f, 1.0f, -1.0f, 0.5f, 2.0f, -3.0f};
    ASSERT_TRUE(wav.Append(frames, 3));
    ASSERT_TRUE(wav.Close());
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), {});
    std::filesystem::remove(path);
    // A 44-byte header, then 3 frames * 2 channels * 2 bytes = 12.
    ASSERT_EQ(b.size(), 44u + 12u);
    auto u32 = [&](size_t at) {
        return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | b[at + 3] << 24;
    };
    auto s16 = [&](size_t at) { return static_cast<int16_t>(b[at] | b[at + 1] << 8); };
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, plus the data.
    EXPECT_EQ(u32(4), 36u + 12u);
    EXPECT_EQ(u32(24), static_cast<unsigned>(kSampleRate));
    EXPECT_EQ(u32(40), 12u);
    // Samples are clamped to -1..1 and scaled by 32767, so 0.5 gives 16383.5, rounded to 16384,
    // and -3.0 gives -32767, not -32768.
    const int16_t expected[] = {0, 32767, -32767, 16384, 32767, -32767};
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(s16(44 + 2 * i), expected[i]) << "sample " << i;

    WavFile nowhere;
    EXPECT_FALSE(nowhere.Open("/nonexistent-folder/x.wav", kSampleRate, error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
