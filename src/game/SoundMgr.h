// SPDX-License-Identifier: MIT
#pragma once
// The sound player on the boot object. At its start it builds two child channels, "musicBg"
// (the looping music) and "soundGo" (the effects), makes the game's sounds and starts the
// music; then it plays the effect of every cue the game emits (foundation/core/SoundCue.h) and
// of every button press, and follows the player's volumes each frame. Without a mixer from the
// front end (platform/audio/AudioOut.h) it only counts what it heard.
#include <array>
#include <cstdint>
#include <string_view>

#include "foundation/core/Singleton.h"
#include "foundation/core/SoundCue.h"
#include "platform/audio/Mixer.h"
#include "platform/scene/Component.h"

// One of the player's two channels, a child of the sound player.
class SoundChannel : public platform::Component {
  public:
    static constexpr std::string_view kTypeName = "SoundChannel";
    int channel = 0;    // the mixer's channel
    bool loop = false;  // "musicBg" loops its one track
};

class SoundMgr : public SceneSingleton<SoundMgr>, public SoundCueListener {
  public:
    static constexpr std::string_view kTypeName = "SoundMgr";
    static constexpr int kMusicChannel = 0;
    static constexpr int kEffectsChannel = 1;
    // Effects this far (metres) from the view's centre play at full volume; beyond, they fade
    // as 1 / (1 + extra / kFalloffMetres), never below kFarthestVolume.
    static constexpr float kNearMetres = 2.0f;
    static constexpr float kFalloffMetres = 4.0f;
    static constexpr float kFarthestVolume = 0.2f;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    // A boot dropped whole (the sim's restart) destroys without OnDestroy: the cues must not
    // reach a player that is gone.
    ~SoundMgr() override;

    void Hear(SoundCue cue, const platform::Vec3* where) override;

    // How many of each cue were heard since this boot's start.
    const std::array<uint64_t, kSoundCueCount>& heard() const { return heard_; }
    // Volume (0..1) and pan (-1..1) of an effect at `where`, seen from the camera.
    static void Placement(const platform::Vec3& where, float& volume, float& pan);

  private:
    void MakeSounds(platform::audio::Mixer& mixer);
    static void OnAnyPress();

    std::array<platform::audio::ClipId, kSoundCueCount> clips_{};
    platform::audio::ClipId music_ = platform::audio::kNoClip;
    std::array<uint64_t, kSoundCueCount> heard_{};
    bool started_ = false;
};
