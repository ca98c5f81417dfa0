// SPDX-License-Identifier: MIT
#include "platform/core/FloatChars.h"

#include <cerrno>
#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace platform {
namespace {

// The C library's printf and strtof speak the locale's decimal point; ours is always '.'.
char LocalePoint() {
    const char* point = std::localeconv()->decimal_point;
    return point != nullptr && point[0] != '\0' ? point[0] : '.';
}

// The C library reads correctly rounded (glibc and musl both), but in the locale's words.
template <class T>
T ReadNumber(std::string text, bool& outOfRange) {
    const char point = LocalePoint();
    for (char& c : text)
        if (c == '.') c = point;
    errno = 0;
    T value;
    if constexpr (sizeof(T) == sizeof(float))
        value = std::strtof(text.c_str(), nullptr);
    else
        value = std::strtod(text.c_str(), nullptr);
    // Beyond the largest or below the smallest: a subnormal still reads as the nearest one.
    outOfRange = errno == ERANGE && (std::isinf(value) || value == 0);
    return value;
}

bool ReadsBackAs(const std::string& text, float value) {
    bool outOfRange = false;
    const float back = ReadNumber<float>(text, outOfRange);
    return !outOfRange && std::memcmp(&back, &value, sizeof value) == 0;
}

// The decimal digits of a float and the power of ten of the first: 0.0125 is "125", -2.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

// The nearest decimal of `precision` digits to value, as printf rounds it.
Decimal Nearest(float value, int precision) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", precision - 1, static_cast<double>(std::fabs(value)));
    Decimal d;
    const char* p = buf;
    for (; *p != 'e' && *p != '\0'; ++p)
        if (*p >= '0' && *p <= '9') d.digits.push_back(*p);
    if (*p == 'e') d.exponent = std::atoi(p + 1);
    return d;
}

std::string Scientific(const Decimal& d) {
    std::string text(1, d.digits[0]);
    if (d.digits.size() > 1) text += "." + d.digits.substr(1);
    char exponent[16];
    std::snprintf(exponent, sizeof exponent, "e%c%02d", d.exponent < 0 ? '-' : '+',
                  std::abs(d.exponent));
    return text + exponent;
}

std::string Plain(const Decimal& d) {
    const int n = static_cast<int>(d.digits.size());
    if (d.exponent < 0) return "0." + std::string(-d.exponent - 1, '0') + d.digits;
    if (d.exponent + 1 >= n) return d.digits + std::string(d.exponent + 1 - n, '0');
    return d.digits.substr(0, d.exponent + 1) + "." + d.digits.substr(d.exponent + 1);
}

// One more or one less in the last digit: "129" -> "130", "100" -> "099" (kept as long).
Decimal Step(Decimal d, int by) {
    for (int i = static_cast<int>(d.digits.size()) - 1; i >= 0; --i) {
        char& c = d.digits[i];
        if (by > 0 ? c != '9' : c != '0') {
            c = static_cast<char>(c + by);
            return d;
        }
        c = by > 0 ? '0' : '9';
    }
    if (by > 0) {  // 999 + 1: one digit more, one power of ten up
        d.digits.insert(d.digits.begin(), '1');
        d.digits.pop_back();
        ++d.exponent;
    }
    return d;
}

Decimal Trimmed(Decimal d) {
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    if (d.digits[0] == '0' && d.digits.size() > 1) {  // from a step down: "099" is "99"
        d.digits.erase(0, 1);
        --d.exponent;
    }
    return d;
}

// The shortest digits that read back as value: the nearest of each length, or the one on the
// far side of value when the nearest falls just outside (a power of two has a narrower gap
// below than above).
Decimal Shortest(float value) {
    for (int precision = 1; precision < 9; ++precision) {
        const Decimal nearest = Nearest(value, precision);
        if (ReadsBackAs(Scientific(nearest), std::fabs(value))) return Trimmed(nearest);
        for (int by : {-1, 1}) {
            const Decimal other = Step(nearest, by);
            if (other.digits[0] != '0' && ReadsBackAs(Scientific(other), std::fabs(value)))
                return Trimmed(other);
        }
    }
    return Trimmed(Nearest(value, 9));  // nine digits always read back
}

std::string ShortestText(float value) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    const std::string sign = std::signbit(value) ? "-" : "";
    if (value == 0) return sign + "0";
    const Decimal d = Shortest(value);
    std::string plain = Plain(d);
    const std::string scientific = Scientific(d);
    // A whole number written out is written exactly: 123456792, not the shortest 123456790.
    if (plain.find('.') == std::string::npos && plain.size() <= scientific.size() &&
        std::fabs(value) == std::floor(std::fabs(value))) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.0f", static_cast<double>(std::fabs(value)));
        plain = buf;
    }
    return sign + (plain.size() <= scientific.size() ? plain : scientific);
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool StartsWithWord(const char* p, const char* last, const char* word) {
    for (; *word != '\0'; ++word, ++p)
        if (p == last || (*p | 0x20) != *word) return false;
    return true;
}

// How much of [p, last) is a number in from_chars' general form, sign excluded: 0 when none.
const char* NumberEnd(const char* p, const char* last) {
    if (StartsWithWord(p, last, "infinity")) return p + 8;
    if (StartsWithWord(p, last, "inf")) return p + 3;
    if (StartsWithWord(p, last, "nan")) {
        const char* q = p + 3;
        if (q != last && *q == '(') {
            const char* r = q + 1;
            while (r != last &&
                   (IsDigit(*r) || ((*r | 0x20) >= 'a' && (*r | 0x20) <= 'z') || *r == '_'))
                ++r;
            if (r != last && *r == ')') return r + 1;
        }
        return q;
    }
    const char* q = p;
    int digits = 0;
    for (; q != last && IsDigit(*q); ++q) ++digits;
    if (q != last && *q == '.')
        for (++q; q != last && IsDigit(*q); ++q) ++digits;
    if (digits == 0) return p;
    if (q != last && (*q | 0x20) == 'e') {
        const char* e = q + 1;
        if (e != last && (*e == '+' || *e == '-')) ++e;
        if (e != last && IsDigit(*e)) {
            while (e != last && IsDigit(*e)) ++e;
            q = e;
        }
    }
    return q;
}

template <class T>
std::from_chars_result Read(const char* first, const char* last, T& value) {
    const char* body = first != last && *first == '-' ? first + 1 : first;
    const char* end = NumberEnd(body, last);
    if (end == body) return {first, std::errc::invalid_argument};
    bool outOfRange = false;
    const T read = ReadNumber<T>(std::string(first, end), outOfRange);
    if (outOfRange) return {end, std::errc::result_out_of_range};
    value = read;
    return {end, std::errc()};
}

}  // namespace

std::to_chars_result FloatToChars(char* first, char* last, float value) {
    const std::string text = ShortestText(value);
    if (last - first < static_cast<std::ptrdiff_t>(text.size()))
        return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) {
    return Read(first, last, value);
}

std::from_chars_result FloatFromChars(const char* first, const char* last, double& value) {
    return Read(first, last, value);
}

}  // namespace platform
