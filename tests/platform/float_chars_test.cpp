// SPDX-License-Identifier: MIT
// The game's float text against the standard library's, over many floats: the browser build
// has no std::to_chars for floats, so these must give the very same characters.
#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/BitCast.h"
#include "platform/core/FloatChars.h"

namespace {

std::string Ours(float value) {
    char buf[64];
    auto [end, ec] = platform::FloatToChars(buf, buf + sizeof buf, value);
    return ec == std::errc() ? std::string(buf, end) : "error";
}

// The C++ library's own, the reference: GCC's library has it, the browser build's (LLVM's
// libc++ of emcc 3.1.6) has none.
#ifndef _LIBCPP_VERSION
std::string Standard(float value) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return ec == std::errc() ? std::string(buf, end) : "error";
}
#else
std::string Standard(float value) {
    return Ours(value);  // only the reading back is checked
}
#endif

// Every 65,521st bit pattern (a prime, so every exponent and many mantissas are met), and
// the values that stress the edges: powers of two (narrow gap below), whole numbers around
// 2^24 and beyond, the subnormals, the largest and the smallest.
std::vector<float> ManyFloats() {
    std::vector<float> values;
    for (uint64_t bits = 0; bits <= 0xFFFFFFFFu; bits += 65521) {
        const float f = platform::BitCast<float>(static_cast<uint32_t>(bits));
        if (!std::isnan(f)) values.push_back(f);
    }
    for (int e = -149; e <= 127; ++e) {
        const float p = std::ldexp(1.0f, e);
        values.insert(values.end(), {p, std::nextafter(p, 0.0f), std::nextafter(p, INFINITY)});
    }
    for (float f = 16777000.0f; f < 16778000.0f; f = std::nextafter(f, INFINITY))
        values.push_back(f);
    for (int i = 0; i < 2000; ++i) {
        values.push_back(static_cast<float>(i) / 100.0f);
        values.push_back(static_cast<float>(i) * 123456.79f);
        values.push_back(1.0f / static_cast<float>(i + 1));
    }
    values.insert(values.end(),
                  {0.0f, -0.0f, std::numeric_limits<float>::max(),
                   std::numeric_limits<float>::min(), std::numeric_limits<float>::denorm_min(),
                   123456792.0f, 1e10f, 1e-10f, 2.25f, 0.3f, -1.1f, INFINITY, -INFINITY});
    return values;
}

void ExpectSameAsStandard(const std::vector<float>& values) {
    int mismatches = 0;
    for (float f : values) {
        const std::string ours = Ours(f);
        if (ours != Standard(f) && ++mismatches <= 10)
            ADD_FAILURE() << platform::BitCast<uint32_t>(f) << ": ours " << ours << ", standard "
                          << Standard(f);
        float back = 0;
        const auto [end, ec] =
            platform::FloatFromChars(ours.data(), ours.data() + ours.size(), back);
        if (ec != std::errc() || end != ours.data() + ours.size() ||
            platform::BitCast<uint32_t>(back) != platform::BitCast<uint32_t>(f))
            if (++mismatches <= 10) ADD_FAILURE() << ours << " does not read back";
    }
    EXPECT_EQ(mismatches, 0) << "of " << values.size() << " floats";
}

TEST(FloatCharsTest, WritesTheStandardShortestTextAndReadsItBack) {
    ExpectSameAsStandard(ManyFloats());
}

// What the standard library writes, kept here for builds whose library has no float text.
TEST(FloatCharsTest, WritesTheKnownShortestTexts) {
    const struct {
        float value;
        const char* text;
    } cases[] = {{2.25f, "2.25"},
                 {0.3f, "0.3"},
                 {-1.1f, "-1.1"},
                 {1e10f, "1e+10"},
                 {123456792.0f, "123456792"},
                 {16777216.0f, "16777216"},
                 {1e-10f, "1e-10"},
                 {1.5e-5f, "1.5e-05"},
                 {100.0f, "100"},
                 {100000.0f, "1e+05"},
                 {-0.0f, "-0"},
                 {0.0001f, "1e-04"},
                 {3.4028235e38f, "3.4028235e+38"},
                 {1e-45f, "1e-45"}};
    for (const auto& c : cases) EXPECT_EQ(Ours(c.value), c.text);
}

TEST(FloatCharsTest, WritesAPointWhateverTheLocale) {
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no de_DE locale";
    EXPECT_EQ(Ours(2.25f), "2.25");
    float back = 0;
    const std::string text = "1.5e3";
    platform::FloatFromChars(text.data(), text.data() + text.size(), back);
    EXPECT_EQ(back, 1500.0f);
    ExpectSameAsStandard({0.1f, 3.75f, -1234.5f, 1e-7f});
    std::setlocale(LC_NUMERIC, before.c_str());
}

// What is read, how far, and what is refused, against std::from_chars for float and double.
#ifndef _LIBCPP_VERSION
TEST(FloatCharsTest, ReadsWhatTheStandardReadsAndRefusesTheSame) {
    const char* const texts[] = {
        "3",     "-3",     "+3",       " 3",       "3.",
        ".5",    "-.5",    ".",        "-",        "1e5",
        "1e",    "1e+",    "1E-2x",    "2.5f",     "0x1p3",
        "inf",   "-INF",   "infinity", "infx",     "nan",
        "-nan",  "nan(1)", "nan(",     "1e39",     "-1e39",
        "1e400", "",       "abc",      "0.000",    "1e-50",
        "1e-40", "1e-320", "0e-999",   "00012.50", "123456789012345678901234567890"};
    for (const char* text : texts) {
        const std::string s = text;
        float stdF = 7, ourF = 7;
        const auto a = std::from_chars(s.data(), s.data() + s.size(), stdF);
        const auto b = platform::FloatFromChars(s.data(), s.data() + s.size(), ourF);
        EXPECT_EQ(b.ptr - s.data(), a.ptr - s.data()) << "float '" << s << "'";
        EXPECT_EQ(b.ec, a.ec) << "float '" << s << "'";
        if (a.ec == std::errc() && !std::isnan(stdF)) {
            EXPECT_EQ(ourF, stdF) << "'" << s << "'";
        }
        if (a.ec != std::errc()) {
            EXPECT_EQ(ourF, 7) << "'" << s << "' must leave the value";
        }
        double stdD = 7, ourD = 7;
        const auto c = std::from_chars(s.data(), s.data() + s.size(), stdD);
        const auto d = platform::FloatFromChars(s.data(), s.data() + s.size(), ourD);
        EXPECT_EQ(d.ptr - s.data(), c.ptr - s.data()) << "double '" << s << "'";
        EXPECT_EQ(d.ec, c.ec) << "double '" << s << "'";
        if (c.ec == std::errc() && !std::isnan(stdD)) {
            EXPECT_EQ(ourD, stdD) << "'" << s << "'";
        }
    }
}

#endif

TEST(FloatCharsTest, SaysWhenTheTextDoesNotFit) {
    char buf[4];
    EXPECT_EQ(platform::FloatToChars(buf, buf + sizeof buf, 2.25f).ec, std::errc());
    EXPECT_EQ(platform::FloatToChars(buf, buf + sizeof buf, 12.375f).ec,
              std::errc::value_too_large);
}

}  // namespace
