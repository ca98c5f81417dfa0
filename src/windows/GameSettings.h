// SPDX-License-Identifier: MIT
#pragma once
// The player's own settings: the music and effects volumes and whether this machine shows
// adverts. They belong to the player, not to the game played: a restart keeps them.
//
// Saved under "SETTINGMUSIC", "SETTINGSOUND" (0..100) and "SETTINGADS" (1 on, 0 never), in the
// frame's transaction like every key. A key is only written when the player changes it, so a
// save nobody set keeps the keys it had.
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
    static constexpr int32_t kDefaultMusic = 60;
    static constexpr int32_t kDefaultEffects = 80;

    // 0 (mute) .. 100.
    int32_t MusicVolume();
    int32_t EffectsVolume();
    bool AdvertsOn();
    // Out-of-range values are clamped into 0..100.
    void SetMusicVolume(int32_t volume);
    void SetEffectsVolume(int32_t volume);
    // Saves the choice and tells the front end (see SetAdvertHandler).
    void SetAdvertsOn(bool on);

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
    void Load();

    bool loaded_ = false;
    int32_t music_ = kDefaultMusic, effects_ = kDefaultEffects;
    bool adverts_ = true;
};
