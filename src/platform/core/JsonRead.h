// SPDX-License-Identifier: MIT
#pragma once
// Reading one authored value: a value of the wrong kind, or a number the field cannot hold,
// gives an error line and the fallback, never an exception or an out-of-range conversion.
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>

#include "platform/core/Log.h"

namespace platform {

// One number as a float: anything else, or a number beyond a float's range, is the fallback.
inline float JsonFloat(const nlohmann::json& v, float fallback) {
    if (!v.is_number()) return fallback;
    const double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max()))
        return fallback;
    return static_cast<float>(d);
}

template <class T>
T JsonRead(const nlohmann::json& values, const char* key, T fallback) {
    if (!values.is_object()) return fallback;
    auto it = values.find(key);
    if (it == values.end()) return fallback;
    const nlohmann::json& v = *it;
    if constexpr (std::is_same_v<T, bool>) {
        if (v.is_boolean()) return v.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        using Limits = std::numeric_limits<T>;
        if (v.is_number_integer()) {
            // Compared in the widest type first, so no conversion leaves the field's range.
            if (v.is_number_unsigned()) {
                const auto u = v.get<unsigned long long>();
                if (u <= static_cast<unsigned long long>(Limits::max())) return static_cast<T>(u);
            } else {
                const auto i = v.get<long long>();
                if (i >= static_cast<long long>(Limits::lowest()) &&
                    i <= static_cast<long long>(Limits::max()))
                    return static_cast<T>(i);
            }
        }
    } else if constexpr (std::is_floating_point_v<T>) {
        if (v.is_number()) {
            const double d = v.get<double>();
            if (std::isfinite(d) &&
                std::fabs(d) <= static_cast<double>(std::numeric_limits<T>::max()))
                return static_cast<T>(d);
        }
    } else {
        static_assert(std::is_same_v<T, std::string>, "JsonRead reads bools, numbers and texts");
        if (v.is_string()) return v.get<std::string>();
    }
    Log::Error(std::string("Bad value for \"") + key + "\": " + v.dump());
    return fallback;
}

}  // namespace platform
