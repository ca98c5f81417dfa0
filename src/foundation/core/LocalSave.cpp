#include "foundation/core/LocalSave.h"

#include <variant>

#include "platform/Engine.h"

using platform::StoredValue;

static platform::KeyValueStore& Store() {
    return platform::Engine::Get().store();
}

// The read-through rule: after a read the key holds what the reader got. Writing only when
// the store does not already hold exactly that spares a commit per key at every start.
template <class T>
static T ReadThrough(const std::string& key, T defaultValue) {
    std::optional<StoredValue> stored = Store().Read(key);
    if (stored && std::holds_alternative<T>(*stored)) return std::get<T>(*stored);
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
    int32_t raw = ReadThrough<int32_t>(key, defaultValue ? 1 : 0);
    if (raw != 0 && raw != 1) Store().SetInt(key, 0);  // anything but 1 is false, saved as 0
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
