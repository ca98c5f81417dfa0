// SPDX-License-Identifier: MIT
// The headless front end given input no one should give it: each is a message on standard
// error and exit status 2, never a quiet success.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/store/SqliteStore.h"
#include "support/SimProcess.h"

namespace {

// Starts the sim as a separate process for each bad option, script or file and judges it from
// outside, by exit status, standard error and standard output. Refusals are checked by a piece of
// the message, and script cases also expect empty output, which shows that nothing after the bad
// line ran. Several tests pair the refusal with the largest input that must still pass, so a limit
// that is too strict fails as well. A damaged building table is the exception: it is reported, yet
// the run ends with status 0.
class DamagedInputTest : public SimProcessTest {
  protected:
    // The second argument feeds `--script -`; runs that take a script from a path, or need none,
    // leave it empty.
    SimRun Sim(const std::vector<std::string>& args, const std::string& input = "") const {
        return Run(args, input);
    }
};

TEST_F(DamagedInputTest, ARunLongerThanTheFrameCountCanHoldIsRefused) {
    const struct {
        const char* fps;
        const char* script;
    } cases[] = {
        {"60", "run 1e308\n"},
        {"60", "run 2e17\n"},
        {"1", "frames 1\nrun 9.3e18\n"},
        {"1000", "run 1e16\n"},
    };
    // At its frame rate each case asks for more than a signed 64-bit count holds, about 9.22e18:
    // 2e17 seconds at 60 is 1.2e19 frames, and 1e16 at 1000 is 1e19. 1e308 times 60 overflows even
    // a double to infinity.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        // The added dump would print a line if the script carried on, which gives the empty output
        // below its meaning.
        SimRun run = Sim({"--fps", c.fps, "--script", "-"}, std::string(c.script) + "dump store\n");
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find("more frames than the sim can count"), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");  // the script stopped at the bad line
    }
    // Ordinary runs still go through to the dump.
    SimRun fine = Sim({"--script", "-"}, "run 0\nrun 0.5\ndump store\n");
    EXPECT_EQ(fine.status, 0) << fine.err;
    EXPECT_NE(fine.out.find("\"store\""), std::string::npos);
}

TEST_F(DamagedInputTest, SecondsLongerThanTheFrameCountCanHoldAreRefused) {
    for (const char* seconds : {"1e308", "2e17"}) {
        SCOPED_TRACE(seconds);
        SimRun run = Sim({"--seconds", seconds});
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find("more frames than the sim can count"), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

TEST_F(DamagedInputTest, AScriptThatIsAFolderIsRefused) {
    // On Linux a folder can be opened for reading and only the read fails, so without a check of
    // its own it could pass for an empty script.
    std::filesystem::create_directory(Path("scripts"));
    SimRun run = Sim({"--script", Path("scripts")});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("--script " + Path("scripts") + ": is a folder"), std::string::npos)
        << run.err;
    EXPECT_EQ(run.out, "");
}

TEST_F(DamagedInputTest, ABuildingTableTheGameCannotBePlayedWithIsNamedOnStandardError) {
    const struct {
        const char* fixture;
        const char* line;
    } cases[] = {
        {"missing_build", "[error] table build has no rows: the game has no building catalogue"},
        {"missing_row",
         "[error] table build: row 3 (Workbench) has ItemId 103, 102 expected; rows must list "
         "the functions in order, Axe first (9 rows are out of place)"},
    };
    // The second message fits one row dropped from consecutive ids: row 3 should hold 102 but
    // holds 103, and every later row is shifted by one too.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        const std::string refdata = std::string(LIFTOFF_TEST_FIXTURES) + "/refdata/" + c.fixture;
        SimRun run = Sim({"--refdata", refdata, "--script", "-"}, "frames 1\n");
        EXPECT_EQ(run.status, 0) << run.err;  // the game still starts on what it has
        EXPECT_NE(run.err.find(c.line), std::string::npos) << run.err;
    }
}

TEST_F(DamagedInputTest, ACountBeyondWhatARecipeHoldsIsRefusedNotWrapped) {
    const struct {
        const char* line;
        const char* error;
    } cases[] = {
        {"deliver Wood 2147483647",
         "deliver - MATERIAL is Wood, Stone or Ore, N a whole number "
         "from 0 to 1073741823"},
        {"deliver Stone -1", "from 0 to 1073741823"},
        {"rocket deliver Wood 2147483647", "N a whole number from 0 to 1073741823"},
        {"rocket deliver Ore 9223372036854775807", "from 0 to 1073741823"},
        {"tapscreen 1e300 5", "each number within"},
        {"drag 0 0 -2e6 0", "each number within"},
        {"wheel 10 10 1e39", "each number within"},
        {"scroll Win_MainWindow 4e38", "each number within"},
        {"scrollscreen 10 10 -1e7", "each number within"},
    };
    // 2147483647 fits a 32-bit int and is still refused, because the limit is 2^30 - 1. Among the
    // coordinates, 1e39 and 4e38 are beyond a float, while -2e6 and -1e7 would fit one and are
    // refused by range.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        SimRun run = Sim({"--script", "-"}, std::string("frames 1\n") + c.line + "\ndump store\n");
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
    // The largest count still goes through, and the queue and the rocket keep it whole.
    SimRun most = Sim({"--script", "-"},
                      "frames 1\nrocket build\nrocket deliver Wood 1073741823\n"
                      "rocket deliver Wood 1073741823\ndeliver Wood 1073741823\n"
                      "deliver Wood 1073741823\ncheck\n");
    // Each count is delivered twice because 1073741823 + 1073741823 = 2147483646, one below the
    // largest 32-bit int: the sum of two largest deliveries still does not wrap.
    EXPECT_EQ(most.status, 0) << most.err;
    EXPECT_EQ(most.out, "{\"check\":{\"ok\":true,\"violations\":[]}}\n");
}

TEST_F(DamagedInputTest, AScriptLineIsBoundedSoAStreamWithoutLineEndsStopsAtOnce) {
    // A device that never ends: the run stops after the first 64 KB with an error.
    SimRun zero = Sim({"--script", "/dev/zero"});
    EXPECT_EQ(zero.status, 2);
    EXPECT_NE(zero.err.find("/dev/zero line 1: the line is longer than 65536 bytes"),
              std::string::npos)
        << zero.err;
    EXPECT_LT(zero.err.size(), 4096u);  // only the line's start is shown

    // The # and 65535 x's make exactly 65536 bytes, the longest line accepted; the line end is not
    // counted.
    const std::string longest = "#" + std::string(65535, 'x');
    SimRun fits = Sim({"--script", "-"}, longest + "\nframes 1\ncheck\n");
    EXPECT_EQ(fits.status, 0) << fits.err.substr(0, 500);
    EXPECT_EQ(fits.outLines().size(), 1u);

    // One more x makes 65537 bytes. Placing it second also checks the line number in the message.
    SimRun over = Sim({"--script", "-"}, "frames 1\n" + longest + "x\ncheck\n");
    EXPECT_EQ(over.status, 2);
    EXPECT_NE(over.err.find("line 2: the line is longer than 65536 bytes"), std::string::npos)
        << over.err.substr(0, 500);
    EXPECT_EQ(over.out, "");
}

TEST_F(DamagedInputTest, AnAutoplayLimitIsPlayedWithinItsRangeAndRefusedBeyondIt) {
    // A save at game over: the autoplayer is done after its first frame, if it plays one.
    {
        // The inner block ends the store's use before the file is copied below.
        auto save = platform::OpenSqliteStore(Path("over.db"));
        save->SetInt("PLAYERNUM", 0);
    }
    struct Case {
        std::vector<std::string> limit;
        bool refused;
    };
    // The largest limit the options take, at the most frames a second, still counts its frames.
    for (const Case& c :
         {Case{{"--limit", "1e9", "--fps", "1000"}, false}, Case{{"--limit", "1e308"}, true},
          Case{{"--limit", "1e17", "--fps", "1000"}, true}}) {
        SCOPED_TRACE(c.limit[1]);
        // Each case starts from a new copy, so what one run saves cannot reach the next. Without
        // the overwrite option the second copy would throw, as save.db already exists.
        std::filesystem::copy_file(Path("over.db"), Path("save.db"),
                                   std::filesystem::copy_options::overwrite_existing);
        std::vector<std::string> args{"--save", Path("save.db"), "--autoplay"};
        args.insert(args.end(), c.limit.begin(), c.limit.end());
        SimRun run = Sim(args);
        if (c.refused) {
            EXPECT_EQ(run.status, 2) << run.err;
            EXPECT_NE(run.err.find("--limit: expected a number"), std::string::npos) << run.err;
            continue;
        }
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.out.find("\"finished\":true"), std::string::npos) << run.out;
        // 1e9 seconds at 1000 frames a second is 1e12 frames, well inside 64 bits. A limit that
        // wrapped to nothing would give up before the first frame instead of finishing.
        EXPECT_EQ(run.err.find("no game over within"), std::string::npos) << run.err;
    }
}

TEST_F(DamagedInputTest, AnAutoplayReportThatCannotBeWrittenEndsTheRunWithStatus2) {
    {
        auto save = platform::OpenSqliteStore(Path("save.db"));
        save->SetInt("PLAYERNUM", 0);
    }
    // Opening a file for writing does not create its parent folder, so this report path fails
    // whatever rights the test runs with.
    SimRun run = Sim(
        {"--save", Path("save.db"), "--autoplay", "--report", Path("no-such-folder/report.md")});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("cannot be written"), std::string::npos) << run.err;
}

}  // namespace
