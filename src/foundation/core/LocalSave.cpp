#include "foundation/core/LocalSave.h"

#include "platform/Engine.h"

static platform::KeyValueStore& Store() {
    return platform::Engine::Get().store();
}

int32_t LocalSave::GetInt(const std::string& key, int32_t defaultValue) {
    int32_t v = Store().GetInt(key, defaultValue);
    Store().SetInt(key, v);
    return v;
}

void LocalSave::SetInt(const std::string& key, int32_t value) {
    Store().SetInt(key, value);
}

float LocalSave::GetFloat(const std::string& key, float defaultValue) {
    float v = Store().GetFloat(key, defaultValue);
    Store().SetFloat(key, v);
    return v;
}

void LocalSave::SetFloat(const std::string& key, float value) {
    Store().SetFloat(key, value);
}

bool LocalSave::GetBool(const std::string& key, bool defaultValue) {
    bool v = Store().GetInt(key, defaultValue ? 1 : 0) == 1;
    Store().SetInt(key, v ? 1 : 0);
    return v;
}

void LocalSave::SetBool(const std::string& key, bool value) {
    Store().SetInt(key, value ? 1 : 0);
}

std::string LocalSave::GetString(const std::string& key, const std::string& defaultValue) {
    std::string v = Store().GetString(key, defaultValue);
    Store().SetString(key, v);
    return v;
}

void LocalSave::SetString(const std::string& key, const std::string& value) {
    Store().SetString(key, value);
}

void LocalSave::DeleteAll() {
    Store().DeleteAll();
}
