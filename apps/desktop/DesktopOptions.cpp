// SPDX-License-Identifier: MIT
#include "DesktopOptions.h"

#include <sstream>

#include "CommandLine.h"
#include "DebugWindows.h"
#include "platform/resources/AssetsLocation.h"

namespace {

// Turns the command line into a filled DesktopOptions or an exit status. ParseDesktopOptions has
// AddOptions bind most options straight to the caller's struct and four to a local Values, whose
// text is worked on only once parsing has succeeded. Checks on a single value are attached to its
// option, while rules that span two options or touch the disk run afterwards and report through
// the parser's Fail. The order matters: nothing may read Values or count an option before Parse
// has run.
constexpr int kMaxWindowSide = 16384;

const char* const kDescription = "Liftoff Isle: lead a stranded crew on a small alien island.";
const char* const kFooter =
    "Keys: F1 debug overlay, F11 or Alt+Enter fullscreen, F12 screenshot (to\n"
    "$XDG_PICTURES_DIR, else the state folder), Escape closes the window on top.";

// Splits the comma-separated names into the words --open-window accepts: "a, b,," gives "a" and
// "b". Only leading spaces are stripped, so a space before a comma would become part of the word.
std::vector<std::string> DebugWindowWords() {
    std::vector<std::string> words;
    std::istringstream names(DebugWindowNames());
    for (std::string w; std::getline(names, w, ',');) {
        // For a piece made only of spaces, find_first_not_of gives npos, so erase clears it and
        // the next line drops it.
        w.erase(0, w.find_first_not_of(' '));
        if (!w.empty()) words.push_back(w);
    }
    return words;
}

// Raw text of the options that need work after the parse; an empty string means the option was not
// given. The parser holds references to these fields, so the object must live until Parse returns.
struct Values {
    std::string size, gl, exportFile, importFile;
};

// Every option, its value's type and range, and its help, in the order --help lists them.
void AddOptions(CLI::App& app, DesktopOptions& o, Values& v) {
    // Options write into `o` by reference, so a field whose option is absent keeps the default set
    // in DesktopOptions.
    app.add_option("--save", o.savePath,
                   "the save file (default $XDG_DATA_HOME/liftoff-isle/save.db)")
        ->type_name("FILE")
        ->check(cli::NonEmpty("a file name"));
    app.add_option("--log", o.logPath,
                   "where the log is appended (default $XDG_STATE_HOME/liftoff-isle/liftoff.log; "
                   "also on stderr)")
        ->type_name("FILE")
        ->check(cli::NonEmpty("a file name"));
    app.add_option("--assets", o.assetsDir,
                   "the assets folder (default: share/liftoff-isle/assets beside an installed "
                   "liftoff, else the source tree's)")
        ->type_name("DIR")
        ->check(cli::NonEmpty("a folder"));
    app.add_option("--size", v.size,
                   "window size in screen points (default 540x960, or the size it had last)")
        ->type_name("WxH")
        ->check(cli::Size(kMaxWindowSide));
    app.add_flag("--fullscreen", o.fullscreen, "start in fullscreen (F11 or Alt+Enter toggles)");
    app.add_option("--screenshot", o.screenshotPath,
                   "render --frames frames at 1/60 s, save the last as PNG, exit")
        ->type_name("FILE")
        ->check(cli::NonEmpty("a file name"));
    app.add_option("--frames", o.frames, "frames to render before the screenshot (default 1)")
        ->type_name("N")
        ->check(cli::WholeNumber(1, 1000000));
    app.add_option("--gl", v.gl, "force a GL ES 3.0 or a GL 3.3 core context")
        ->type_name("es|core")
        ->check(cli::OneOf({"es", "core"}));
    app.add_flag("--test-scene", o.testScene, "add a small reference scene to check the renderer");
    app.add_flag("--crew-scene", o.crewScene,
                 "place workers in every pose, and the chest's counts, on the island");
    app.add_flag("--overlay", o.overlay, "show the F1 debug overlay from the start");
    app.add_flag("--stats", o.stats,
                 "log the frame times (p50, p90, p99), the first frame's time and the peak "
                 "memory at exit");
    app.add_option("--ads", o.ads,
                   "adverts on this machine (default), or never any; wins over the choice "
                   "saved in the settings")
        ->type_name("local|none")
        ->check(cli::OneOf({"local", "none"}));
    app.add_option("--audio", o.audio, "sound through the default device (default), or none")
        ->type_name("auto|none")
        ->check(cli::OneOf({"auto", "none"}));
    // The range starts at 0, so the default of -1 can't be typed and still means "not given",
    // while 0 is a real choice.
    app.add_option("--away-cap", o.awayCap,
                   "play at most S seconds of the time the game was closed (default: the "
                   "settings' cap, 8 hours unless chosen; given, the shorter; 0 plays none)")
        ->type_name("S")
        ->check(cli::Number(0, 1e9));
    // The help text and the check both come from DebugWindowNames, so a name added there is listed
    // and accepted without a change here.
    app.add_option("--open-window", o.openWindow,
                   std::string("open a window once the level has started, to look at it: ") +
                       DebugWindowNames())
        ->type_name("NAME")
        ->check(cli::OneOf(DebugWindowWords()));
    app.add_option("--export", v.exportFile, "copy the save to FILE (a new file) and exit")
        ->type_name("FILE")
        ->check(cli::NonEmpty("a file name"));
    app.add_option("--import", v.importFile,
                   "if FILE is a save, keep the current one aside as SAVE.before-import-<time>, "
                   "make FILE the save, and exit")
        ->type_name("FILE")
        ->check(cli::NonEmpty("a file name"));
}

}  // namespace

// Builds a parser just for its error form, so errors found outside ParseDesktopOptions read the
// same as its own.
int FailDesktopOption(const std::string& message) {
    return cli::Parser("liftoff", "").Fail(message);
}

// When a status is returned, `out` may be only partly filled: the default assets folder, for one,
// is set in the last step.
std::optional<int> ParseDesktopOptions(int argc, char** argv, DesktopOptions& out) {
    cli::Parser parser("liftoff", kDescription);
    Values v;
    AddOptions(parser.app(), out, v);
    parser.app().footer(kFooter);
    if (std::optional<int> stop = parser.Parse(argc, argv)) return stop;
    // The text alone can't tell: "local" is also the default, so a typed "--ads local" looks like
    // no option at all. Only the count separates them.
    out.adsGiven = parser.app().count("--ads") > 0;

    // The text has already passed cli::Size, so 800x600 sets width 800 and height 600. Without the
    // option, 540 by 960 stay and sizeGiven remains false.
    if (!v.size.empty()) {
        cli::ParseSize(v.size, out.width, out.height);
        out.sizeGiven = true;
    }
    // Without --gl neither line matches, and `gl` stays Any.
    if (v.gl == "es") out.gl = DesktopOptions::Gl::Es;
    if (v.gl == "core") out.gl = DesktopOptions::Gl::Core;
    if (!v.exportFile.empty() && !v.importFile.empty())
        return parser.Fail("--export and --import are one at a time");
    out.exportPath = v.exportFile;
    out.importPath = v.importFile;
    // Tries the log file now, so a bad path stops the program with a reason at the command line.
    // An empty path is left for the default and is not tried.
    if (!out.logPath.empty()) {
        std::string reason;
        if (!cli::CanOpenForWriting(out.logPath, reason))
            return parser.Fail("--log " + out.logPath + ": " + reason);
    }
    if (out.assetsDir.empty()) out.assetsDir = platform::DefaultAssetsDir();
    return std::nullopt;
}
