// SPDX-License-Identifier: MIT
#include "foundation/refdata/CellText.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "platform/core/FloatChars.h"

namespace celltext {
namespace {

// UTF-8 encodings of the Unicode white space beyond ASCII.
constexpr std::string_view kWideSpaces[] = {
    "\xC2\x85",     "\xC2\xA0",     "\xE1\x9A\x80", "\xE2\x80\x80", "\xE2\x80\x81",
    "\xE2\x80\x82", "\xE2\x80\x83", "\xE2\x80\x84", "\xE2\x80\x85", "\xE2\x80\x86",
    "\xE2\x80\x87", "\xE2\x80\x88", "\xE2\x80\x89", "\xE2\x80\x8A", "\xE2\x80\xA8",
    "\xE2\x80\xA9", "\xE2\x80\xAF", "\xE2\x81\x9F", "\xE3\x80\x80",
};

bool IsAsciiSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Answers the bytes taken by one white space character at the front: 1 for ASCII, 2 or 3 for a
// wide space. 0 means there is none, which ends the loop in Trim.
size_t LeadingSpaceLength(std::string_view s) {
    if (s.empty()) return 0;
    if (IsAsciiSpace(s.front())) return 1;
    for (std::string_view w : kWideSpaces)
        if (s.starts_with(w)) return w.size();
    return 0;
}

// Whole encodings are compared, so a cut never splits a multi-byte character in valid UTF-8.
size_t TrailingSpaceLength(std::string_view s) {
    if (s.empty()) return 0;
    if (IsAsciiSpace(s.back())) return 1;
    for (std::string_view w : kWideSpaces)
        if (s.ends_with(w)) return w.size();
    return 0;
}

// from_chars takes no leading plus; a written "+3" still means 3.
std::string_view WithoutPlus(std::string_view s) {
    // A second sign keeps the plus in place, so "+-3" stays unreadable instead of becoming -3.
    if (s.size() > 1 && s.front() == '+' && s[1] != '-' && s[1] != '+') s.remove_prefix(1);
    return s;
}

}  // namespace

// The result is a view into the caller's text and is valid only as long as that text.
std::string_view Trim(std::string_view text) {
    while (size_t n = LeadingSpaceLength(text)) text.remove_prefix(n);
    while (size_t n = TrailingSpaceLength(text)) text.remove_suffix(n);
    return text;
}

bool IsBlank(std::string_view text) {
    return Trim(text).empty();
}

std::optional<int32_t> ParseInt(std::string_view text) {
    text = WithoutPlus(Trim(text));
    int32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
    // from_chars stops at the first character it cannot use: "12a" gives 12 with `end` on the "a",
    // so only a text consumed to its end counts. Empty text and overflow arrive through `ec`.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<float> ParseFloat(std::string_view text) {
    text = WithoutPlus(Trim(text));
    float value = 0;
    auto [end, ec] = platform::FloatFromChars(text.data(), text.data() + text.size(), value);
    // As in ParseInt, leftover characters refuse the whole cell.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    // "inf" and "nan" parse, but no amount or duration in a table can be one.
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace celltext
