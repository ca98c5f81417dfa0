// SPDX-License-Identifier: MIT
// Adverts and analytics in the headless game: --ads, "ads finish|close", the dumps, the
// events file beside the save.
#include <gtest/gtest.h>

#include "platform/store/SqliteStore.h"
#include "windows/SimRunner.h"

namespace {

// Plays whole scripts through the headless game and judges adverts by what comes out: the printed
// JSON lines, the exit status, the error text and the events file beside the save. The helper
// prepares the save and the argument list, and its adverts are opened by tapping the strip's
// buttons. Printed lines follow the order of the dump commands, so an index into the lines is the
// position of a dump in its script.
class SimAdsTest : public SimRunnerTest {
  protected:
    // A save whose advert strip is already shown.
    std::vector<std::string> SaveWithOffers(std::vector<std::string> more = {}) const {
        // The store is a temporary, gone at the end of this statement, so the test no longer holds
        // it when the sim starts on the same file.
        platform::OpenSqliteStore(Path("save.db"))->SetInt("MIDSHOW", 1);
        std::vector<std::string> args{"--save", Path("save.db")};
        args.insert(args.end(), more.begin(), more.end());
        return args;
    }
};

TEST_F(SimAdsTest, AManualAdvertWaitsForTheScriptAndTheDumpsFollowIt) {
    // The first dump catches the advert at its full 5 seconds. Running 10 more takes the countdown
    // to 0 but not below, and the advert stays up until "ads finish". The last second is the one
    // the interstitial clock shows.
    const std::string script =
        "frames 1\n"
        "tap Win_MainWindow/Root/Mid/ADS02\n"
        "dump ads\n"
        "run 10\n"
        "dump ads\n"
        "ads finish\n"
        "run 1\n"
        "dump ads\n"
        "dump analytics\n"
        "dump store\n";
    SimResult run = Script(script, SaveWithOffers({"--ads", "manual"}));
    ASSERT_EQ(run.status, 0) << run.err;
    auto lines = run.lines();
    // Stops here if a dump is absent, since the checks below index as far as lines[4]: three of
    // adverts, then analytics, then store.
    ASSERT_EQ(lines.size(), 5u) << run.out;
    EXPECT_EQ(lines[0]["ads"]["showing"], true);
    EXPECT_EQ(lines[0]["ads"]["placement"], "DoubleSpeed");
    EXPECT_EQ(lines[0]["ads"]["kind"], "rewarded");
    EXPECT_EQ(lines[0]["ads"]["remaining"], 5.0);
    EXPECT_EQ(lines[0]["ads"]["fill"], "manual");
    EXPECT_EQ(lines[1]["ads"]["showing"], true);
    EXPECT_EQ(lines[1]["ads"]["remaining"], 0.0);
    EXPECT_EQ(lines[2]["ads"]["showing"], false);
    // The reward restarted the interstitial clock a second ago.
    EXPECT_NEAR(lines[2]["ads"]["interstitialClock"].get<double>(), 1.0, 0.05);
    ASSERT_EQ(lines[3]["analytics"].size(), 1u);
    EXPECT_EQ(lines[3]["analytics"][0]["event"], "Ad_DoubleSpeed_Click");
    EXPECT_FALSE(lines[3]["analytics"][0].contains("utc"));
    EXPECT_EQ(lines[4]["store"]["PLAYER_AD_COUNT"]["value"], 1);
    // Beside the save, the same line as the dump, without the wall clock.
    EXPECT_EQ(ReadAll(Path("analytics.jsonl")), "{\"t\":" + lines[3]["analytics"][0]["t"].dump() +
                                                    ",\"event\":\"Ad_DoubleSpeed_Click\"}\n");
}

// Once the countdown has run out, the close button is watching to the end: the reward
// follows (closing earlier grants nothing, AdsTest.ClosingBeforeTheEndGrantsNothing).
TEST_F(SimAdsTest, ClosingAManualAdvertAfterItsCountdownGrantsTheReward) {
    // 5.5 seconds outlast the 5 second countdown, so the close comes with nothing remaining and
    // counts like a finish.
    const std::string script =
        "frames 1\n"
        "tap Win_MainWindow/Root/Mid/ADS02\n"
        "run 5.5\n"
        "dump ads\n"
        "ads close\n"
        "run 1\n"
        "dump ads\n"
        "dump store\n";
    SimResult run = Script(script, SaveWithOffers({"--ads", "manual"}));
    ASSERT_EQ(run.status, 0) << run.err;
    auto lines = run.lines();
    ASSERT_EQ(lines.size(), 3u) << run.out;
    EXPECT_EQ(lines[0]["ads"]["showing"], true);
    EXPECT_EQ(lines[0]["ads"]["remaining"], 0.0);
    EXPECT_EQ(lines[1]["ads"]["showing"], false);
    EXPECT_EQ(lines[2]["store"]["PLAYER_AD_COUNT"]["value"], 1);
    EXPECT_NE(run.err.find("advert DoubleSpeed: reward earned"), std::string::npos) << run.err;
}

TEST_F(SimAdsTest, WithoutFillNothingShowsAndTheScriptCannotFinishAnAdvert) {
    // The dump comes before the failing command, so one line is still printed although the run
    // ends with status 2.
    SimResult run = Script("frames 1\ntap Win_MainWindow/Root/Mid/ADS01\ndump ads\nads finish\n",
                           SaveWithOffers({"--ads", "none"}));
    EXPECT_EQ(run.status, 2);
    ASSERT_EQ(run.lines().size(), 1u) << run.out;
    EXPECT_EQ(run.lines()[0]["ads"]["showing"], false);
    EXPECT_EQ(run.lines()[0]["ads"]["fill"], "none");
    EXPECT_NE(run.err.find("no advert is showing"), std::string::npos) << run.err;
}

TEST_F(SimAdsTest, AnAutoAdvertPlaysToTheEndByItself) {
    // No --ads argument and no "ads" command here: the advert has to end and pay its reward within
    // the 6 seconds run.
    SimResult run =
        Script("frames 1\ntap Win_MainWindow/Root/Mid/ADS01\nrun 6\ndump ads\ndump store\n",
               SaveWithOffers());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.lines().at(0)["ads"]["showing"], false);
    EXPECT_EQ(run.lines().at(1)["store"]["PLAYER_AD_COUNT"]["value"], 1);
}

TEST_F(SimAdsTest, ABadAdsOptionIsNamed) {
    SimResult run = Script("", {"--ads", "sometimes"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("--ads"), std::string::npos) << run.err;
}

TEST_F(SimAdsTest, TheSameScriptGivesTheSameAdvertsAndEvents) {
    const std::string script =
        "frames 1\ntap Win_MainWindow/Root/Mid/ADS02\nrun 3\ntap Win_AdWindow/Root/btnClose\n"
        "tap Win_MainWindow/Root/Mid/ADS01\nrun 2\ndump ads\ndump analytics\n";
    SimResult first = Script(script, SaveWithOffers());
    // The star stands outside the quotes so the shell expands it, removing files beside the
    // database that share its name. Otherwise the second run would start from the values the first
    // one saved.
    std::system(("rm -f '" + Path("save.db") + "'*").c_str());
    SimResult second = Script(script, SaveWithOffers());
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.out, second.out);
    EXPECT_EQ(first.lines().at(1)["analytics"].size(), 2u);
}

}  // namespace
