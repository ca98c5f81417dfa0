#pragma once
// Typed values under text keys: the game's only persistence.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace platform {

enum class ValueType { Int, Float, String };

using StoredValue = std::variant<int32_t, float, std::string>;

struct StoreEntry {
    std::string key;
    StoredValue value;
};

const char* ValueTypeName(ValueType t);  // "int", "float", "string"
ValueType TypeOf(const StoredValue& v);

// The value an implementation actually saves for `value` under `key` (see the NaN note below).
StoredValue StorableValue(const std::string& key, const StoredValue& value);

// A read of a missing key, or of a key holding another type, answers the default.
// Every write is durable once the call returns.
// A NaN float cannot be kept by every implementation, so all of them save 0 instead
// (with an error line): the game sees the same value whichever store it runs on.
class KeyValueStore {
  public:
    virtual ~KeyValueStore() = default;

    virtual std::optional<StoredValue> Read(const std::string& key) const = 0;
    virtual void Write(const std::string& key, const StoredValue& value) = 0;
    virtual void DeleteAll() = 0;
    // Every entry, ordered by key.
    virtual std::vector<StoreEntry> All() const = 0;
    virtual size_t Count() const = 0;

    int32_t GetInt(const std::string& key, int32_t defaultValue) const;
    float GetFloat(const std::string& key, float defaultValue) const;
    std::string GetString(const std::string& key, const std::string& defaultValue) const;
    bool HasKey(const std::string& key) const { return Read(key).has_value(); }
    void SetInt(const std::string& key, int32_t v) { Write(key, StoredValue{v}); }
    void SetFloat(const std::string& key, float v) { Write(key, StoredValue{v}); }
    void SetString(const std::string& key, const std::string& v) { Write(key, StoredValue{v}); }
};

}  // namespace platform
