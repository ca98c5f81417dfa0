// SPDX-License-Identifier: MIT
#include "game/SoundMgr.h"

#include <algorithm>
#include <cmath>

#include "game/SoundBank.h"
#include "platform/audio/AudioOut.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "windows/GameSettings.h"
#include "world/CameraMgr.h"

using platform::audio::AudioOut;
using platform::audio::Mixer;

// Turns game cues into sounds in the mixer. Start fills clips_ with one clip id per cue, and Hear
// uses the cue's value as the index into it, asking Placement for volume and pan when the cue has
// a position. The mixer is fetched anew on each use and may be null. The cue listener and the
// button hook are registered globally, so they must be withdrawn when this object goes.
void SoundMgr::Start() {
    struct ChannelPlan {
        const char* name;
        int channel;
        bool loop;
    };
    for (const ChannelPlan& plan : {ChannelPlan{"musicBg", kMusicChannel, true},
                                    ChannelPlan{"soundGo", kEffectsChannel, false}}) {
        platform::GameObject* child =
            platform::Engine::Get().scene().CreateObject(plan.name, gameObject());
        auto* c = child->AddComponent<SoundChannel>();
        c->channel = plan.channel;
        c->loop = plan.loop;
    }
    // Done before the listener is registered: until MakeSounds runs, Hear counts cues but plays
    // none.
    clips_.fill(platform::audio::kNoClip);
    SoundCues::SetListener(this);
    platform::Button::SetPressHook(&SoundMgr::OnAnyPress);
    started_ = true;
    Mixer* mixer = AudioOut::mixer();
    if (mixer == nullptr) return;
    MakeSounds(*mixer);
    // Sets the channel volumes from the settings first, so the music does not begin at another
    // level.
    Update();
    mixer->Play(music_, kMusicChannel, 1.0f, 0.0f, true);
}

// Made once per process: a second boot finds every clip in the mixer already.
void SoundMgr::MakeSounds(Mixer& mixer) {
    for (int i = 0; i < kSoundCueCount; ++i) {
        const auto cue = static_cast<SoundCue>(i);
        const std::string name(SoundCueName(cue));
        platform::audio::ClipId id = mixer.FindClip(name);
        if (id == platform::audio::kNoClip)
            id = mixer.AddClip(name, sound_bank::Effect(cue), sound_bank::MaxCopies(cue));
        clips_[static_cast<size_t>(i)] = id;
    }
    music_ = mixer.FindClip("music");
    if (music_ == platform::audio::kNoClip) music_ = mixer.AddClip("music", sound_bank::Music(), 1);
}

void SoundMgr::Update() {
    Mixer* mixer = AudioOut::mixer();
    if (mixer == nullptr) return;
    GameSettings& settings = GameSettings::Instance();
    mixer->SetChannelVolume(kMusicChannel, static_cast<float>(settings.MusicVolume()) / 100.0f);
    mixer->SetChannelVolume(kEffectsChannel, static_cast<float>(settings.EffectsVolume()) / 100.0f);
}

void SoundMgr::OnDestroy() {
    if (!started_) return;
    // Another player may have registered since; only this one's own registration is withdrawn.
    if (SoundCues::listener() == this) SoundCues::SetListener(nullptr);
    platform::Button::SetPressHook(nullptr);
    // The next boot starts its own music; this one's fades out.
    if (Mixer* mixer = AudioOut::mixer()) mixer->StopChannel(kMusicChannel);
}

SoundMgr::~SoundMgr() {
    if (SoundCues::listener() == this) SoundCues::SetListener(nullptr);
}

// The hook is a plain static function, so it reaches the player through the current listener. A
// null position means full volume, centred.
void SoundMgr::OnAnyPress() {
    if (SoundCueListener* listener = SoundCues::listener())
        listener->Hear(SoundCue::ButtonPressed, nullptr);
}

void SoundMgr::Placement(const platform::Vec3& where, float& volume, float& pan) {
    volume = 1.0f;
    pan = 0.0f;
    const platform::GameObject* camera = CameraMgr::Instance().transCamera.get();
    if (camera == nullptr) return;
    const platform::Vec3 eye = camera->position();
    const platform::Vec3 forward = camera->forward();
    // The view's centre: where the camera's line of sight meets the ground.
    platform::Vec3 centre = eye;
    // Steps along the view until height zero: from 10 up with forward.y at -0.5, that is 20 units.
    // A level or rising view has no such point ahead, and the eye itself stands in.
    if (forward.y < -1e-3f) centre = eye + forward * (-eye.y / forward.y);
    const platform::Vec3 offset = where - centre;
    const float ground = std::sqrt(offset.x * offset.x + offset.z * offset.z);
    const float extra = std::max(0.0f, ground - kNearMetres);
    // At 10 m the extra is 8, giving 1 / (1 + 2), about 0.33; the floor of 0.2 is reached at 18 m.
    volume = std::max(kFarthestVolume, 1.0f / (1.0f + extra / kFalloffMetres));
    const platform::Vec3 right =
        platform::Normalize(camera->WorldMatrix().TransformDirection({1, 0, 0}));
    // Sideways distance in the camera's view: 4 m to the right gives 0.5, and the limit of 0.7 is
    // reached at 5.6 m.
    pan = std::clamp((offset.x * right.x + offset.z * right.z) / 8.0f, -0.7f, 0.7f);
}

void SoundMgr::Hear(SoundCue cue, const platform::Vec3* where) {
    const auto i = static_cast<size_t>(cue);
    if (i >= heard_.size()) return;
    // Counted before the mixer is looked at, so the tally is the same with or without sound.
    ++heard_[i];
    Mixer* mixer = AudioOut::mixer();
    if (mixer == nullptr || clips_[i] == platform::audio::kNoClip) return;
    float volume = 1.0f, pan = 0.0f;
    if (where != nullptr) Placement(*where, volume, pan);
    mixer->Play(clips_[i], kEffectsChannel, volume, pan);
}
