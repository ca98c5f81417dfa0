// SPDX-License-Identifier: MIT
// Saved values: reads write their value back, booleans are normalised to 0 and 1.
#include "foundation/core/LocalSave.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "foundation/core/GameLevel.h"
#include "platform/Engine.h"
#include "support/TestSupport.h"

namespace {

// Checks LocalSave's typed reads and writes against the key-value store beneath it. The tests go
// in through LocalSave or GameLevel and then look at the raw store, because a read also writes:
// the default, the normalised boolean or the value brought into range goes back under the same
// key. The table-driven tests wipe the store for each case, and those that count error lines clear
// the log as well, so that one case cannot affect the next.
class LocalSaveTest : public GameTest {
  protected:
    static platform::KeyValueStore& Store() { return platform::Engine::Get().store(); }
};

// Just the stored value 1 reads as true: a stored 2 reads as false and is rewritten as 0 even
// though the default is true. The default matters only when the key is missing.
TEST_F(LocalSaveTest, BooleansReadTrueOnlyForOneAndAreRewrittenNormalised) {
    struct Case {
        std::optional<int32_t> stored;
        bool defaultValue;
        bool read;
        int32_t after;
    } cases[] = {
        {std::nullopt, true, true, 1}, {std::nullopt, false, false, 0},
        {1, false, true, 1},           {0, true, false, 0},
        {2, true, false, 0},           {-1, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "missing");
        Store().DeleteAll();
        if (c.stored) Store().SetInt("SHOWTIP", *c.stored);
        EXPECT_EQ(LocalSave::GetBool("SHOWTIP", c.defaultValue), c.read);
        auto written = Store().Read("SHOWTIP");
        // The value must be present before it is dereferenced, and std::get would throw if it had
        // been written back as anything but an int.
        ASSERT_TRUE(written.has_value());
        EXPECT_EQ(std::get<int32_t>(*written), c.after);
    }
}

TEST_F(LocalSaveTest, AReadWritesItsDefaultBackAndTheFirstDefaultWins) {
    EXPECT_EQ(LocalSave::GetInt("PLAYERNUM", 1), 1);
    // The first read stored its default of 1, so the 7 given here finds an existing value and is
    // ignored.
    EXPECT_EQ(LocalSave::GetInt("PLAYERNUM", 7), 1);
    EXPECT_FLOAT_EQ(LocalSave::GetFloat("PLAYSPEED0", 1.5f), 1.5f);
    EXPECT_FLOAT_EQ(LocalSave::GetFloat("PLAYSPEED0", 3.0f), 1.5f);
    EXPECT_FALSE(LocalSave::GetBool("CANMETAL", false));
    EXPECT_FALSE(LocalSave::GetBool("CANMETAL", true));
    EXPECT_EQ(LocalSave::GetString("FIRST", "a"), "a");
    EXPECT_EQ(LocalSave::GetString("FIRST", "b"), "a");

    // The fallbacks passed to the raw store differ from the expected values, so a key that was
    // never written would fail the check instead of passing by chance.
    EXPECT_EQ(Store().GetInt("PLAYERNUM", 0), 1);
    EXPECT_FLOAT_EQ(Store().GetFloat("PLAYSPEED0", 0), 1.5f);
    EXPECT_EQ(Store().GetInt("CANMETAL", 9), 0);
    // No setter was called; the four entries come from the reads alone, one for each key.
    EXPECT_EQ(Store().Count(), 4u);
}

TEST_F(LocalSaveTest, WritesReplaceTheValueAtOnce) {
    LocalSave::SetInt("NUM0", 12);
    LocalSave::SetFloat("BIGNOWTIMEwood0", 2.25f);
    LocalSave::SetBool("ISUSEstone01", true);
    EXPECT_EQ(LocalSave::GetInt("NUM0", 0), 12);
    EXPECT_FLOAT_EQ(LocalSave::GetFloat("BIGNOWTIMEwood0", 0), 2.25f);
    EXPECT_TRUE(LocalSave::GetBool("ISUSEstone01", false));
    LocalSave::SetBool("ISUSEstone01", false);
    // A boolean is kept as an int, so false must be a stored 0 and not a removed key, which would
    // give the fallback 9.
    EXPECT_EQ(Store().GetInt("ISUSEstone01", 9), 0);
}

TEST_F(LocalSaveTest, TheWipeRemovesEveryKey) {
    LocalSave::SetInt("GAMELV", 3);
    LocalSave::SetInt("PLAYERNUM", 4);
    LocalSave::DeleteAll();
    EXPECT_EQ(Store().Count(), 0u);
    // After the wipe the old level 3 is gone and the default applies again.
    EXPECT_EQ(LocalSave::GetInt("GAMELV", 1), 1);
}

TEST_F(LocalSaveTest, ARowOfAnotherTypeReadsAsTheDefaultWithOneErrorLine) {
    using platform::StoredValue;
    const struct {
        const char* key;
        StoredValue stored;
        StoredValue read;  // the reader's default, also written back
        const char* line;
    } cases[] = {
        {"NUM0", 50.0f, int32_t{0}, "NUM0 holds the float 50 where an int is kept; read as 0"},
        {"NUM1", std::string("7"), int32_t{0},
         "NUM1 holds the string '7' where an int is kept; read as 0"},
        {"PLAYSPEED0", int32_t{3}, 1.0f,
         "PLAYSPEED0 holds the int 3 where a float is kept; read as 1"},
        {"FIRST", 2.5f, std::string("a"),
         "FIRST holds the float 2.5 where a string is kept; read as 'a'"},
        {"SHOWTIP", std::string("1"), int32_t{1},
         "SHOWTIP holds the string '1' where an int is kept; read as 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        Store().DeleteAll();
        platform::Log::ClearHistory();
        Store().Write(c.key, c.stored);
        // The type held in "read" selects the getter to call. SHOWTIP goes through GetBool, since
        // booleans share the int type; its error line therefore speaks of an int and shows the
        // default true as 1.
        if (const auto* i = std::get_if<int32_t>(&c.read)) {
            if (std::string(c.key) == "SHOWTIP") {
                EXPECT_TRUE(LocalSave::GetBool(c.key, *i == 1));
            } else {
                EXPECT_EQ(LocalSave::GetInt(c.key, *i), *i);
            }
        }
        if (const auto* f = std::get_if<float>(&c.read)) {
            EXPECT_EQ(LocalSave::GetFloat(c.key, *f), *f);
        }
        if (const auto* t = std::get_if<std::string>(&c.read)) {
            EXPECT_EQ(LocalSave::GetString(c.key, *t), *t);
        }
        EXPECT_EQ(Lines(platform::LogLevel::Error), std::vector<std::string>{c.line});
        // Comparing the whole variant checks the type as well as the value: the mismatched entry
        // has been replaced by the default in the type that the getter keeps.
        EXPECT_EQ(Store().Read(c.key), std::optional<StoredValue>(c.read));
    }
}

// Both limits are inclusive: with the range 0 to 10, stored 0 and 10 pass silently, while -1
// becomes 0 and 11 becomes 10, with one error line each. A value out of range goes to the nearer
// limit and not to the default, which is 4 here and serves only a missing key.
TEST_F(LocalSaveTest, RangedReadsBringDamagedValuesToTheNearestSoundOne) {
    const struct {
        std::optional<int32_t> stored;
        int32_t read;
        const char* line;  // null: no error line
    } ints[] = {
        {std::nullopt, 4, nullptr},
        {7, 7, nullptr},
        {0, 0, nullptr},
        {10, 10, nullptr},
        {-1, 0, "LV holds level -1, read as 0"},
        {11, 10, "LV holds level 11, read as 10"},
        {std::numeric_limits<int32_t>::min(), 0, "LV holds level -2147483648, read as 0"},
    };
    for (const auto& c : ints) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "missing");
        Store().DeleteAll();
        platform::Log::ClearHistory();
        if (c.stored) Store().SetInt("LV", *c.stored);
        EXPECT_EQ(LocalSave::GetIntInRange("LV", 4, 0, 10, "level"), c.read);
        // The fallback -9 lies outside the range, so it can only appear if the read failed to
        // write its result back.
        EXPECT_EQ(Store().GetInt("LV", -9), c.read);
        EXPECT_EQ(Lines(platform::LogLevel::Error),
                  c.line ? std::vector<std::string>{c.line} : std::vector<std::string>{});
    }

    // Infinities are treated as ordinary values out of range: minus infinity reads as 0 and plus
    // infinity as 100.
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        float stored;
        float read;
        const char* line;
    } floats[] = {
        {0.0f, 0.0f, nullptr},
        {12.5f, 12.5f, nullptr},
        {-0.25f, 0.0f, "T holds seconds -0.25, read as 0"},
        {-inf, 0.0f, "T holds seconds -inf, read as 0"},
        {inf, 100.0f, "T holds seconds inf, read as 100"},
    };
    for (const auto& c : floats) {
        SCOPED_TRACE(c.stored);
        Store().DeleteAll();
        platform::Log::ClearHistory();
        Store().SetFloat("T", c.stored);
        EXPECT_EQ(LocalSave::GetFloatInRange("T", 0.0f, 0.0f, 100.0f, "seconds"), c.read);
        EXPECT_EQ(Store().GetFloat("T", -9), c.read);
        EXPECT_EQ(Lines(platform::LogLevel::Error),
                  c.line ? std::vector<std::string>{c.line} : std::vector<std::string>{});
    }
}

// Load raises a stored level below 1 to 1, logs one error line and writes the 1 back; -5 and 0
// both end up as 1. GameLv must then report the same number that Load returned.
TEST_F(LocalSaveTest, TheLevelNumberIsAtLeastOne) {
    const struct {
        int32_t stored;
        int read;
        bool logged;
    } cases[] = {{-5, 1, true}, {0, 1, true}, {1, 1, false}, {3, 3, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        Store().DeleteAll();
        platform::Log::ClearHistory();
        Store().SetInt("GAMELV", c.stored);
        EXPECT_EQ(GameLevel::Instance().Load(), c.read);
        EXPECT_EQ(GameLevel::Instance().GameLv(), c.read);
        EXPECT_EQ(Store().GetInt("GAMELV", -9), c.read);
        EXPECT_EQ(Lines(platform::LogLevel::Error).size(), c.logged ? 1u : 0u);
    }
}

}  // namespace
