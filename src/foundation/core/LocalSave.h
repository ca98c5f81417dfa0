// SPDX-License-Identifier: MIT
#pragma once
// The game's facade on the store. Reads write their value back, so a key exists from its
// owner's first start on; every assignment is saved at once.
#include <cstdint>
#include <string>
#include <string_view>

// The values a key can soundly hold, kept beside the key's name: no run of the game writes
// one outside [min, max] (min <= max). `what` names the value in the error line.
struct IntRange {
    int32_t min, max;
    std::string_view what;
};
struct FloatRange {
    float min, max;
    std::string_view what;
};

class LocalSave {
  public:
    // A key holding another type than the one read (only an outside edit does that) reads as
    // the default, with one error line, and the default is written back.
    static int32_t GetInt(const std::string& key, int32_t defaultValue);
    static void SetInt(const std::string& key, int32_t value);
    static float GetFloat(const std::string& key, float defaultValue);
    static void SetFloat(const std::string& key, float value);
    // Stored as 1 or 0; exactly 1 reads as true, anything else is rewritten as 0 with one error
    // line ("CANMETAL holds 2, not 0 or 1; read as 0").
    static bool GetBool(const std::string& key, bool defaultValue);
    static void SetBool(const std::string& key, bool value);
    static std::string GetString(const std::string& key, const std::string& defaultValue);
    static void SetString(const std::string& key, const std::string& value);
    static void DeleteAll();

    // For values no run of the game writes outside [min, max] (min <= max): a saved value
    // beyond them gets one error line naming the key, `what` it holds and the value
    // ("UPGRADELV1 holds level -50, read as 0"), and the nearest value in range, written back.
    static int32_t GetIntInRange(const std::string& key, int32_t defaultValue, int32_t min,
                                 int32_t max, std::string_view what);
    // The same for a float; NaN and the infinities are out of range too (NaN reads as `min`).
    static float GetFloatInRange(const std::string& key, float defaultValue, float min, float max,
                                 std::string_view what);
    static int32_t GetIntInRange(const std::string& key, int32_t defaultValue,
                                 const IntRange& range) {
        return GetIntInRange(key, defaultValue, range.min, range.max, range.what);
    }
    static float GetFloatInRange(const std::string& key, float defaultValue,
                                 const FloatRange& range) {
        return GetFloatInRange(key, defaultValue, range.min, range.max, range.what);
    }
    // Adds `by` to a saved count, stopping at the bounds of an int rather than wrapping.
    static int32_t AddToInt(const std::string& key, int32_t by, const IntRange& range);
};
