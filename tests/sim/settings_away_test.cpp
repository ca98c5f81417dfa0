// SPDX-License-Identifier: MIT
// The time away's switch and cap in the settings window, through the real sim: the rows set the
// keys, a restart keeps them, and the next start plays what they say of an `--away S` start.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/store/SqliteStore.h"
#include "support/SimProcess.h"

namespace {

using nlohmann::json;

constexpr int kMoment = 1'800'000'000;  // the save's last played moment, UTC seconds
const std::string kGear = "Win_MainWindow/Root/gear";
const std::string kBody = "Win_SettingsWindow/Root/BG/body/";
const std::string kAway = kBody + "away/toggle";
const std::string kCap = kBody + "awaycap/toggle";
const std::string kShow = "text " + kAway + "/Text\ntext " + kCap + "/Text\n";

class SettingsAwayTest : public SimProcessTest {
  protected:
    // A save with a working crew, the last played moment, and the settings' keys given.
    std::string Save(const std::string& name,
                     const std::map<std::string, std::optional<int>>& settings = {}) const {
        const std::string path = Path(name);
        auto store = platform::OpenSqliteStore(path);
        for (const auto& [key, value] : std::map<std::string, int>{{"BUILDLV1011", 2},
                                                                   {"BUILDLV1001", 2},
                                                                   {"BUILDLV1061", 1},
                                                                   {"PLAYERNUM", 3},
                                                                   {"LASTPLAYED", kMoment}})
            store->SetInt(key, value);
        for (const auto& [key, value] : settings)
            if (value) store->SetInt(key, *value);
        store->EndFrame();
        return path;
    }
    static std::vector<std::string> Texts(const SimRun& run) {
        std::vector<std::string> out;
        for (const json& j : run.jsonLines())
            if (j.is_object() && j.contains("text")) out.push_back(j["text"]);
        return out;
    }
    // The store as key -> value, from the run's last "dump store".
    static std::map<std::string, json> Stored(const SimRun& run) {
        std::map<std::string, json> out;
        for (const json& j : run.jsonLines())
            if (j.is_object() && j.contains("store")) {
                out.clear();
                for (const auto& [key, entry] : j["store"].items()) out[key] = entry["value"];
            }
        return out;
    }
    static int Count(const std::string& text, const std::string& what) {
        int n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    }
};

// A press on the switch turns it off, a press on the cap takes the next (8 h, 24 h, 1 h, 8 h);
// a setting nobody changed is no key; a restart keeps both.
TEST_F(SettingsAwayTest, TheRowsSetTheKeysAndARestartKeepsThem) {
    const std::string save = Save("save.db");
    const std::string open = "tap " + kGear + "\nframes 20\n";
    const SimRun run = Script(
        "frames 3\n" + open + kShow + "dump store\ntap " + kAway + "\n" + kShow + "tap " + kCap +
            "\n" + kShow + "tap " + kCap + "\n" + kShow + "dump store\n" +
            "escape\ngameover\nframes 30\ntap Win_GameOverWindow/Root/win/btnNext\nframes 30\n" +
            open + kShow + "dump store\ntap " + kCap + "\n" + kShow,
        {"--save", save});
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_NE(run.err.find(" ResartApp"), std::string::npos) << "the game was not restarted";
    const std::vector<std::string> expected = {"On",  "8 h", "Off", "8 h", "Off", "24 h",
                                               "Off", "1 h", "Off", "1 h", "Off", "8 h"};
    EXPECT_EQ(Texts(run), expected) << run.out;

    // The keys as set, read back from the save after the run (the last tap took 8 h again).
    const SimRun after = Script("dump store\n", {"--save", save});
    ASSERT_EQ(after.status, 0) << after.err;
    const std::map<std::string, json> keys = Stored(after);
    EXPECT_EQ(keys.at("SETTINGAWAY"), 0);
    EXPECT_EQ(keys.at("SETTINGAWAYCAP"), 8 * 3600);

    // Before any press neither key was written; after the restart both were there.
    std::vector<std::map<std::string, json>> dumps;
    for (const json& j : run.jsonLines())
        if (j.is_object() && j.contains("store")) {
            std::map<std::string, json> d;
            for (const auto& [key, entry] : j["store"].items()) d[key] = entry["value"];
            dumps.push_back(d);
        }
    ASSERT_EQ(dumps.size(), 3u);
    EXPECT_EQ(dumps[0].count("SETTINGAWAY") + dumps[0].count("SETTINGAWAYCAP"), 0u);
    for (size_t i : {1u, 2u}) {
        EXPECT_EQ(dumps[i].at("SETTINGAWAY"), 0) << i;
        EXPECT_EQ(dumps[i].at("SETTINGAWAYCAP"), 3600) << i;
    }
}

struct AwayCase {
    const char* name;
    std::optional<int> on, cap;  // the saved keys, or none
    int away;                    // what --away says
    const char* played;          // the summary's time played, or null: nothing played
    const char* logLine;         // a line that must be logged once, or null
};

// What the next start plays of the time away, by the saved switch and cap. Whatever it plays,
// the moment kept is the clock's now: time the switch was off is never played later.
TEST_F(SettingsAwayTest, TheSwitchAndTheCapDecideWhatTheStartPlays) {
    const AwayCase cases[] = {
        {"off plays nothing", 0, std::nullopt, 3600, nullptr,
         "Time away: switched off; 1 h not played"},
        {"on plays it", 1, std::nullopt, 3600, "1 h", nullptr},
        {"the 1 h cap", std::nullopt, 3600, 7200, "1 h", "Time away: 2 h away, 1 h to play"},
        {"the 24 h cap plays past 8 h", std::nullopt, 86400, 9 * 3600, "9 h", nullptr},
        {"off whatever the cap", 0, 86400, 7200, nullptr, "switched off"},
        {"a cap none may choose reads as the nearest", std::nullopt, 5000, 7200, "1 h",
         "SETTINGAWAYCAP holds 5000, read as 3600"},
    };
    for (const AwayCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string save =
            Save(std::string(c.name) + ".db", {{"SETTINGAWAY", c.on}, {"SETTINGAWAYCAP", c.cap}});
        const SimRun run = Script("frames 1\ndump store\n",
                                  {"--save", save, "--fps", "3", "--away", std::to_string(c.away)});
        ASSERT_EQ(run.status, 0) << run.err;
        const std::string played = c.played ? std::string("Time away: played ") + c.played + ","
                                            : std::string("Time away: played ");
        EXPECT_EQ(Count(run.err, played), c.played ? 1 : 0) << run.err.substr(0, 3000);
        if (c.logLine) {
            EXPECT_EQ(Count(run.err, c.logLine), 1) << run.err.substr(0, 3000);
        }
        const std::map<std::string, json> keys = Stored(run);
        EXPECT_EQ(keys.at("LASTPLAYED"), kMoment + c.away);
        // Reading a setting never writes it: the save keeps the keys it had.
        EXPECT_EQ(keys.count("SETTINGAWAY"), c.on ? 1u : 0u);
        if (c.cap) {
            EXPECT_EQ(keys.at("SETTINGAWAYCAP"), *c.cap) << "mended only by a change";
        }
    }
}

}  // namespace
