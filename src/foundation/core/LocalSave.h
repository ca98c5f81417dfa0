#pragma once
// The game's facade on the store. Reads write their value back, so a key exists from its
// owner's first start on; every assignment is saved at once.
#include <cstdint>
#include <string>

class LocalSave {
  public:
    static int32_t GetInt(const std::string& key, int32_t defaultValue);
    static void SetInt(const std::string& key, int32_t value);
    static float GetFloat(const std::string& key, float defaultValue);
    static void SetFloat(const std::string& key, float value);
    // Stored as 1 or 0; exactly 1 reads as true, anything else is rewritten as 0.
    static bool GetBool(const std::string& key, bool defaultValue);
    static void SetBool(const std::string& key, bool value);
    static std::string GetString(const std::string& key, const std::string& defaultValue);
    static void SetString(const std::string& key, const std::string& value);
    static void DeleteAll();
};
