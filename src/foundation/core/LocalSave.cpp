// SPDX-License-Identifier: MIT
#include "foundation/core/LocalSave.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <variant>

#include "platform/Engine.h"
#include "platform/core/FloatChars.h"
#include "platform/core/Log.h"

using platform::StoredValue;

// Typed reads and writes over the engine's key-value store, where a read also repairs what it
// finds. Getters go through ReadThrough, which stores the default when the key is absent or holds
// another type. GetBool and the range getters then correct a value of the right type that lies
// outside its limits, log it and save the result. After a read, the store therefore holds what the
// caller was given.
static platform::KeyValueStore& Store() {
    return platform::Engine::Get().store();
}

namespace {

// "an int", "a float", "a string".
template <class T>
std::string KindOf() {
    // A default-constructed T is wrapped only to ask for its type name; the value itself is not
    // used.
    const std::string name = platform::ValueTypeName(platform::TypeOf(StoredValue{T{}}));
    return (name.front() == 'i' ? "an " : "a ") + name;
}

// Shortest text that reads back as the same float: 2.25, not 2.2500000.
std::string FloatText(float value) {
    char buf[64];
    auto [end, ec] = platform::FloatToChars(buf, buf + sizeof buf, value);
    // The text is built from the range buf to end, so it does not depend on a terminating zero.
    return ec == std::errc() ? std::string(buf, end) : std::string("?");
}

std::string ValueText(const StoredValue& value) {
    if (const auto* i = std::get_if<int32_t>(&value)) return std::to_string(*i);
    if (const auto* f = std::get_if<float>(&value)) return FloatText(*f);
    // std::get throws if the value holds anything but a string, so a further stored type would
    // need its own branch above.
    return "'" + std::get<std::string>(value) + "'";
}

}  // namespace

// The read-through rule: after a read the key holds what the reader got. Writing only when
// the store does not already hold exactly that spares a commit per key at every start.
template <class T>
static T ReadThrough(const std::string& key, T defaultValue) {
    std::optional<StoredValue> stored = Store().Read(key);
    if (stored && std::holds_alternative<T>(*stored)) return std::get<T>(*stored);
    if (stored) {
        // Its owner only ever writes one type under a key: this came from outside the game.
        platform::Log::Error(key + " holds the " +
                             platform::ValueTypeName(platform::TypeOf(*stored)) + " " +
                             ValueText(*stored) + " where " + KindOf<T>() + " is kept; read as " +
                             ValueText(StoredValue{defaultValue}));
    }
    Store().Write(key, StoredValue{defaultValue});
    return defaultValue;
}

int32_t LocalSave::GetInt(const std::string& key, int32_t defaultValue) {
    return ReadThrough<int32_t>(key, defaultValue);
}

void LocalSave::SetInt(const std::string& key, int32_t value) {
    Store().SetInt(key, value);
}

float LocalSave::GetFloat(const std::string& key, float defaultValue) {
    return ReadThrough<float>(key, defaultValue);
}

void LocalSave::SetFloat(const std::string& key, float value) {
    Store().SetFloat(key, value);
}

bool LocalSave::GetBool(const std::string& key, bool defaultValue) {
    // Flags are kept as int32. A float or string under the key has already become the default
    // here, so the check below meets only integers such as 2 or -1.
    int32_t raw = ReadThrough<int32_t>(key, defaultValue ? 1 : 0);
    if (raw != 0 && raw != 1) {
        // The game only writes 1 and 0: anything else is false, saved as 0.
        platform::Log::Error(key + " holds " + std::to_string(raw) + ", not 0 or 1; read as 0");
        Store().SetInt(key, 0);
    }
    return raw == 1;
}

void LocalSave::SetBool(const std::string& key, bool value) {
    Store().SetInt(key, value ? 1 : 0);
}

std::string LocalSave::GetString(const std::string& key, const std::string& defaultValue) {
    return ReadThrough<std::string>(key, defaultValue);
}

void LocalSave::SetString(const std::string& key, const std::string& value) {
    Store().SetString(key, value);
}

void LocalSave::DeleteAll() {
    Store().DeleteAll();
}

int32_t LocalSave::GetIntInRange(const std::string& key, int32_t defaultValue, int32_t min,
                                 int32_t max, std::string_view what) {
    // The default passes through the same clamp: with default 0 and range 1 to 9, an absent key is
    // first written as 0, then logged and saved as 1.
    const int32_t read = GetInt(key, defaultValue);
    // std::clamp requires min <= max. For a range starting at 1, a saved -3 becomes 1.
    const int32_t sound = std::clamp(read, min, max);
    if (sound == read) return read;
    platform::Log::Error(key + " holds " + std::string(what) + " " + std::to_string(read) +
                         ", read as " + std::to_string(sound));
    SetInt(key, sound);
    return sound;
}

float LocalSave::GetFloatInRange(const std::string& key, float defaultValue, float min, float max,
                                 std::string_view what) {
    const float read = GetFloat(key, defaultValue);
    if (read >= min && read <= max) return read;  // false for NaN
    // NaN compares false with both bounds, so clamp would hand it back unchanged; it is sent to
    // min instead. Infinity needs no special case and ends at max.
    const float sound = std::isnan(read) ? min : std::clamp(read, min, max);
    platform::Log::Error(key + " holds " + std::string(what) + " " + FloatText(read) +
                         ", read as " + FloatText(sound));
    SetFloat(key, sound);
    return sound;
}

int32_t LocalSave::AddToInt(const std::string& key, int32_t by, const IntRange& range) {
    // Added in 64 bits because the sum may not fit an int32: 2147483000 + 1000 would overflow,
    // whereas here it reaches the clamp as 2147484000 and is cut to range.max. An absent key
    // counts as 0 brought into the range, so with 1 to 10, adding 2 gives 3.
    const int64_t sum = int64_t{GetIntInRange(key, 0, range)} + by;
    const auto next = static_cast<int32_t>(std::clamp<int64_t>(sum, range.min, range.max));
    SetInt(key, next);
    return next;
}
