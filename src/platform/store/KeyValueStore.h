// SPDX-License-Identifier: MIT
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
// Writes are grouped by frame: a store that lives on disk gathers every write since the last
// EndFrame() and keeps them together or not at all, so a killed process can only lose the frame
// under way, never half of it. Reads always see the writes before them, kept or not yet.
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
    // The frame is over: everything written since the last call is kept as one change. Cheap
    // when nothing was written. The engine calls it at the end of every frame and before it lets
    // go of the store; DeleteAll and the store's destruction keep what is pending too.
    virtual void EndFrame() {}

    int32_t GetInt(const std::string& key, int32_t defaultValue) const;
    float GetFloat(const std::string& key, float defaultValue) const;
    std::string GetString(const std::string& key, const std::string& defaultValue) const;
    bool HasKey(const std::string& key) const { return Read(key).has_value(); }
    void SetInt(const std::string& key, int32_t v) { Write(key, StoredValue{v}); }
    void SetFloat(const std::string& key, float v) { Write(key, StoredValue{v}); }
    void SetString(const std::string& key, const std::string& v) { Write(key, StoredValue{v}); }
};

}  // namespace platform
