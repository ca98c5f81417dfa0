// SPDX-License-Identifier: MIT
// The time away through the real sim: a save's last played moment, `--away S` as the clock
// reading S seconds past it, the island playing that time before the script, and what must
// hold afterwards whatever the time away was.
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
constexpr double kCap = 8 * 3600;

// Wood and stone storages, the house and tools, a crew of four, empty storages.
const std::map<std::string, int>& WorkingSave() {
    static const std::map<std::string, int> keys = {
        {"BUILDLV1011", 2}, {"BUILDLV1001", 2}, {"BUILDLV1061", 1},
        {"BUILDLV1071", 1}, {"BUILDLV1051", 1}, {"PLAYERNUM", 4},
    };
    return keys;
}

class AwayTest : public SimProcessTest {
  protected:
    // A save at `name` with the working island and, when given, the last played moment.
    std::string Save(const std::string& name, std::optional<int> moment) const {
        const std::string path = Path(name);
        auto store = platform::OpenSqliteStore(path);
        for (const auto& [key, value] : WorkingSave()) store->SetInt(key, value);
        if (moment) store->SetInt("LASTPLAYED", *moment);
        store->EndFrame();
        return path;
    }
    static json Last(const SimRun& run, const char* what) {
        json found;
        for (const json& l : run.jsonLines())
            if (l.contains(what)) found = l[what];
        return found;
    }
    // The store as a map of key to value.
    static std::map<std::string, json> Keys(const json& dump) {
        std::map<std::string, json> out;
        for (const auto& [key, entry] : dump.items()) out[key] = entry["value"];
        return out;
    }
    static int Stock(const std::map<std::string, json>& keys, int n) {
        auto it = keys.find("NUM" + std::to_string(n));
        return it == keys.end() ? 0 : it->second.get<int>();
    }
    // The catch-up's summary line: "Time away: played 1 h, Wood 0 -> 14, ...".
    static std::string SummaryLine(const std::string& err) {
        const size_t at = err.find("Time away: played ");
        return at == std::string::npos ? "" : err.substr(at, err.find('\n', at) - at);
    }
    static bool AwayWindowShown(const SimRun& run) {
        for (const json& w : Last(run, "windows"))
            if (w["name"] == "AwayWindow") return w["shown"].get<bool>();
        return false;
    }
    static int Count(const std::string& text, const std::string& what) {
        int n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    }
};

// One frame of play after the catch-up, which keeps the moment as every played frame does.
const char* kAfter = "frames 1\ndump store\ncheck\ndump windows\n";

struct AwayCase {
    const char* name;
    std::optional<int> moment;  // the save's, or none
    double away;                // what --away says
    double played;              // what must be played
    std::optional<int> momentAfter;
    const char* logLine;  // the one line that says why nothing was played, or null
};

TEST_F(AwayTest, EveryTimeAwayPlaysWhatItShouldAndBreaksNoRule) {
    const AwayCase cases[] = {
        {"no time at all", kMoment, 0, 0, kMoment, nullptr},
        {"59 s", kMoment, 59, 59, kMoment + 59, nullptr},
        {"an hour", kMoment, 3600, 3600, kMoment + 3600, nullptr},
        {"8 hours", kMoment, kCap, kCap, kMoment + 8 * 3600, nullptr},
        {"30 hours: capped at 8", kMoment, 30 * 3600, kCap, kMoment + 30 * 3600, nullptr},
        {"a clock set back", kMoment, -600, 0, kMoment - 600, "a clock set back?"},
        // Quietly: every new game starts so.
        {"a save without the moment", std::nullopt, 3600, 0, std::nullopt, nullptr},
    };
    for (const AwayCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string save = Save(std::string("save-") + c.name, c.moment);
        const std::string before = Run({"--save", save, "--script", "-"}, "dump store\nkill\n").out;
        const std::map<std::string, json> was = Keys(json::parse(before)["store"]);
        const std::vector<std::string> args = {"--save", save,     "--fps",
                                               "3",      "--away", std::to_string(c.away)};
        SimRun run = Script(kAfter, args);
        ASSERT_EQ(run.status, 0) << run.err;
        const std::map<std::string, json> now = Keys(Last(run, "store"));
        // The rules of the game held, stock within capacity among them.
        EXPECT_EQ(Last(run, "check")["ok"], true) << Last(run, "check").dump();
        if (c.momentAfter)
            EXPECT_EQ(now.at("LASTPLAYED"), *c.momentAfter);
        else
            EXPECT_EQ(now.count("LASTPLAYED"), 0u);
        if (c.logLine) EXPECT_EQ(Count(run.err, c.logLine), 1) << run.err.substr(0, 3000);
        if (c.played == 0) EXPECT_EQ(Count(run.err, "Time away: "), c.logLine ? 1 : 0);
        if (c.played > 0) {
            // The summary says what the store says changed.
            std::string expected = "Time away: played ";
            expected += c.played >= 3600 ? std::to_string(int(c.played / 3600)) + " h"
                                         : std::to_string(int(c.played)) + " s";
            const char* kinds[] = {"Wood", "Stone", "Food", "Ore"};
            for (int k = 0; k < 4; ++k)
                expected += std::string(", ") + kinds[k] + " " + std::to_string(Stock(was, k)) +
                            " -> " + std::to_string(Stock(now, k));
            EXPECT_EQ(SummaryLine(run.err).substr(0, expected.size()), expected);
            // A minute or more is told in the window; less is not worth one.
            EXPECT_EQ(AwayWindowShown(run), c.played >= 60);
        }
    }
}

// The catch-up is the game played: the same state as `run S` from the same save at the same
// frame rate (the interstitial clock aside, which stands still while nobody watches), and the
// same result twice.
TEST_F(AwayTest, ACatchUpIsPlayJustAsRunWouldPlayIt) {
    const std::string script = "dump state\n";
    const SimRun away =
        Script(script, {"--save", Save("away.db", kMoment), "--fps", "3", "--away", "900"});
    const SimRun again =
        Script(script, {"--save", Save("again.db", kMoment), "--fps", "3", "--away", "900"});
    const SimRun run =
        Script("frames 1\nrun 900\n" + script, {"--save", Save("run.db", kMoment), "--fps", "3"});
    ASSERT_EQ(away.status, 0) << away.err;
    ASSERT_EQ(run.status, 0) << run.err;
    json a = Last(away, "state"), b = Last(run, "state");
    EXPECT_EQ(a, Last(again, "state"));
    ASSERT_TRUE(a.is_object());
    EXPECT_NE(a["ads"]["interstitialClock"], b["ads"]["interstitialClock"]);
    a.erase("ads");
    b.erase("ads");
    EXPECT_EQ(a, b);
}

// A number, or nothing: a bad --away stops before anything runs, and names what it wants.
TEST_F(AwayTest, ABadAwayOptionSaysWhatItWants) {
    for (const char* bad : {"", "soon", "1h", "nan"}) {
        SCOPED_TRACE(bad);
        const SimRun run = Run({"--away", bad});
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find("--away"), std::string::npos) << run.err;
    }
}

}  // namespace
