// SPDX-License-Identifier: MIT
// The autoplayer plays whole games through the real sim binary: from a fresh save to game
// over within a bound of game time, breaking no rule of the game at any game second, never
// standing still for long with a craft pending, and the same game twice from the same seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/SimProcess.h"

namespace {

using nlohmann::json;

// Game time the measured games took: about 67 minutes with the adverts paying, 95 without.
// The bounds leave room for a retuned table, not for a game that drifts into a wall.
constexpr double kBoundWithAds = 100 * 60;
constexpr double kBoundWithoutAds = 130 * 60;
// "A few game minutes": the longest a pending craft or rocket may go without any progress.
constexpr double kLongestStandStill = 180;

class AutoplayTest : public SimProcessTest {
  protected:
    // The sim with these options, a script on standard input when there is one.
    SimRun Sim(const std::vector<std::string>& args, const std::string& script = "") const {
        return script.empty() ? Run(args) : Script(script, args);
    }

    // The report line of a run, or null.
    static json Report(const SimRun& run) {
        for (const json& l : run.jsonLines())
            if (l.is_object() && l.contains("report")) return l["report"];
        return json();
    }

    // One whole game from a fresh save, and what must hold of it.
    void ExpectAWholeGame(const std::string& seed, const std::string& ads, double bound) {
        const std::string table = Path("report.md");
        SimRun run = Sim({"--autoplay", "--seed", seed, "--ads", ads, "--fps", "10", "--limit",
                          std::to_string(bound), "--report", table});
        ASSERT_EQ(run.status, 0) << run.err;
        const json report = Report(run);
        ASSERT_TRUE(report.is_object()) << run.err;
        EXPECT_EQ(report["finished"], true) << "no game over within " << bound << " s";
        ASSERT_EQ(report["games"].size(), 1u);
        const json& game = report["games"][0];
        ASSERT_TRUE(game["gameOver"].is_number());
        const double over = game["gameOver"];
        EXPECT_LT(over, bound);
        // A check at every game second of the game, none of them finding anything.
        EXPECT_GE(game["checks"].get<double>(), over - 1);
        EXPECT_EQ(game["violations"], json::array());
        EXPECT_LT(game["longestStall"].get<double>(), kLongestStandStill)
            << "stood still from " << game["longestStallAt"] << ": " << game["longestStallState"];
        // The game was played to its end: every function crafted, the crew flown.
        EXPECT_EQ(game["functions"].size(), 12u) << game["functions"].dump();
        ASSERT_FALSE(game["launches"].empty());
        // Everyone who ever joined the crew flew away.
        int flown = 0, crew = 0;
        for (const json& l : game["launches"]) flown += l["flown"].get<int>();
        for (const json& c : game["crew"]) crew = std::max(crew, c[1].get<int>());
        EXPECT_EQ(flown, crew);
        EXPECT_EQ(game["launches"].back()["crewLeft"], 0);
        // The readable table holds the same game.
        const std::string md = ReadFileBytes(table);
        EXPECT_NE(md.find("| Function |"), std::string::npos);
        EXPECT_NE(md.find("| Launch | Members flown |"), std::string::npos);
    }

  private:
    static void Redirect(const std::string& file, int fd, int flags) {
        int f = open(file.c_str(), flags, 0644);
        dup2(f, fd);
        close(f);
    }
    std::string dir_;
};

class AutoplaySeedTest : public AutoplayTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(AutoplaySeedTest, AFreshGameWithAdvertsReachesGameOverBreakingNoRule) {
    ExpectAWholeGame(GetParam(), "auto", kBoundWithAds);
}

// Seed 3 once broke the walk bound: the double speed ran out on a long walk to the chest, and
// the walk's new budget was taken from the crowd's next corners instead of the whole path.
// Seeds 5 to 10 watch the walks' length: in seed 5 a fifth of the walks went the long way round
// (one 17.7 long for a straight line of 7.2) before walkers took the shortest path.
INSTANTIATE_TEST_SUITE_P(Seeds, AutoplaySeedTest,
                         ::testing::Values("1", "2", "3", "4", "5", "6", "7", "8", "9", "10"));

TEST_F(AutoplayTest, WithoutAdvertsTheGameStillEnds) {
    ExpectAWholeGame("1", "none", kBoundWithoutAds);
}

// The same save, seed and options give the same game: the report of the first game minutes
// (the guide, the first friends, the first skills) twice over, byte for byte; another seed
// plays another game, since the autoplayer's looks and taps come from its own generator.
TEST_F(AutoplayTest, TheSameSeedPlaysTheSameGame) {
    const std::string script = "autoplay on\nrun 900\nautoplay off\ndump store\n";
    auto play = [&](const char* seed) {
        SimRun run = Sim({"--seed", seed, "--fps", "10"}, script);
        EXPECT_EQ(run.status, 0) << run.err;
        const std::vector<json> lines = run.jsonLines();
        EXPECT_EQ(lines.size(), 2u) << run.err;
        return lines;
    };
    const std::vector<json> first = play("7");
    const std::vector<json> again = play("7");
    const std::vector<json> other = play("8");
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first, again);
    ASSERT_EQ(other.size(), 2u);
    EXPECT_NE(first[0]["report"]["games"], other[0]["report"]["games"]);
    // Fifteen minutes in, the guide is through its first crafts.
    EXPECT_GE(first[0]["report"]["games"][0]["choices"].size(), 6u);
    EXPECT_EQ(first[0]["report"]["finished"], false);
}

// The script switch: off without on is harmless, a wrong word stops the script.
TEST_F(AutoplayTest, TheScriptSwitchTakesOnOrOff) {
    SimRun bad = Sim({}, "autoplay maybe\n");
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find("usage: autoplay on|off"), std::string::npos) << bad.err;
    SimRun idle = Sim({}, "autoplay off\nframes 1\n");
    EXPECT_EQ(idle.status, 0) << idle.err;
    EXPECT_TRUE(idle.jsonLines().empty());
    SimRun limit = Sim({"--autoplay", "--limit", "0"});
    EXPECT_EQ(limit.status, 2);
    EXPECT_NE(limit.err.find("--limit"), std::string::npos) << limit.err;
}

}  // namespace
