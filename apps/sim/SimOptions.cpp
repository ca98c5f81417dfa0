// SPDX-License-Identifier: MIT
#include "SimOptions.h"

#include <limits>

#include "CommandLine.h"
#include "platform/resources/AssetsLocation.h"

namespace {

// Turns the command line into a filled SimOptions and, for --export or --import, a SaveAction.
// AddOptions ties each option to a field of the options or to a string in Values, and the parser
// checks each value alone. ParseSimOptions then converts the strings, tests the rules that join
// several options, and fills in the assets folder last. A refusal at any of these steps returns an
// exit status; std::nullopt means the run may go on.
constexpr int kMaxScreenSide = 16384;
// Bounds --limit from above and --away on both sides of zero. --seconds is not held to it: its
// bound depends on --fps and is tested in ParseSimOptions.
constexpr double kMaxLimitSeconds = 1e9;  // some thirty years of game time

const char* const kDescription =
    "Runs the game without a window: boots it as the desktop does, then runs --seconds\n"
    "and the --script, and ends in order. Log lines go to standard error; standard\n"
    "output carries only JSON lines: those of the script's commands, or, after a run\n"
    "without a script, one summary {\"summary\":{\"frames\":N,\"seconds\":S,\"errors\":E}}.";

// Built afresh at each parse from the command and dump lists, so a command's help is written once,
// in its usage string, and not repeated here.
std::string Footer() {
    std::string text =
        "Without --seconds and --script (or with --seconds 0) the sim runs one frame, which\n"
        "starts the level.\n"
        "\n"
        "Script commands, one per line (# starts a comment, \"...\" quotes a word):\n";
    for (const SimCommand& c : SimCommandList()) text += "  " + c.usage + "\n";
    text += "Dumps:\n";
    for (const std::string& usage : SimDumpUsages()) text += "  " + usage + "\n";
    text += "A script that ends without quit quits. A bad option or script line: exit status 2.";
    return text;
}

// Every option, its value's type and range, and its help, in the order --help lists them.
struct Values {
    // Kept as text so that an empty string means "not given". That is how --away 0, which sets
    // options.away to 0, differs from no --away, which leaves it unset.
    std::string screen, seconds, limit, away, exportFile, importFile;
};

// The parser keeps references to o and v and writes through them during Parse, so both must
// outlive it. An option that is not given leaves its field as SimOptions set it.
void AddOptions(CLI::App& app, SimOptions& o, Values& v) {
    app.add_option("--save", o.savePath, "keep the saved values in FILE (default: in memory only)")
        ->type_name("FILE")
        ->check(cli::NonEmpty("a file name"));
    // Must be at least 1: GameOptionsOf divides by it to get the length of a frame.
    app.add_option("--fps", o.fps, "frames per simulated second (default 60)")
        ->type_name("N")
        ->check(cli::WholeNumber(1, 1000));
    // The range lets very long runs through; the frame count test in ParseSimOptions refuses those
    // that are too long for the chosen --fps.
    app.add_option("--seconds", v.seconds,
                   "run S simulated seconds before the script (without a script, at least one "
                   "frame: the one that starts the level)")
        ->type_name("S")
        ->check(cli::Number(0, std::numeric_limits<double>::max()));
    app.add_option("--assets", o.assetsDir,
                   "the assets folder (default: share/liftoff-isle/assets beside an installed "
                   "program, else the source tree's)")
        ->type_name("DIR")
        ->check(cli::ExistingFolder());
    app.add_option("--refdata", o.refdataDir, "the folder of the reference tables only")
        ->type_name("DIR")
        ->check(cli::ExistingFolder());
    app.add_option("--screen", v.screen, "screen size in pixels (default 1080x1920)")
        ->type_name("WxH")
        ->check(cli::Size(kMaxScreenSide));
    app.add_option("--seed", o.seed, "seed of the game's random numbers (default 1)")
        ->type_name("N")
        ->check(cli::Unsigned64());
    app.add_option("--script", o.scriptPath,
                   "run the commands in FILE, or from standard input with -")
        ->type_name("FILE")
        ->check(cli::NonEmpty("a file name, or - for standard input"));
    app.add_option("--log", o.logPath, "also append the log to FILE")
        ->type_name("FILE")
        ->check(cli::NonEmpty("a file name"));
    app.add_option("--audio-out", o.audioOut,
                   "render the game's sound (music and effects) into FILE, a WAV")
        ->type_name("FILE")
        ->check(cli::NonEmpty("a file name"));
    app.add_option("--ads", o.ads,
                   "adverts: auto (play to the end), none (never filled), manual (wait for the "
                   "script's ads finish or ads close); default auto")
        ->type_name("MODE")
        ->check(cli::OneOf({"auto", "none", "manual"}));
    app.add_flag("--autoplay", o.autoplay,
                 "play the game as a player would, to game over (see docs/sim.md)");
    app.add_flag("--restart", o.autoplayRestart,
                 "with --autoplay: restart at game over and play the next game");
    app.add_option("--report", o.autoplayReport,
                   "with --autoplay: write the balance table (Markdown) to FILE")
        ->type_name("FILE")
        ->check(cli::NonEmpty("a file name"));
    // With --limit 1 at 60 fps the autoplayer gets 60 frames, or 120 with --restart, whose limit
    // covers two games.
    app.add_option("--limit", v.limit,
                   "with --autoplay: give up a game after S game seconds (default 21600, 6 hours)")
        ->type_name("S")
        ->check(cli::Number(1, kMaxLimitSeconds));
    app.add_option(
           "--away", v.away,
           "the clock reads S seconds past the save's last played moment: the level's "
           "first frame, then the time away played (at most the settings' cap, in frames of "
           "1/fps), before --seconds and the script; below 0, a clock set back")
        ->type_name("S")
        ->check(cli::Number(-kMaxLimitSeconds, kMaxLimitSeconds));
    app.add_option("--export", v.exportFile, "copy the --save file to FILE (a new file) and exit")
        ->type_name("FILE")
        ->check(cli::NonEmpty("a file name"));
    app.add_option("--import", v.importFile,
                   "check FILE as a save; if it is one, keep the --save file aside as "
                   "SAVE.before-import-<time>, make FILE the save, and exit; if it is not, "
                   "change nothing and exit with status 2")
        ->type_name("FILE")
        ->check(cli::NonEmpty("a file name"));
}

}  // namespace

// Needs no options on its parser, since it only borrows the form of the error line and the exit
// status.
int FailSimOption(const std::string& message) {
    cli::Parser parser("liftoff-sim", "");
    return parser.Fail(message);
}

// Options are written in place while parsing, so after a returned status both options and action
// may be partly filled and are not to be used.
std::optional<int> ParseSimOptions(const std::vector<std::string>& args, SimOptions& options,
                                   SaveAction& action) {
    cli::Parser parser("liftoff-sim", kDescription);
    Values v;
    AddOptions(parser.app(), options, v);
    parser.app().footer(Footer());
    if (std::optional<int> stop = parser.Parse(args)) return stop;

    // The results of the conversions from here on are not looked at, because the same text has
    // passed its check from AddOptions.
    if (!v.screen.empty()) cli::ParseSize(v.screen, options.screenWidth, options.screenHeight);
    if (!v.seconds.empty()) {
        double seconds = 0;
        cli::ParseNumber(v.seconds, seconds);
        options.seconds = seconds;
    }
    if (!v.limit.empty()) cli::ParseNumber(v.limit, options.autoplayLimit);
    if (!v.away.empty()) {
        double away = 0;
        cli::ParseNumber(v.away, away);
        options.away = away;
    }
    // One SaveAction holds one kind and one file; without this test the import below would
    // silently replace the export.
    if (!v.exportFile.empty() && !v.importFile.empty())
        return parser.Fail("--export and --import are one at a time");
    if (!v.exportFile.empty()) action = {SaveAction::Kind::Export, v.exportFile};
    if (!v.importFile.empty()) action = {SaveAction::Kind::Import, v.importFile};

    if (action.kind != SaveAction::Kind::None && options.savePath.empty()) {
        return parser.Fail((action.kind == SaveAction::Kind::Export ? "--export" : "--import") +
                           std::string(" needs --save FILE: the save it acts on"));
    }
    // Frames are counted in 64 bits; a run beyond that would wrap and never advance.
    if (options.seconds && *options.seconds * options.fps >= 0x1p63) {
        // At 60 fps the bound of 2^63 frames is reached at about 1.54e17 seconds: --seconds 1e17
        // gives 6e18 frames and passes, 1e18 gives 6e19 and is refused. A product too large for a
        // double becomes infinity and is refused as well.
        return parser.Fail("--seconds " + v.seconds + ": more frames than the sim can count at " +
                           std::to_string(options.fps) + " fps");
    }
    // Tried before the game starts, because WriteReport opens the file only after the play has
    // ended, when a bad path would cost the whole run its table.
    if (!options.autoplayReport.empty()) {
        std::string reason;
        if (!cli::CanOpenForWriting(options.autoplayReport, reason))
            return parser.Fail("--report " + options.autoplayReport + ": " + reason);
    }
    // The default skips the ExistingFolder check, which runs only on a folder given with --assets.
    if (options.assetsDir.empty()) options.assetsDir = platform::DefaultAssetsDir();
    return std::nullopt;
}
