// SPDX-License-Identifier: MIT
#pragma once
// Shared by the store tests: a private directory per test, file bytes, typed sample values.
#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/BitCast.h"
#include "platform/core/Log.h"
#include "platform/store/KeyValueStore.h"

namespace store_test {

// Created empty for one test and removed with everything in it afterwards.
class TempDir {
  public:
    TempDir() {
        // mkdtemp overwrites the six X's in place, so it needs a writable buffer, and pattern
        // holds the real path afterwards.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "liftoff-store-XXXXXX").string();
        // ADD_FAILURE is used because the fatal ASSERT macros return from the function, which a
        // constructor does not allow.
        if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        // The error_code overload reports through ec instead of throwing, as an exception leaving
        // a destructor would end the process.
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would remove the same directory a second time, possibly while the other owner still
    // uses it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // Only joins the path; no file is created.
    std::string File(const std::string& name) const { return (path_ / name).string(); }

  private:
    std::filesystem::path path_;
};

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Stream buffer iterators take raw bytes, whitespace included. A file that cannot be opened
    // gives an empty string, just as an empty file does.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // The length is passed explicitly, so NUL bytes inside the data are written too.
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<std::string> ErrorLines() {
    std::vector<std::string> lines;
    for (const platform::LogLine& line : platform::Log::History()) {
        // The text is copied, so the result stays valid after the history is cleared.
        if (line.level == platform::LogLevel::Error) lines.push_back(line.text);
    }
    return lines;
}

// Same type and same bits: -0.0f differs from 0.0f, as a save must keep it.
inline bool SameValue(const platform::StoredValue& a, const platform::StoredValue& b) {
    // Comparing the types first is what makes std::get<float>(b) below unable to throw.
    if (a.index() != b.index()) return false;
    if (const float* fa = std::get_if<float>(&a)) {
        return platform::BitCast<uint32_t>(*fa) == platform::BitCast<uint32_t>(std::get<float>(b));
    }
    return a == b;
}

inline std::string Describe(const platform::StoredValue& v) {
    switch (platform::TypeOf(v)) {
        case platform::ValueType::Int:
            return "int " + std::to_string(std::get<int32_t>(v));
        case platform::ValueType::Float: {
            char text[64];
            // Hexadecimal notation shows the exact value: 0.1f prints as 0x1.99999ap-4, and
            // negative zero keeps its sign.
            std::snprintf(text, sizeof text, "float %a", static_cast<double>(std::get<float>(v)));
            return text;
        }
        case platform::ValueType::String: {
            const std::string& s = std::get<std::string>(v);
            // Cut to 40 bytes so that the 100000-byte sample does not flood a failure message; the
            // size before it is still the full one.
            return "string of " + std::to_string(s.size()) + " bytes \"" + s.substr(0, 40) + "\"";
        }
    }
    return "?";
}

struct Sample {
    std::string key;
    platform::StoredValue value;
};

// Edge values of each type, under keys of the game's shape and some odd ones.
inline std::vector<Sample> SampleValues() {
    using platform::StoredValue;
    // Keys must stay distinct, because the contract test compares Count() with the number of
    // samples. FBIG's literal is 2^24 + 1, which a float cannot hold, so the sample is really
    // 16777216. SNUL passes its length of 4, since the plain constructor would stop after "a".
    // SUTF8 is split into pieces because a hex escape would otherwise swallow the following "c" or
    // "d" as another digit.
    return {
        {"GAMELV", StoredValue{int32_t{1}}},
        {"ZERO", StoredValue{int32_t{0}}},
        {"MINUS", StoredValue{int32_t{-1}}},
        {"INTMAX", StoredValue{std::numeric_limits<int32_t>::max()}},
        {"INTMIN", StoredValue{std::numeric_limits<int32_t>::min()}},
        {"PLAYSPEED0", StoredValue{1.0f}},
        {"FZERO", StoredValue{0.0f}},
        {"FNEGZERO", StoredValue{-0.0f}},
        {"FTENTH", StoredValue{0.1f}},
        {"FPI", StoredValue{3.14159274f}},
        {"FDENORM", StoredValue{std::numeric_limits<float>::denorm_min()}},
        {"FMIN", StoredValue{FLT_MIN}},
        {"FMAX", StoredValue{FLT_MAX}},
        {"FLOWEST", StoredValue{-FLT_MAX}},
        {"FINF", StoredValue{std::numeric_limits<float>::infinity()}},
        {"FNEGINF", StoredValue{-std::numeric_limits<float>::infinity()}},
        {"FBIG", StoredValue{16777217.0f}},
        {"SEMPTY", StoredValue{std::string()}},
        {"QarnSDK_FIRST_TIME_KEY", StoredValue{std::string("2024-05-01")}},
        {"SUTF8", StoredValue{std::string("\xC3\xBCn\xC3\xAF"
                                          "c\xC3\xB8"
                                          "d\xC3\xA9 \xE2\x9C\x93")}},
        {"SNUL", StoredValue{std::string("a\0b\0", 4)}},
        {"SQUOTE", StoredValue{std::string("it's'); DROP TABLE prefs; --")}},
        {"SLONG", StoredValue{std::string(100000, 'x')}},
        {"", StoredValue{int32_t{7}}},
        {"key with spaces and 'quotes'", StoredValue{int32_t{8}}},
        {"HP\xC3\xA9", StoredValue{2.5f}},
    };
}

}  // namespace store_test
