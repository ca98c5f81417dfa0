// SPDX-License-Identifier: MIT
#pragma once
// Float text the same on every build: the shortest text that reads back as the same float,
// and the reading of it. std::to_chars and std::from_chars for floating point do not exist in
// every standard library the game is built with (the browser build's has neither), so the game
// uses these everywhere; they give what std::to_chars and std::from_chars give, character for
// character, whatever the process's locale.
#include <charconv>

namespace platform {

// Writes value into [first, last) as std::to_chars(first, last, value) does: the fewest
// digits that read back as value, in fixed or scientific form, whichever is shorter (fixed on
// a tie); "inf", "-inf", "nan", "-nan". ec is value_too_large when the text does not fit.
std::to_chars_result FloatToChars(char* first, char* last, float value);

// Reads [first, last) as std::from_chars(first, last, value, std::chars_format::general) does:
// an optional '-', no leading '+' or space, decimal digits with an optional point and
// exponent, or inf/infinity/nan. ptr is one past what was read. ec is invalid_argument when
// nothing could be read and result_out_of_range when the number is beyond the type; in both
// cases value is left as it was.
std::from_chars_result FloatFromChars(const char* first, const char* last, float& value);
std::from_chars_result FloatFromChars(const char* first, const char* last, double& value);

}  // namespace platform
