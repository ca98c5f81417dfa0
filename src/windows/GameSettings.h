// SPDX-License-Identifier: MIT
#pragma once
// The player's own settings: the music and effects volumes, whether this machine shows adverts,
// and whether the island plays the time the game was closed, and at most how much. They belong
// to the player, not to the game played: a restart keeps them.
//
// Saved under "SETTINGMUSIC", "SETTINGSOUND" (0..100), "SETTINGADS" (1 on, 0 never),
// "SETTINGAWAY" (1 on, 0 off) and "SETTINGAWAYCAP" (3600, 28800 or 86400 seconds), in the
// frame's transaction like every key. A key is only written when the player changes it, so a
// save nobody set keeps the keys it had.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "foundation/core/Singleton.h"
#include "platform/store/KeyValueStore.h"

class GameSettings : public Singleton<GameSettings> {
  public:
    static constexpr const char* kMusicKey = "SETTINGMUSIC";
    static constexpr const char* kEffectsKey = "SETTINGSOUND";
    static constexpr const char* kAdvertsKey = "SETTINGADS";
    static constexpr const char* kAwayKey = "SETTINGAWAY";
    static constexpr const char* kAwayCapKey = "SETTINGAWAYCAP";
    static constexpr int32_t kDefaultMusic = 60;
    static constexpr int32_t kDefaultEffects = 80;
    // The caps a player may choose, shortest first; 8 hours unless chosen.
    static constexpr std::array<int32_t, 3> kAwayCaps = {3600, 8 * 3600, 24 * 3600};
    static constexpr int32_t kDefaultAwayCap = 8 * 3600;

    // 0 (mute) .. 100.
    int32_t MusicVolume();
    int32_t EffectsVolume();
    bool AdvertsOn();
    bool AwayOn();
    int32_t AwayCapSeconds();  // one of kAwayCaps
    // Out-of-range values are clamped into 0..100.
    void SetMusicVolume(int32_t volume);
    void SetEffectsVolume(int32_t volume);
    // Saves the choice and tells the front end (see SetAdvertHandler).
    void SetAdvertsOn(bool on);
    void SetAwayOn(bool on);
    // A cap that is none of kAwayCaps is taken as the nearest of them.
    void SetAwayCap(int32_t seconds);
    // The cap after `seconds` in kAwayCaps, the shortest after the longest.
    static int32_t NextAwayCap(int32_t seconds);

    // Runs `wipe` (which empties the store) and saves again the settings that were saved
    // before it, as they were. The restart's one way of wiping the store.
    static void KeepAcross(platform::KeyValueStore& store, const std::function<void()>& wipe);

    // How the front end turns its advert provider on or off; called with the saved choice when
    // installed, and on every change. Without one (tests) only the key changes.
    using AdvertHandler = std::function<void(bool on)>;
    static void SetAdvertHandler(AdvertHandler handler);

    // The save file the front end plays on, for the export; empty: the store lives in memory.
    static void SetSavePath(std::string path);
    static const std::string& SavePath();

  private:
    // The value under `key`, or `fallback` when there is none; a value outside 0..max is read
    // as the nearest in range, with an error line, and left for the next change to mend.
    static int32_t Read(const char* key, int32_t fallback, int32_t max);
    // The saved cap; a value that is none of kAwayCaps is read as the nearest, with an error
    // line, and left for the next change to mend.
    static int32_t ReadAwayCap();
    void Load();

    bool loaded_ = false;
    int32_t music_ = kDefaultMusic, effects_ = kDefaultEffects;
    bool adverts_ = true, away_ = true;
    int32_t awayCap_ = kDefaultAwayCap;
};
