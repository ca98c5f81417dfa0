// SPDX-License-Identifier: MIT
#pragma once
// Reading table cells: white space trimming and numbers written with a full stop, the same on
// every machine whatever its language settings.
#include <cstdint>
#include <optional>
#include <string_view>

namespace celltext {

// Drops white space at both ends: ASCII blanks, tabs, carriage returns and the Unicode spaces
// (no-break, ideographic, ...) that spreadsheet exports like to leave behind.
std::string_view Trim(std::string_view text);
bool IsBlank(std::string_view text);

// A decimal integer with an optional sign ("07" is 7); nothing for "1.5", "", "12a" or a value
// beyond 32 bits.
std::optional<int32_t> ParseInt(std::string_view text);

// A decimal number with a full stop ("1.5", "-2", ".5", "3e2"); nothing for "1,5", "", "inf".
std::optional<float> ParseFloat(std::string_view text);

}  // namespace celltext
