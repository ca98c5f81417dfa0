// SPDX-License-Identifier: MIT
#include "windows/GameSettings.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>

#include "foundation/core/LocalSave.h"
#include "platform/Engine.h"
#include "platform/core/Log.h"

namespace {

// Holds the player's settings in fields backed by the key-value store. The first getter or setter
// loads all five; after that getters answer from the fields, and setters bring the value into
// range, keep it in the field and save it. Values that don't fit are corrected in memory and
// logged while the store stays as it was. The advert handler and the save path live in
// function-local statics outside the singleton's fields, and KeepAcross works on the store alone.
GameSettings::AdvertHandler& HandlerSlot() {
    static GameSettings::AdvertHandler handler;
    return handler;
}

std::string& SavePathSlot() {
    static std::string path;
    return path;
}

// The nearest of the caps a player may choose (the shorter of two as near).
int32_t NearestCap(int64_t seconds) {
    // The caps run shortest first and only a strictly smaller distance replaces the best one,
    // which settles ties: 16200 lies 12600 from both 3600 and 28800 and gives 3600.
    int32_t best = GameSettings::kAwayCaps[0];
    for (int32_t cap : GameSettings::kAwayCaps)
        if (std::llabs(seconds - cap) < std::llabs(seconds - best)) best = cap;
    return best;
}

}  // namespace

// Read without LocalSave's write-back: a setting nobody changed is no key in the save.
int32_t GameSettings::Read(const char* key, int32_t fallback, int32_t max) {
    const std::optional<platform::StoredValue> v = platform::Engine::Get().store().Read(key);
    if (!v) return fallback;
    // get_if gives null when the stored value has another type, so a key of the wrong kind falls
    // back instead of throwing.
    const int32_t* n = std::get_if<int32_t>(&*v);
    if (n == nullptr) {
        platform::Log::Error(std::string(key) + " holds no whole number; read as " +
                             std::to_string(fallback));
        return fallback;
    }
    if (*n < 0 || *n > max) {
        const int32_t kept = std::clamp(*n, 0, max);
        platform::Log::Error(std::string(key) + " holds " + std::to_string(*n) + ", read as " +
                             std::to_string(kept));
        return kept;
    }
    return *n;
}

int32_t GameSettings::ReadAwayCap() {
    const std::optional<platform::StoredValue> v =
        platform::Engine::Get().store().Read(kAwayCapKey);
    if (!v) return kDefaultAwayCap;
    const int32_t* n = std::get_if<int32_t>(&*v);
    const int32_t kept = n != nullptr ? NearestCap(*n) : kDefaultAwayCap;
    if (n == nullptr || kept != *n)
        platform::Log::Error(std::string(kAwayCapKey) + " holds " +
                             (n != nullptr ? std::to_string(*n) + "," : "no whole number;") +
                             " read as " + std::to_string(kept));
    return kept;
}

void GameSettings::Load() {
    // The store is read once per instance. A key written later by anything but the setters below
    // isn't seen here.
    if (loaded_) return;
    loaded_ = true;
    music_ = Read(kMusicKey, kDefaultMusic, 100);
    effects_ = Read(kEffectsKey, kDefaultEffects, 100);
    // With a maximum of 1 a saved 7 is clamped to 1 and counts as on, while a negative number
    // becomes 0 and counts as off.
    adverts_ = Read(kAdvertsKey, 1, 1) == 1;
    away_ = Read(kAwayKey, 1, 1) == 1;
    awayCap_ = ReadAwayCap();
}

int32_t GameSettings::MusicVolume() {
    Load();
    return music_;
}

int32_t GameSettings::EffectsVolume() {
    Load();
    return effects_;
}

bool GameSettings::AdvertsOn() {
    Load();
    return adverts_;
}

bool GameSettings::AwayOn() {
    Load();
    return away_;
}

int32_t GameSettings::AwayCapSeconds() {
    Load();
    return awayCap_;
}

void GameSettings::SetMusicVolume(int32_t volume) {
    Load();
    music_ = std::clamp(volume, 0, 100);
    LocalSave::SetInt(kMusicKey, music_);
}

void GameSettings::SetEffectsVolume(int32_t volume) {
    Load();
    effects_ = std::clamp(volume, 0, 100);
    LocalSave::SetInt(kEffectsKey, effects_);
}

void GameSettings::SetAdvertsOn(bool on) {
    Load();
    adverts_ = on;
    LocalSave::SetInt(kAdvertsKey, on ? 1 : 0);
    // Called last, so a handler that asks AdvertsOn already gets the new choice.
    if (HandlerSlot()) HandlerSlot()(on);
}

void GameSettings::SetAwayOn(bool on) {
    Load();
    away_ = on;
    LocalSave::SetInt(kAwayKey, on ? 1 : 0);
}

void GameSettings::SetAwayCap(int32_t seconds) {
    Load();
    awayCap_ = NearestCap(seconds);
    LocalSave::SetInt(kAwayCapKey, awayCap_);
}

int32_t GameSettings::NextAwayCap(int32_t seconds) {
    // The input is snapped to a cap first, so the search below always has a match: 5000 becomes
    // 3600 and the answer is 28800.
    const int32_t now = NearestCap(seconds);
    // The loop stops one short of the end, which keeps i + 1 in range; the longest cap finds no
    // successor and falls through to the first.
    for (size_t i = 0; i + 1 < kAwayCaps.size(); ++i)
        if (kAwayCaps[i] == now) return kAwayCaps[i + 1];
    return kAwayCaps[0];
}

void GameSettings::KeepAcross(platform::KeyValueStore& store, const std::function<void()>& wipe) {
    const std::array<const char*, 5> keys = {kMusicKey, kEffectsKey, kAdvertsKey, kAwayKey,
                                             kAwayCapKey};
    std::array<std::optional<platform::StoredValue>, keys.size()> kept;
    // The copies must be taken before the wipe. A key that was absent stays an empty optional and
    // isn't written back, so that setting goes on following its default.
    for (size_t i = 0; i < keys.size(); ++i) kept[i] = store.Read(keys[i]);
    wipe();
    for (size_t i = 0; i < keys.size(); ++i)
        if (kept[i]) store.Write(keys[i], *kept[i]);
}

void GameSettings::SetAdvertHandler(AdvertHandler handler) {
    HandlerSlot() = std::move(handler);
    // Asking for the saved choice loads the settings, so the store must be ready before a handler
    // is installed. An empty handler takes the old one out and calls nothing.
    if (HandlerSlot()) HandlerSlot()(Instance().AdvertsOn());
}

void GameSettings::SetSavePath(std::string path) {
    SavePathSlot() = std::move(path);
}

const std::string& GameSettings::SavePath() {
    return SavePathSlot();
}
