// SPDX-License-Identifier: MIT
// The headless front end, run as the real binary: options, scripts, dumps and endings.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/SimProcess.h"

namespace {

// Drives the headless binary as a child process and judges it by what a caller can observe: exit
// status, standard output and standard error. Each test starts one or more runs, with options
// alone through Run or with script text through Script, and reads the SimRun that comes back. Log
// lines are looked for in standard error, while the summary and the dumps are parsed as JSON from
// standard output. Status 0 stands for a completed run and 2 for a bad option or script line. Runs
// in one test share state only through files named with Path, such as a save.
class SimTest : public SimProcessTest {};

// Exceptions are off, so malformed text yields a discarded value instead of throwing. contains()
// is false on such a value, which lets a test fail with the run's output in its message.
nlohmann::json Json(const std::string& line) {
    return nlohmann::json::parse(line, nullptr, false);
}

TEST_F(SimTest, RunsSomeSecondsAndEndsCleanly) {
    SimRun run = Run({"--seconds", "1"});
    EXPECT_EQ(run.status, 0) << run.err;
    // Without a script, standard output holds one line: how the run went.
    EXPECT_EQ(run.out, "{\"summary\":{\"errors\":0,\"frames\":60,\"seconds\":1.0}}\n");
    EXPECT_NE(run.err.find(" Launch Awake Begin......"), std::string::npos);
}

TEST_F(SimTest, ARunWithoutAScriptHasAtLeastTheFrameThatStartsTheLevel) {
    const struct {
        std::vector<std::string> args;
        int frames;
        double seconds;
    } cases[] = {
        {{}, 1, 1.0 / 60},
        {{"--seconds", "0"}, 1, 1.0 / 60},
        {{"--seconds", "0.001"}, 1, 1.0 / 60},  // rounds to no frame, still boots
        {{"--seconds", "0.5", "--fps", "30"}, 15, 0.5},
        {{"--seconds", "2"}, 120, 2.0},
    };
    for (const auto& c : cases) {
        // Indexing args[1] relies on every non-empty case having at least two entries; a lone flag
        // added to the table would read past the end.
        SCOPED_TRACE(c.args.empty() ? "no options" : c.args[0] + " " + c.args[1]);
        SimRun run = Run(c.args);
        ASSERT_EQ(run.status, 0) << run.err;
        // Checked before parsing, because Json takes the whole output as a single document and a
        // second line would make it invalid.
        ASSERT_EQ(run.outLines().size(), 1u) << run.out;
        const nlohmann::json summary = Json(run.out)["summary"];
        EXPECT_EQ(summary["frames"], c.frames);
        EXPECT_DOUBLE_EQ(summary["seconds"].get<double>(), c.seconds);
        EXPECT_EQ(summary["errors"], 0);
        EXPECT_NE(run.err.find("LoadTable:<build> end !!! cnt:12"), std::string::npos) << run.err;
    }
}

TEST_F(SimTest, TheSummaryCountsTheRunsErrorLinesAndAScriptRunHasNone) {
    // A folder without the game's tables: the game runs without them, with error lines.
    const std::string empty = Path("empty-refdata");
    ASSERT_EQ(std::system(("mkdir '" + empty + "'").c_str()), 0);
    // A tenth of a second at the default 60 frames a second gives the 6 frames expected below.
    SimRun broken = Run({"--refdata", empty, "--seconds", "0.1"});
    ASSERT_EQ(broken.status, 0) << broken.err;
    const nlohmann::json summary = Json(broken.out)["summary"];
    EXPECT_EQ(summary["frames"], 6);
    int errorLines = 0;
    // Counts markers rather than lines, so the comparison with the summary holds as long as an
    // error line carries the marker once.
    for (size_t at = broken.err.find("[error]"); at != std::string::npos;
         at = broken.err.find("[error]", at + 1))
        ++errorLines;
    EXPECT_GE(errorLines, 1) << broken.err;
    EXPECT_EQ(summary["errors"], errorLines) << broken.err;

    // A script owns standard output: only its own lines are there.
    SimRun scripted = Script("frames 1\ndump store\n", {"--seconds", "1"});
    ASSERT_EQ(scripted.status, 0) << scripted.err;
    ASSERT_EQ(scripted.outLines().size(), 1u) << scripted.out;
    EXPECT_TRUE(Json(scripted.out).contains("store")) << scripted.out;
}

TEST_F(SimTest, HelpAndVersionPrintAndSucceed) {
    SimRun help = Run({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* word : {"--save", "--script", "--refdata", "run SECONDS", "dump store"})
        EXPECT_NE(help.out.find(word), std::string::npos) << word;
    SimRun version = Run({"--version"});
    EXPECT_EQ(version.status, 0);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test that leaves the version number itself open.
    EXPECT_EQ(version.out.rfind("liftoff-sim ", 0), 0u) << version.out;
}

TEST_F(SimTest, ABadOptionIsNamedAndExitsWithTwo) {
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},
        {"--fps", "0"},
        {"--fps"},
        {"--seconds", "-1"},
        {"--screen", "10x"},
        {"--seed", "x"},
        {"--assets", "/no/such/folder"},
        {"stray"},
        {"--script", "/no/such/script"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(args.front());
        SimRun run = Run(args);
        EXPECT_EQ(run.status, 2);
        // The first argument is also the text the message must contain, so a new case has to put
        // the offending option or word first.
        EXPECT_NE(run.err.find(args.front()), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

TEST_F(SimTest, ABadScriptLineIsReportedWithItsNumberAndExitsWithTwo) {
    struct Case {
        const char* script;
        const char* where;
    } cases[] = {
        {"run 0.1\n# a comment\n\nfly away\n", "line 4"},
        {"frames 2\nrun -1\n", "line 2"},
        {"frames two\n", "line 1"},
        {"frames 1\r\ndump nothing\r\n", "line 2"},
        {"dump \"store\n", "line 1"},
        {"quit now\n", "line 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        SimRun run = Script(c.script);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(c.where), std::string::npos) << run.err;
    }
    // The lines before the bad one have run.
    SimRun partial = Script("dump store\nbogus\n");
    EXPECT_EQ(partial.status, 2);
    EXPECT_EQ(partial.outLines().size(), 1u);
}

TEST_F(SimTest, AFreshBootSavesLevelOne) {
    SimRun run = Script("frames 1\ndump store\n");  // the level starts on the first frame
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.outLines().size(), 1u);
    nlohmann::json dump = Json(run.outLines()[0]);
    ASSERT_TRUE(dump.contains("store")) << run.out;
    // Compares the whole object, so a changed type or an additional field fails as well as a wrong
    // value.
    EXPECT_EQ(dump["store"]["GAMELV"], (nlohmann::json{{"type", "int"}, {"value", 1}}));
}

TEST_F(SimTest, TheLogDumpHoldsEveryLineWithItsLevel) {
    const std::string refdata = std::string(LIFTOFF_TEST_FIXTURES) + "/refdata/basic";
    SimRun run = Script("frames 1\ndump log\n", {"--refdata", refdata, "--log", Path("log")});
    ASSERT_EQ(run.status, 0) << run.err;
    nlohmann::json dump = Json(run.out);
    ASSERT_TRUE(dump.contains("log")) << run.out;
    const nlohmann::json& log = dump["log"];
    // Guards the fixed indexes below: log is const, and reading a const JSON array out of range is
    // undefined.
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[0], (nlohmann::json{{"level", "info"}, {"text", " Launch Awake Begin......"}}));
    EXPECT_EQ(log[1]["text"], " QarnFrameWork Version:0.1.9");
    bool buildLoaded = false;
    // Scans every entry since the position of the table's line is not fixed. The count of 2,
    // against 12 in the runs on default tables, shows that the --refdata folder was used.
    for (const auto& line : log) buildLoaded |= line["text"] == "LoadTable:<build> end !!! cnt:2";
    EXPECT_TRUE(buildLoaded) << run.out;
    EXPECT_NE(ReadFileBytes(Path("log")).find("LoadTable:<build> end !!! cnt:2"),
              std::string::npos);
}

TEST_F(SimTest, QuotedWordsAndTrailingCommentsAreWords) {
    // The second line is indented and has quotes inside a word: st"ore" must join into store, so
    // both lines dump.
    SimRun run = Script("\"dump\" \"store\"   # the whole store\n  dump st\"ore\"\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.outLines().size(), 2u);
}

TEST_F(SimTest, QuitAndKillBothEndTheScriptAtOnce) {
    struct Case {
        const char* script;
        size_t dumps;
    } cases[] = {
        {"dump store\nquit\ndump store\nbogus\n", 1},
        {"dump store\nkill\ndump store\nbogus\n", 1},
        {"dump store\n", 1},  // the end of the script quits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        SimRun run = Script(c.script);
        // The word bogus after quit or kill would give status 2 if it were reached, so 0 proves
        // that the rest of the script was not run.
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.outLines().size(), c.dumps);
    }
}

TEST_F(SimTest, SavedValuesOutliveAKilledRun) {
    // One frame is needed because the level starts there and writes GAMELV; kill then ends the
    // run.
    SimRun first = Script("frames 1\nkill\n", {"--save", Path("save.db")});
    ASSERT_EQ(first.status, 0) << first.err;
    // Dumped before the first frame, so before this run's level could write anything.
    SimRun second = Script("dump store\n", {"--save", Path("save.db")});
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(Json(second.out)["store"]["GAMELV"]["value"], 1);
}

TEST_F(SimTest, TheSameScriptOnTheSameSaveGivesTheSameRun) {
    // Long enough for the sheep to come by; the state and the log must match.
    const std::string script = "run 700\ndump state\ndump store\n";
    SimRun first = Script(script, {"--fps", "20", "--seed", "7"});
    SimRun second = Script(script, {"--fps", "20", "--seed", "7"});
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(first.out, second.out);
    // Equal logs require that nothing varying between runs, such as a clock time, is written to
    // standard error.
    EXPECT_EQ(first.err, second.err);
    // Keeps the comparison meaningful: two runs in which the sheep never appeared would match as
    // well. At 20 frames a second, 700 seconds are 14000 frames.
    EXPECT_NE(first.err.find("tobrinCow"), std::string::npos) << "the sheep never came by";
}

}  // namespace
