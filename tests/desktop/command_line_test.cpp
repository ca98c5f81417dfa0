// SPDX-License-Identifier: MIT
// Both programs read their command line alike: GNU forms, a range for every number, one error
// line with a hint to --help and exit status 2, and a log or report that cannot be written
// refused rather than lost.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "DesktopTestSupport.h"

namespace {

using namespace desktop_test;

// Runs the desktop game and the simulator as child processes through the shell and judges them by
// exit status, stdout and stderr. The fixture starts either program in the test's own folder and
// returns a GameRun. Said cuts the error text out of stderr so that the two programs can be
// compared, and ExpectUsageError builds on it to check the form of a refused command line. Both
// streams go to files in dir_ that the next run of the same program overwrites, so a result is
// held in its GameRun and not reread later.
class CommandLineTest : public DesktopTest {
  protected:
    // The desktop game without a display: every case here ends before a window would open.
    GameRun Desktop(const std::string& args) const {
        // The string goes to env, which takes its -u options before the assignments. Data and
        // state both point into the test's folder, so a run leaves the user's own save alone.
        return RunGame("-u DISPLAY -u WAYLAND_DISPLAY XDG_DATA_HOME=" + Quote(dir_.string()) +
                           " XDG_STATE_HOME=" + Quote(dir_.string()),
                       args, dir_);
    }
    // The arguments reach the shell unquoted, so one string can hold several options; a path
    // inside it needs Quote. Unlike RunGame, this sets no time limit.
    GameRun Sim(const std::string& args) const {
        fs::path out = dir_ / "sim-out.txt", err = dir_ / "sim-err.txt";
        const std::string cmd = "cd " + Quote(dir_.string()) + " && " + Quote(LIFTOFF_SIM_BINARY) +
                                " " + args + " </dev/null >" + Quote(out.string()) + " 2>" +
                                Quote(err.string());
        const int status = std::system(cmd.c_str());
        // The values fill GameRun in its field order: exitCode, out, err. A program ended by a
        // signal gives -1, which no expected status matches.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadAll(out), ReadAll(err)};
    }
};

// The error, without the program's name: what both programs must say alike.
std::string Said(const GameRun& run, const std::string& program) {
    const std::string prefix = program + ": ";
    // The last match is taken, so earlier lines in stderr do not matter. For "liftoff: bad" and a
    // newline, at is 0, the prefix is 9 long and end is 12, which leaves 3 characters: "bad".
    // Without a newline the length is huge and substr stops at the end of the text.
    const size_t at = run.err.rfind(prefix);
    if (at == std::string::npos) return "";
    const size_t end = run.err.find('\n', at);
    return run.err.substr(at + prefix.size(), end - at - prefix.size());
}

void ExpectUsageError(const GameRun& run, const std::string& program, const std::string& option) {
    EXPECT_EQ(run.exitCode, 2) << run.err;
    EXPECT_EQ(run.out, "");
    // The option is looked for in the error itself, so a mention elsewhere in stderr does not
    // count.
    EXPECT_NE(Said(run, program).find(option), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("Try '" + program + " --help' for more information."), std::string::npos)
        << run.err;
}

TEST_F(CommandLineTest, BothProgramsListShortHelpAndSayTheSameAboutTheSameMistake) {
    for (const char* help : {"-h", "--help"}) {
        const GameRun desktop = Desktop(help), sim = Sim(help);
        EXPECT_EQ(desktop.exitCode, 0);
        EXPECT_EQ(sim.exitCode, 0);
        for (const GameRun* run : {&desktop, &sim}) {
            EXPECT_NE(run->out.find("-h,--help"), std::string::npos) << run->out;
            EXPECT_NE(run->out.find("--save FILE"), std::string::npos) << run->out;
        }
    }
    const char* shared[] = {"--bogus",
                            "stray",
                            "--save",
                            "--save=",
                            "--log",
                            "--ads=sometimes",
                            "--export a.db --import b.db",
                            "--version=short"};
    for (const char* args : shared) {
        SCOPED_TRACE(args);
        const GameRun desktop = Desktop(args), sim = Sim(args);
        EXPECT_EQ(desktop.exitCode, 2) << desktop.err;
        EXPECT_EQ(sim.exitCode, 2) << sim.err;
        // Said gives an empty string when it finds no error line, and two empty strings would pass
        // the comparison below.
        EXPECT_NE(Said(desktop, "liftoff"), "");
        if (std::string(args) != "--ads=sometimes") {  // each program has its own advert modes
            EXPECT_EQ(Said(desktop, "liftoff"), Said(sim, "liftoff-sim"));
        }
    }
}

TEST_F(CommandLineTest, AValueMayFollowAnEqualsSignOrStandApart) {
    for (const char* form : {"--fps=0", "--fps 0"}) {
        const GameRun run = Sim(form);
        ExpectUsageError(run, "liftoff-sim", "--fps");
        // The message repeats the value, which shows that both forms handed over the same 0.
        EXPECT_EQ(Said(run, "liftoff-sim"), "--fps: expected a whole number from 1 to 1000, not 0");
    }
    for (const char* form : {"--frames=0", "--frames 0"}) {
        const GameRun run = Desktop(form);
        ExpectUsageError(run, "liftoff", "--frames");
    }
    const GameRun ok = Sim("--fps=30 --seconds=0.5");
    EXPECT_EQ(ok.exitCode, 0) << ok.err;
    // 30 frames a second for 0.5 seconds makes 15 frames.
    EXPECT_NE(ok.out.find("\"frames\":15"), std::string::npos) << ok.out;
}

TEST_F(CommandLineTest, EveryNumberHasItsRange) {
    // Some cases sit just past a limit: 1001 for --fps, and 18446744073709551616, which is 2 to
    // the 64th, one more than an unsigned 64-bit number holds. Others are malformed, such as the
    // size with no height.
    const struct {
        bool desktop;
        const char* args;
        const char* option;
    } cases[] = {
        {false, "--limit 1e17", "--limit"},
        {false, "--limit 1e308", "--limit"},
        {false, "--limit 0", "--limit"},
        {false, "--fps 1001", "--fps"},
        {false, "--fps 2.5", "--fps"},
        {false, "--seconds -1", "--seconds"},
        {false, "--seconds nan", "--seconds"},
        {false, "--seconds 2e17", "--seconds"},
        {false, "--screen 0x100", "--screen"},
        {false, "--screen 100x20000", "--screen"},
        {false, "--seed 18446744073709551616", "--seed"},
        {false, "--seed -1", "--seed"},
        {true, "--frames 0", "--frames"},
        {true, "--frames 1e3", "--frames"},
        {true, "--frames 99999999999", "--frames"},
        {true, "--size 20000x10", "--size"},
        {true, "--size 540x", "--size"},
        {true, "--size -540x960", "--size"},
    };
    for (const auto& c : cases) {
        // Failures are reported from inside ExpectUsageError, so the trace is what names the case.
        SCOPED_TRACE(c.args);
        if (c.desktop)
            ExpectUsageError(Desktop(c.args), "liftoff", c.option);
        else
            ExpectUsageError(Sim(c.args), "liftoff-sim", c.option);
    }
}

TEST_F(CommandLineTest, ALogOrReportThatCannotBeWrittenIsAnError) {
    const std::string missing = (dir_ / "no" / "such" / "folder" / "x").string();
    // On Linux /dev/full opens normally and fails on writing, while the missing folder already
    // fails on opening.
    for (const std::string& file : {std::string("/dev/full"), missing}) {
        SCOPED_TRACE(file);
        ExpectUsageError(Sim("--seconds 0.1 --log " + Quote(file)), "liftoff-sim", "--log");
        ExpectUsageError(Desktop("--log " + Quote(file)), "liftoff", "--log");
        // The autoplayer gives up after a game minute: the report is written at the end.
        const GameRun report = Sim("--autoplay --limit 60 --report " + Quote(file));
        // Only the status and the file's name are checked here, not an empty stdout or the --help
        // hint.
        EXPECT_EQ(report.exitCode, 2) << report.err;
        EXPECT_NE(report.err.find(file), std::string::npos) << report.err;
    }
    // This is the topmost missing folder, so creating any part of the path would show here.
    EXPECT_FALSE(fs::exists(dir_ / "no")) << "a refused path was made";
}

TEST_F(CommandLineTest, TheLongVersionNamesTheLicenceAndTheLibraries) {
    for (const GameRun& run : {Desktop("--version=long"), Sim("--version long")}) {
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_NE(run.out.find("MIT"), std::string::npos) << run.out;
        for (const char* library : {"SQLite", "CLI11", "Recast", "SDL2"})
            EXPECT_NE(run.out.find(library), std::string::npos) << library;
    }
    const GameRun brief = Desktop("--version");
    // Searching backwards from position 0 matches only at the start. The literals join at compile
    // time, so LIFTOFF_VERSION has to be a string literal; the newline makes the version end its
    // line.
    EXPECT_EQ(brief.out.rfind("liftoff " LIFTOFF_VERSION "\n", 0), 0u) << brief.out;
    EXPECT_EQ(brief.out.find("SQLite"), std::string::npos) << brief.out;
}

TEST_F(CommandLineTest, WithoutAnyFontTheGameSaysWhatToInstall) {
    // A fontconfig that knows no font at all: the game stops before it opens a window.
    std::ofstream(dir_ / "fonts.conf") << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
    const GameRun run = RunGame(
        "-u DISPLAY -u WAYLAND_DISPLAY FONTCONFIG_FILE=" + Quote((dir_ / "fonts.conf").string()) +
            " XDG_CACHE_HOME=" + Quote((dir_ / "cache").string()),
        "--frames 1", dir_);
    EXPECT_NE(run.exitCode, 0);
    // With no display the run would fail anyway, so the message, not the status, proves that the
    // font was the reason.
    EXPECT_NE(run.err.find("liftoff: no TrueType font found through fontconfig; install one"),
              std::string::npos)
        << run.err;
}

}  // namespace
