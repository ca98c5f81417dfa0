// SPDX-License-Identifier: MIT
#pragma once
// Turning an enumeration value into its name and back: saved keys, animation triggers,
// table cells and log lines all use the names exactly as declared.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace enumnames {

struct Entry {
    int32_t value;
    std::string name;
};

// Parses "A = 0, B = 1" once into a table.
std::vector<Entry> ParseDeclaration(std::string_view declaration);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

}  // namespace enumnames

template <class E>
struct EnumTraits;  // specialised by DECLARE_ENUM

template <class E>
const std::vector<enumnames::Entry>& EnumEntries() {
    static const std::vector<enumnames::Entry> entries =
        enumnames::ParseDeclaration(EnumTraits<E>::declaration);
    return entries;
}

template <class E>
constexpr std::string_view EnumTypeName() {
    return EnumTraits<E>::type;
}

// The value's name; the decimal number for a value without one.
template <class E>
std::string EnumName(E value) {
    for (const auto& e : EnumEntries<E>())
        if (e.value == static_cast<int32_t>(value)) return e.name;
    return std::to_string(static_cast<int32_t>(value));
}

template <class E>
std::optional<E> EnumFromName(std::string_view name, bool ignoreCase = false) {
    for (const auto& e : EnumEntries<E>())
        if (ignoreCase ? enumnames::EqualsIgnoreCase(e.name, name) : e.name == name)
            return static_cast<E>(e.value);
    return std::nullopt;
}

template <class E>
bool EnumIsDefined(int32_t value) {
    for (const auto& e : EnumEntries<E>())
        if (e.value == value) return true;
    return false;
}

#define DECLARE_ENUM(Name, ...)                                       \
    enum class Name : int32_t { __VA_ARGS__ };                        \
    template <>                                                       \
    struct EnumTraits<Name> {                                         \
        static constexpr std::string_view type = #Name;               \
        static constexpr std::string_view declaration = #__VA_ARGS__; \
    }
