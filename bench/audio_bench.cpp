// SPDX-License-Identifier: MIT
// What the sound costs the audio thread: one render of a device buffer (1024 frames, 21 ms at
// 48 kHz) with the music and every other voice busy with an effect, and that it allocates
// nothing. Each render asks for a few more effects than end, so the voices stay full.
#include <benchmark/benchmark.h>

#include <vector>

#include "alloc_counter.h"
#include "foundation/core/SoundCue.h"
#include "game/SoundBank.h"
#include "platform/audio/Mixer.h"

namespace {

void BM_MixerRender(benchmark::State& state) {
    platform::audio::Mixer mixer;
    const auto music = mixer.AddClip("music", sound_bank::Music(), 1);
    std::vector<platform::audio::ClipId> effects;
    for (int i = 0; i < kSoundCueCount; ++i)
        effects.push_back(mixer.AddClip(std::string(SoundCueName(static_cast<SoundCue>(i))),
                                        sound_bank::Effect(static_cast<SoundCue>(i)), 64));
    mixer.Play(music, 0, 1, 0, true);
    constexpr int kPlaysPerRender = 4;
    std::vector<float> out(1024 * platform::audio::kChannelsOut);
    long long allocations = 0;
    int n = 0;
    for (auto _ : state) {
        for (int i = 0; i < kPlaysPerRender; ++i)
            mixer.Play(effects[static_cast<size_t>(n++ % kSoundCueCount)], 1, 0.5f, 0);
        const long long before = AllocationCount();
        mixer.Render(out.data(), 1024);
        allocations += AllocationCount() - before;
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["allocs/render"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MixerRender);

}  // namespace
