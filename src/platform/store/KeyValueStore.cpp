// SPDX-License-Identifier: MIT
#include "platform/store/KeyValueStore.h"

#include <cmath>

#include "platform/core/Log.h"

namespace platform {

// Typed reads go through the store's own Read and answer the caller's default unless the value
// holds exactly the type asked for: an int 3 read with GetFloat gives the default, not 3.0.
const char* ValueTypeName(ValueType t) {
    switch (t) {
        case ValueType::Int:
            return "int";
        case ValueType::Float:
            return "float";
        case ValueType::String:
            return "string";
    }
    return "int";
}

ValueType TypeOf(const StoredValue& v) {
    // A bare cast works only while ValueType lists its names in the order of StoredValue's
    // alternatives: a float has index 1, and Float is 1. Reorder both together.
    return static_cast<ValueType>(v.index());
}

StoredValue StorableValue(const std::string& key, const StoredValue& value) {
    // get_if gives null for an int or a string, so those skip the NaN test; infinities pass
    // unchanged.
    if (const float* f = std::get_if<float>(&value); f != nullptr && std::isnan(*f)) {
        Log::Error("store: key '" + key + "' was given NaN; saving 0 instead");
        return StoredValue{0.0f};
    }
    return value;
}

int32_t KeyValueStore::GetInt(const std::string& key, int32_t defaultValue) const {
    auto v = Read(key);
    if (v && std::holds_alternative<int32_t>(*v)) return std::get<int32_t>(*v);
    return defaultValue;
}

float KeyValueStore::GetFloat(const std::string& key, float defaultValue) const {
    auto v = Read(key);
    if (v && std::holds_alternative<float>(*v)) return std::get<float>(*v);
    return defaultValue;
}

std::string KeyValueStore::GetString(const std::string& key,
                                     const std::string& defaultValue) const {
    auto v = Read(key);
    if (v && std::holds_alternative<std::string>(*v)) return std::get<std::string>(*v);
    return defaultValue;
}

}  // namespace platform
