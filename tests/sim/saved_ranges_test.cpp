// SPDX-License-Identifier: MIT
// Every saved key given values no run of the game writes, on a save in the middle of a craft
// and one in the middle of a rocket build: the game never aborts, names the key in an error
// line whenever the value is outside the key's range, saves the nearest sound value instead,
// and breaks no rule of `check` afterwards. The table mirrors docs/save-keys.md.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "economy/CulMgr.h"
#include "economy/UpgradeData.h"
#include "platform/store/SqliteStore.h"
#include "support/SimProcess.h"

namespace {

using platform::StoredValue;
using Store = std::map<std::string, nlohmann::json>;  // key -> {"type", "value"} of `dump store`

constexpr int32_t kIntMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr int32_t kCrewRoom = 11;  // MaxPlayerNum of the start scene

enum class Kind { Int, Bool, Float };

struct Range {
    double min, max;
};

// One row per key of docs/save-keys.md. `range` gets the save the value goes into (some
// ranges depend on other keys) and the key itself; `quietInRange` is false where a value in
// range may still disagree with another key and be mended with a line of its own.
struct KeyRow {
    const char* pattern;  // the whole key, as a regular expression
    Kind kind;
    std::function<Range(const Store&, const std::string&)> range;
    bool quietInRange = true;
};

Range Fixed(double min, double max) {
    return {min, max};
}

int32_t IntIn(const Store& s, const std::string& key, int32_t fallback) {
    auto it = s.find(key);
    return it == s.end() ? fallback : it->second["value"].get<int32_t>();
}

// The fixed amount of one rocket, by slot.
int32_t RocketNeed(const std::string& key) {
    static const int32_t needs[] = {75, 90, 60};
    return needs[key.back() - '0'];
}

float FastestWorker() {
    return CulMgr::PlayerSpeedFor(UpgradeData::MaxLevel(), 2.0f);
}

const std::vector<KeyRow>& Rows() {
    static const std::vector<KeyRow> rows = {
        {"GAMELV", Kind::Int, [](auto&, auto&) { return Fixed(1, kIntMax); }},
        {"BUILDNUM1", Kind::Int, [](auto&, auto&) { return Fixed(1, 13); }},
        {"BUILDLV1[01][0-9]1", Kind::Int, [](auto&, auto&) { return Fixed(0, 10); }},
        {"UPGRADELV[1-6]", Kind::Int,
         [](auto&, auto&) { return Fixed(0, UpgradeData::MaxLevel()); }},
        {"FUNCTIONSTATE[A-Za-z]+", Kind::Int, [](auto&, auto&) { return Fixed(0, 3); }, false},
        {"FUNCTIONCDT", Kind::Int, [](auto&, auto&) { return Fixed(0, 11); }, false},
        {"EXHAUSTNUM(Fruit|Ore|stone|wood)", Kind::Int,
         [](const Store& s, const std::string& key) {
             const std::string kind = key.substr(10);
             int regrowing = 0;
             const std::regex flag("ISEXHAUST" + kind + "[0-9]+");
             for (const auto& [k, v] : s)
                 if (std::regex_match(k, flag) && v["value"] == 1) ++regrowing;
             return Fixed(regrowing, regrowing);
         }},
        {"HP(Fruit|Ore|stone|wood)[0-9]+", Kind::Int,
         [](auto&, const std::string& key) {
             return Fixed(0, key.rfind("HPFruit", 0) == 0 ? 28 : 30);
         },
         false},
        {"ISEXHAUST(Fruit|Ore|stone|wood)[0-9]+", Kind::Bool,
         [](auto&, auto&) { return Fixed(0, 1); }, false},
        {"BIGNOWTIME(Fruit|Ore|stone|wood)[0-9]+", Kind::Float,
         [](auto&, auto&) { return Fixed(0, std::numeric_limits<float>::max()); }},
        {"ISUSE(Ore|stone|wood)[0-9]+", Kind::Bool, [](auto&, auto&) { return Fixed(0, 1); }},
        {"NUM[0-3]", Kind::Int, [](auto&, auto&) { return Fixed(0, kIntMax); }},
        {"PLAYERNUM", Kind::Int,
         [](const Store& s, auto&) { return Fixed(0, kCrewRoom - IntIn(s, "NEWFRIENDNUM", 0)); },
         false},
        {"NEWFRIENDNUM", Kind::Int,
         [](const Store& s, auto&) { return Fixed(0, kCrewRoom - IntIn(s, "PLAYERNUM", 1)); }},
        {"PLAYSPEED([0-9]|10|50)", Kind::Float,
         [](auto&, auto&) { return Fixed(1, FastestWorker()); }},
        {"TREASURENUM[0-2]", Kind::Int,
         [](const Store& s, const std::string& key) {
             return Fixed(0, IntIn(s, "TREASURENUMMAX" + key.substr(11), 0));
         }},
        {"TREASURENUMMAX[0-2]", Kind::Int,
         [](const Store& s, const std::string& key) {
             return Fixed(IntIn(s, "TREASURENUM" + key.substr(14), 0), kIntMax);
         },
         false},
        {"TOSHOW", Kind::Int, [](auto&, auto&) { return Fixed(0, 3); }, false},
        {"ROCKETLV", Kind::Int, [](auto&, auto&) { return Fixed(0, 0); }},
        {"ROCKETNUM[0-2]", Kind::Int, [](auto&, auto&) { return Fixed(0, kIntMax); }},
        // 0 (never built) or the need; the need alone while a build is under way.
        {"ROCKETNUMMAX[0-2]", Kind::Int,
         [](const Store& s, const std::string& key) {
             const int32_t need = RocketNeed(key);
             return IntIn(s, "TOSHOW", 0) == 2 ? Fixed(need, need) : Fixed(0, need);
         },
         false},
        {"CRAFTINGCDT", Kind::Int, [](auto&, auto&) { return Fixed(0, 2); }, false},
        {"LISTNUM", Kind::Int, [](auto&, auto&) { return Fixed(0, 3); }, false},
        {"LISTNUM[1-3]", Kind::Int,
         [](const Store& s, const std::string& key) {
             return Fixed(-(kIntMax / 2), IntIn(s, key + "MAX", 0));
         }},
        {"LISTNUM[1-3]MAX", Kind::Int,
         [](const Store& s, const std::string& key) {
             return Fixed(std::max(IntIn(s, key.substr(0, 8), 0), 0), kIntMax / 2);
         },
         false},
        {"GUIDE", Kind::Int, [](auto&, auto&) { return Fixed(0, 2); }, false},
        {"BUILDGUIDENUM", Kind::Int, [](auto&, auto&) { return Fixed(0, 8); }, false},
        {"CANMETAL", Kind::Bool, [](auto&, auto&) { return Fixed(0, 1); }},
        {"SHOWTIP", Kind::Bool, [](auto&, auto&) { return Fixed(0, 1); }},
        {"SHOWUPGRADE", Kind::Bool, [](auto&, auto&) { return Fixed(0, 1); }},
        {"MIDSHOW", Kind::Bool, [](auto&, auto&) { return Fixed(0, 1); }},
        {"PLAYER_AD_COUNT", Kind::Int, [](auto&, auto&) { return Fixed(0, kIntMax); }},
        {"PLAYER_INTERSTITIAL_AD_COUNT", Kind::Int, [](auto&, auto&) { return Fixed(0, kIntMax); }},
    };
    return rows;
}

// The extreme values of a kind, and a value of another type (read as the default).
std::vector<StoredValue> ValuesFor(Kind kind) {
    if (kind == Kind::Float)
        // NaN has no place here: the file cannot hold it (the store saves 0 instead).
        return {-kInf, -1.0f, 0.0f, 1e9f, kInf, std::string("fast"), int32_t{1}};
    std::vector<StoredValue> values = {kIntMin, int32_t{-1},       int32_t{0}, int32_t{1000000000},
                                       kIntMax, std::string("12"), 2.5f};
    if (kind == Kind::Bool) values.insert(values.begin() + 3, int32_t{2});
    return values;
}

std::string Text(const StoredValue& v) {
    if (const auto* i = std::get_if<int32_t>(&v)) return "int " + std::to_string(*i);
    if (const auto* f = std::get_if<float>(&v)) return "float " + std::to_string(*f);
    return "string '" + std::get<std::string>(v) + "'";
}

bool Sound(const KeyRow& row, const Range& range, const StoredValue& v) {
    if (row.kind == Kind::Float) {
        const auto* f = std::get_if<float>(&v);
        return f != nullptr && *f >= range.min && *f <= range.max;
    }
    const auto* i = std::get_if<int32_t>(&v);
    return i != nullptr && *i >= range.min && *i <= range.max;
}

std::vector<std::string> ErrorLinesNaming(const std::string& err, const std::string& key) {
    std::vector<std::string> lines;
    std::istringstream in(err);
    // The key followed by no more of a key's letters: "LISTNUM1" is not "LISTNUM1MAX".
    const std::regex named("(^|[^A-Za-z0-9_])" + key + "($|[^A-Za-z0-9_])");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("[error]", 0) == 0 && std::regex_search(line, named)) lines.push_back(line);
    return lines;
}

class SavedRangesTest : public SimProcessTest, public ::testing::WithParamInterface<size_t> {
  protected:
    struct Base {
        std::string name, path;
        Store store;
    };

    // The two saves, made once from the examples by the sim itself: a craft whose recipe is
    // being delivered, and a rocket under construction.
    static void SetUpTestSuite() {
        std::string tmpl = ::testing::TempDir() + "liftoff-ranges-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        folder_ = tmpl;
        const std::string examples = std::string(LIFTOFF_TEST_FIXTURES) + "/../../examples/";
        bases_.push_back(Make("mid-craft", examples + "mid-game.db",
                              "frames 1\ncraft Orestorage\ndeliver Wood 3\nrun 5\n"));
        bases_.push_back(Make("mid-rocket", examples + "late-game.db",
                              "frames 1\nrocket build\nrocket deliver Wood 30\n"
                              "rocket deliver Stone 40\nrun 5\n"));
    }
    static void TearDownTestSuite() {
        bases_.clear();
        std::filesystem::remove_all(folder_);
    }

    static Base Make(const std::string& name, const std::string& from, const std::string& script) {
        Base base{name, folder_ + "/" + name + ".db", {}};
        std::filesystem::copy_file(from, base.path);
        const std::string in = folder_ + "/" + name + ".in";
        std::ofstream(in) << script << "dump craft\ndump store\nquit\n";
        const std::string out = folder_ + "/" + name + ".out";
        const std::string command = std::string(LIFTOFF_SIM_BINARY) + " --save " + base.path +
                                    " --script " + in + " > " + out + " 2>/dev/null";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        std::ifstream lines(out);
        std::string craft, store;
        std::getline(lines, craft);
        std::getline(lines, store);
        const nlohmann::json c = nlohmann::json::parse(craft, nullptr, false);
        const nlohmann::json s = nlohmann::json::parse(store, nullptr, false);
        EXPECT_TRUE(c.is_object() && s.is_object()) << name << ": " << craft;
        if (s.is_object())
            for (const auto& [key, value] : s["store"].items()) base.store[key] = value;
        // What the saves are for: a queue being delivered, a rocket partly built.
        if (name == "mid-craft") {
            EXPECT_EQ(c["craft"]["craftingCdt"], "Schedule") << craft;
        } else {
            EXPECT_EQ(c["rocket"]["ToShow"], "Building") << craft;
            EXPECT_EQ(c["rocket"]["delivered"][0], 30) << craft;
        }
        return base;
    }

    // The key of the row to damage in `base`: the first the save holds, or the row's own name
    // for a key the save does not hold yet.
    static std::string KeyFor(const KeyRow& row, const Base& base) {
        const std::regex whole(row.pattern);
        for (const auto& [key, value] : base.store)
            if (std::regex_match(key, whole)) {
                // A node regrowing has its own rules; the first standing one shows the range.
                if (key.rfind("HP", 0) == 0 && IntIn(base.store, "ISEXHAUST" + key.substr(2), 0))
                    continue;
                return key;
            }
        return row.pattern;
    }

    static inline std::string folder_;
    static inline std::vector<Base> bases_;
};

TEST_F(SavedRangesTest, EveryKeyOfBothSavesHasARow) {
    for (const Base& base : bases_) {
        for (const auto& [key, value] : base.store) {
            bool found = false;
            for (const KeyRow& row : Rows())
                found = found || std::regex_match(key, std::regex(row.pattern));
            EXPECT_TRUE(found) << base.name << " holds " << key << ", which has no range";
        }
    }
}

TEST_P(SavedRangesTest, AValueOutsideItsRangeIsNamedMendedAndBreaksNoRule) {
    const KeyRow& row = Rows()[GetParam()];
    for (const Base& base : bases_) {
        const std::string key = KeyFor(row, base);
        const Range range = row.range(base.store, key);
        for (const StoredValue& value : ValuesFor(row.kind)) {
            SCOPED_TRACE(base.name + ": " + key + " = " + Text(value));
            const std::string save = Path("save.db");
            std::filesystem::remove(save);
            std::filesystem::copy_file(base.path, save);
            platform::OpenSqliteStore(save)->Write(key, value);

            SimRun run =
                Script("frames 5\ncheck\nrun 2\ncheck\ndump store\nquit\n", {"--save", save});
            ASSERT_EQ(run.status, 0) << run.err;
            const std::vector<std::string> lines = run.outLines();
            ASSERT_EQ(lines.size(), 3u) << run.out << run.err;
            for (size_t i = 0; i < 2; ++i)
                EXPECT_EQ(nlohmann::json::parse(lines[i])["check"]["ok"], true) << lines[i];

            const std::vector<std::string> named = ErrorLinesNaming(run.err, key);
            if (!Sound(row, range, value)) {
                EXPECT_FALSE(named.empty()) << "loaded silently:\n" << run.err;
            } else if (row.quietInRange) {
                EXPECT_TRUE(named.empty()) << named.front();
            }

            const nlohmann::json after = nlohmann::json::parse(lines[2])["store"];
            if (!after.contains(key)) continue;
            const nlohmann::json& kept = after[key];
            const std::string type = row.kind == Kind::Float ? "float" : "int";
            EXPECT_EQ(kept["type"], type) << kept;
            if (kept["type"] == type) {
                Store now;
                for (const auto& [k, v] : after.items()) now[k] = v;
                const Range sound = row.range(now, key);
                // A float is written with the fewest digits that read back as it, as a float.
                const double v = row.kind == Kind::Float
                                     ? static_cast<float>(kept["value"].get<double>())
                                     : kept["value"].get<double>();
                EXPECT_TRUE(v >= sound.min && v <= sound.max) << key << " is saved as " << kept;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryKey, SavedRangesTest, ::testing::Range<size_t>(0, Rows().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             std::string name;
                             for (const char* c = Rows()[info.param].pattern; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name + "_" + std::to_string(info.param);
                         });

}  // namespace
