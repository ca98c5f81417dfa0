// SPDX-License-Identifier: MIT
// The sound player on a booted game with a mixer and no device: its two channels, the music it
// starts, where an effect on the island sits in the mix, and the player's volumes and settings.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/core/LocalSave.h"
#include "foundation/core/SoundCue.h"
#include "game/GameApp.h"
#include "game/Launch.h"
#include "game/SoundMgr.h"
#include "platform/Engine.h"
#include "platform/audio/AudioOut.h"
#include "platform/store/MemoryStore.h"
#include "support/TestSupport.h"
#include "windows/GameSettings.h"
#include "world/CameraMgr.h"

namespace {

// Runs the booted game's sound player against a real mixer with no device behind it, so what the
// player did is read back from the mixer. Cues go in through SoundCues and come out as started
// voices, which Begun renders and lists by clip name. Volume changes made in GameSettings show up
// in the mixer's channels after a frame, and settings are also checked as keys in the in-memory
// store. The mixer belongs to the fixture, so it has to be installed before the boot and taken out
// again before the fixture goes.
class SoundMgrTest : public GameTest {
  protected:
    // The mixer goes in before the boot because the music starts in the boot or its first two
    // frames, and the first Begun() of a test has to find that start.
    void SetUp() override {
        GameTest::SetUp();
        platform::audio::AudioOut::Install(&mixer_);
        GameApp::Boot(GameOptions{}, std::make_unique<platform::MemoryStore>());
        RunFrames(2);
    }
    // AudioOut holds a plain pointer to mixer_, which would dangle once the fixture is destroyed;
    // it is cleared before the base teardown ends the game.
    void TearDown() override {
        platform::audio::AudioOut::Install(nullptr);
        GameTest::TearDown();
    }
    // Voices are noted as started when rendered, so 800 frames are mixed first and the samples
    // thrown away. Draining also empties the list: each call returns only the starts since the
    // previous one.
    std::vector<std::string> Begun() {
        std::vector<float> out(800 * platform::audio::kChannelsOut);
        mixer_.Render(out.data(), 800);
        std::vector<std::string> names;
        mixer_.DrainStarts([&](const platform::audio::VoiceStart& s) {
            names.push_back(mixer_.ClipName(s.clip));
        });
        return names;
    }
    platform::audio::Mixer mixer_;
};

TEST_F(SoundMgrTest, TheBootObjectsPlayerBuildsItsTwoChannelsAndLoopsTheMusic) {
    // The player is a component of the same object as Launch, and its channels are child objects
    // found by name.
    Launch* launch = platform::Engine::Get().scene().FindFirst<Launch>();
    ASSERT_NE(launch, nullptr);
    SoundMgr* player = launch->gameObject()->GetComponent<SoundMgr>();
    ASSERT_NE(player, nullptr);
    const struct {
        const char* name;
        int channel;
        bool loop;
    } channels[] = {{"musicBg", SoundMgr::kMusicChannel, true},
                    {"soundGo", SoundMgr::kEffectsChannel, false}};
    for (const auto& c : channels) {
        platform::GameObject* child = player->gameObject()->Find(c.name);
        ASSERT_NE(child, nullptr) << c.name;
        auto* channel = child->GetComponent<SoundChannel>();
        ASSERT_NE(channel, nullptr) << c.name;
        EXPECT_EQ(channel->channel, c.channel) << c.name;
        EXPECT_EQ(channel->loop, c.loop) << c.name;
    }
    EXPECT_EQ(Begun(), std::vector<std::string>{"music"});
    // Each cue's clip must be in the mixer under the cue's name before any effect has played.
    for (int i = 0; i < kSoundCueCount; ++i)
        EXPECT_NE(mixer_.FindClip(SoundCueName(static_cast<SoundCue>(i))),
                  platform::audio::kNoClip);
}

TEST_F(SoundMgrTest, EachCuePlaysItsOwnEffectAndIsCounted) {
    // Discards the music's start, so the next call lists the two cues alone, in the order emitted.
    Begun();
    SoundCues::Emit(SoundCue::LevelUp);
    SoundCues::EmitAt(SoundCue::TreeHit, {0, 0, 0});
    EXPECT_EQ(Begun(), (std::vector<std::string>{"LevelUp", "TreeHit"}));
    const SoundMgr& player = SoundMgr::Instance();
    EXPECT_EQ(player.heard()[static_cast<size_t>(SoundCue::LevelUp)], 1u);
    EXPECT_EQ(player.heard()[static_cast<size_t>(SoundCue::TreeHit)], 1u);
}

// Full volume near where the camera looks, fading with the distance down to the floor, and
// panned to the side the effect is on.
TEST_F(SoundMgrTest, AnEffectFarFromTheViewsCentreIsQuieterAndPannedToItsSide) {
    const platform::GameObject* camera = CameraMgr::Instance().transCamera.get();
    ASSERT_NE(camera, nullptr);
    const platform::Vec3 eye = camera->position(), forward = camera->forward();
    ASSERT_LT(forward.y, 0.0f) << "the island's camera looks down";
    // Where the view line meets the ground, y = 0: an eye at height 10 with forward.y = -0.5 gives
    // a factor of 20, and 10 - 0.5 * 20 = 0. The assertion above rules out a zero divisor and a
    // point behind the camera.
    const platform::Vec3 centre = eye + forward * (-eye.y / forward.y);
    const platform::Vec3 right =
        platform::Normalize(camera->WorldMatrix().TransformDirection({1, 0, 0}));
    // Starts above any volume expected, so the first distance passes; the small tolerance below
    // lets the volume stay level at the floor but not rise.
    float volume = 0, pan = 0, last = 2;
    for (float metres : {0.0f, 4.0f, 8.0f, 16.0f}) {
        SoundMgr::Placement(centre + platform::Vec3{0, 0, 1} * metres, volume, pan);
        EXPECT_LT(volume, last + 1e-6f) << metres << " m";
        last = volume;
    }
    SoundMgr::Placement(centre, volume, pan);
    EXPECT_FLOAT_EQ(volume, 1.0f);
    EXPECT_FLOAT_EQ(pan, 0.0f);
    SoundMgr::Placement(centre + platform::Vec3{0, 0, 60}, volume, pan);
    EXPECT_FLOAT_EQ(volume, SoundMgr::kFarthestVolume);
    // Pan is positive to the camera's right and negative to its left; `right` has length 1, so
    // these points lie 4 m from the centre.
    SoundMgr::Placement(centre + right * 4, volume, pan);
    EXPECT_GT(pan, 0.3f);
    SoundMgr::Placement(centre - right * 4, volume, pan);
    EXPECT_LT(pan, -0.3f);
}

TEST_F(SoundMgrTest, TheChannelsFollowThePlayersVolumesFromTheNextFrame) {
    EXPECT_FLOAT_EQ(mixer_.ChannelVolume(SoundMgr::kMusicChannel),
                    GameSettings::kDefaultMusic / 100.0f);
    // One value at the bottom of the range and one past its top; 0 and 1 are exact floats, so
    // plain equality serves below.
    GameSettings::Instance().SetMusicVolume(0);
    GameSettings::Instance().SetEffectsVolume(150);
    RunFrames(1);
    EXPECT_EQ(mixer_.ChannelVolume(SoundMgr::kMusicChannel), 0.0f);
    EXPECT_EQ(mixer_.ChannelVolume(SoundMgr::kEffectsChannel), 1.0f) << "150 is kept as 100";
    EXPECT_EQ(platform::Engine::Get().store().GetInt(GameSettings::kEffectsKey, -1), 100);
}

// The settings are read without writing a key: a save nobody set keeps its keys as they were.
// The restart's wipe keeps the settings saved, and only those.
TEST_F(SoundMgrTest, SettingsAreKeysOnlyOnceChangedAndTheWipeKeepsThem) {
    platform::KeyValueStore& store = platform::Engine::Get().store();
    EXPECT_FALSE(store.HasKey(GameSettings::kMusicKey));
    EXPECT_FALSE(store.HasKey(GameSettings::kAdvertsKey));

    // The wipe is passed in as a callable, so the settings can be held from before it and put back
    // after.
    GameSettings::KeepAcross(platform::Engine::Get().store(), [] { LocalSave::DeleteAll(); });
    EXPECT_EQ(store.Count(), 0u) << "nothing was set, so nothing comes back";

    GameSettings::Instance().SetMusicVolume(20);
    GameSettings::Instance().SetAdvertsOn(false);
    // A key that is no setting, to show that the wipe really ran.
    LocalSave::SetInt("GAMELV", 1);
    GameSettings::KeepAcross(platform::Engine::Get().store(), [] { LocalSave::DeleteAll(); });
    EXPECT_EQ(store.GetInt(GameSettings::kMusicKey, -1), 20);
    // Off is stored as 0, so the fallback of -1 tells it from a missing key.
    EXPECT_EQ(store.GetInt(GameSettings::kAdvertsKey, -1), 0);
    EXPECT_FALSE(store.HasKey(GameSettings::kEffectsKey)) << "never set, so not made by the wipe";
    EXPECT_FALSE(store.HasKey("GAMELV"));
}

TEST_F(SoundMgrTest, ASettingOutsideItsRangeReadsAsTheNearestWithOneErrorLine) {
    // Written straight to the store, since the setter would bring 150 down to 100 before saving
    // it.
    platform::Engine::Get().store().SetInt(GameSettings::kMusicKey, 150);
    platform::Engine::Get().store().SetString(GameSettings::kEffectsKey, "loud");
    SingletonRegistry::ResetAll();  // a fresh read
    EXPECT_EQ(GameSettings::Instance().MusicVolume(), 100);
    // A number out of range goes to the nearest limit, but text has no nearest number and falls
    // back to the default, the 80 in the log line below.
    EXPECT_EQ(GameSettings::Instance().EffectsVolume(), GameSettings::kDefaultEffects);
    EXPECT_TRUE(Logged(platform::LogLevel::Error, "SETTINGMUSIC holds 150, read as 100"));
    EXPECT_TRUE(
        Logged(platform::LogLevel::Error, "SETTINGSOUND holds no whole number; read as 80"));
}

}  // namespace
