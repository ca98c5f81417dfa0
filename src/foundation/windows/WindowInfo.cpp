// SPDX-License-Identifier: MIT
#include "foundation/windows/WindowInfo.h"

#include <string>

#include "platform/core/JsonRead.h"
#include "platform/core/Log.h"
#include "platform/scene/Components.h"

// Reads a window's settings from its template's JSON over the values the component already holds,
// so an absent key changes nothing. Enumerations go through ReadEnum, which accepts a defined name
// or number.
template <class E>
static E ReadEnum(const nlohmann::json& v, const char* key, E fallback) {
    auto it = v.find(key);
    if (it == v.end()) return fallback;
    if (it->is_string()) {
        if (auto e = EnumFromName<E>(it->get<std::string>())) return *e;
    } else if (it->is_number_integer()) {
        int32_t i = it->get<int32_t>();
        // Checked before the cast, so a number that names no enumerator never reaches the field.
        if (EnumIsDefined<E>(i)) return static_cast<E>(i);
    }
    // An unknown name, an undefined number and any other JSON type, such as true or 1.5, end here;
    // a missing key returned earlier without a log.
    platform::Log::Error(std::string("WindowInfo: bad ") + key + " " + it->dump());
    return fallback;
}

void WindowInfo::Configure(const nlohmann::json& v) {
    windowType = ReadEnum(v, "windowType", windowType);
    openAnimType = ReadEnum(v, "openAnimType", openAnimType);
    closeAnimType = ReadEnum(v, "closeAnimType", closeAnimType);
    animTime = platform::JsonRead(v, "animTime", animTime);
    closeOnEmpty = platform::JsonRead(v, "closeOnEmpty", closeOnEmpty);
    mask = platform::JsonRead(v, "mask", mask);
    if (v.contains("defaultPos")) defaultPos = platform::JsonVec3(v["defaultPos"], defaultPos);
    if (v.contains("openPos")) openPos = platform::JsonVec3(v["openPos"], openPos);
    group = platform::JsonRead(v, "group", group);
}
