// The headless front end given input no one should give it: each is a message on standard
// error and exit status 2, never a quiet success.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/SimProcess.h"

namespace {

// Feeds the headless sim bad run lengths, a folder as its script and faulty building tables, then
// checks exit status, standard error and standard output. Sim forwards its arguments and input to
// the inherited Run; where the script is "-", that input is the script. Refusals must leave
// standard output empty, while a faulty table is only reported and the run still ends with 0.
class DamagedInputTest : public SimProcessTest {
  protected:
    SimRun Sim(const std::vector<std::string>& args, const std::string& input = "") const {
        return Run(args, input);
    }
};

TEST_F(DamagedInputTest, ARunLongerThanTheFrameCountCanHoldIsRefused) {
    // Seconds times fps must pass the signed 64-bit maximum, about 9.22e18: 2e17 x 60 = 1.2e19,
    // 1e16 x 1000 = 1e19, and 1e308 x 60 overflows even a double.
    const struct {
        const char* fps;
        const char* script;
    } cases[] = {
        {"60", "run 1e308\n"},
        {"60", "run 2e17\n"},
        {"1", "frames 1\nrun 9.3e18\n"},
        {"1000", "run 1e16\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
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

// On Linux a folder can be opened and fails only when read, so it could pass for an empty script.
TEST_F(DamagedInputTest, AScriptThatIsAFolderIsRefused) {
    std::filesystem::create_directory(Path("scripts"));
    SimRun run = Sim({"--script", Path("scripts")});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("--script " + Path("scripts") + ": is a folder"), std::string::npos)
        << run.err;
    EXPECT_EQ(run.out, "");
}

// Ids start at 100, so row 3 should hold 102. With that row gone, rows 3 to 11 each sit one place
// early, which gives the 9 in the message.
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
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        const std::string refdata = std::string(LIFTOFF_TEST_FIXTURES) + "/refdata/" + c.fixture;
        SimRun run = Sim({"--refdata", refdata, "--script", "-"}, "frames 1\n");
        EXPECT_EQ(run.status, 0) << run.err;  // the game still starts on what it has
        EXPECT_NE(run.err.find(c.line), std::string::npos) << run.err;
    }
}

}  // namespace
