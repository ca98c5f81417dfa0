#include "SimOptions.h"

#include <charconv>
#include <filesystem>
#include <functional>
#include <map>

#include "platform/resources/AssetsLocation.h"

namespace {

using Setter = std::function<bool(const std::string& value, SimOptions& options)>;

bool PositiveInt(const std::string& text, int max, int& out) {
    int64_t v = 0;
    if (!ParseIntArg(text, v) || v < 1 || v > max) return false;
    out = static_cast<int>(v);
    return true;
}

bool Directory(const std::string& text, std::string& out) {
    std::error_code ec;
    if (text.empty() || !std::filesystem::is_directory(text, ec)) return false;
    out = text;
    return true;
}

bool ScreenSize(const std::string& text, SimOptions& o) {
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    return PositiveInt(text.substr(0, x), 16384, o.screenWidth) &&
           PositiveInt(text.substr(x + 1), 16384, o.screenHeight);
}

bool Seed(const std::string& text, SimOptions& o) {
    if (text.empty() || text.front() == '-' || text.front() == '+') return false;
    uint64_t v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v, 10);
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    o.seed = v;
    return true;
}

bool Seconds(const std::string& text, SimOptions& o) {
    double v = 0;
    if (!ParseNumberArg(text, v) || v < 0) return false;
    o.seconds = v;
    return true;
}

struct ValueOption {
    const char* name;
    const char* expected;  // what the value must be, for the error message
    Setter set;
};

const std::vector<ValueOption>& ValueOptions() {
    static const std::vector<ValueOption> options = {
        {"--save", "a file name",
         [](const std::string& v, SimOptions& o) { return !(o.savePath = v).empty(); }},
        {"--fps", "a whole number from 1 to 1000",
         [](const std::string& v, SimOptions& o) { return PositiveInt(v, 1000, o.fps); }},
        {"--seconds", "a number of seconds, 0 or more", Seconds},
        {"--assets", "an existing folder",
         [](const std::string& v, SimOptions& o) { return Directory(v, o.assetsDir); }},
        {"--refdata", "an existing folder",
         [](const std::string& v, SimOptions& o) { return Directory(v, o.refdataDir); }},
        {"--screen", "WIDTHxHEIGHT in pixels, e.g. 1080x1920", ScreenSize},
        {"--seed", "a whole number, 0 or more", Seed},
        {"--script", "a file name, or - for standard input",
         [](const std::string& v, SimOptions& o) { return !(o.scriptPath = v).empty(); }},
        {"--log", "a file name",
         [](const std::string& v, SimOptions& o) { return !(o.logPath = v).empty(); }},
        {"--ads", "auto, none or manual",
         [](const std::string& v, SimOptions& o) {
             o.ads = v;
             return v == "auto" || v == "none" || v == "manual";
         }},
        {"--limit", "a number of game seconds, more than 0",
         [](const std::string& v, SimOptions& o) {
             return ParseNumberArg(v, o.autoplayLimit) && o.autoplayLimit > 0;
         }},
        {"--away", "a number of seconds (below 0: a clock set back)",
         [](const std::string& v, SimOptions& o) {
             double s = 0;
             if (!ParseNumberArg(v, s)) return false;
             o.away = s;
             return true;
         }},
        {"--report", "a file name",
         [](const std::string& v, SimOptions& o) { return !(o.autoplayReport = v).empty(); }},
    };
    return options;
}

const ValueOption* FindValueOption(const std::string& name) {
    for (const ValueOption& o : ValueOptions())
        if (name == o.name) return &o;
    return nullptr;
}

}  // namespace

namespace {
// The one way an --export or --import line can be wrong, besides a missing value.
bool SetAction(const std::string& name, const std::string& value, SaveAction& action,
               std::string& error) {
    if (action.kind != SaveAction::Kind::None) {
        error = "--export and --import are one at a time";
        return false;
    }
    if (value.empty()) {
        error = name + " \"\": expected a file name";
        return false;
    }
    action.kind = name == "--export" ? SaveAction::Kind::Export : SaveAction::Kind::Import;
    action.file = value;
    return true;
}
}  // namespace

OptionsOutcome ParseSimOptions(const std::vector<std::string>& args, SimOptions& options,
                               SaveAction& action, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") return OptionsOutcome::Help;
        if (arg == "--version") return OptionsOutcome::Version;
        if (arg == "--autoplay" || arg == "--restart") {
            (arg == "--autoplay" ? options.autoplay : options.autoplayRestart) = true;
            continue;
        }
        // "--fps=30" and "--fps 30" alike.
        const size_t eq = arg.find('=');
        const std::string name = arg.substr(0, eq);
        if (name == "--export" || name == "--import") {
            std::string value;
            if (eq != std::string::npos) {
                value = arg.substr(eq + 1);
            } else if (i + 1 < args.size()) {
                value = args[++i];
            } else {
                error = name + " needs a value: a file name";
                return OptionsOutcome::Error;
            }
            if (!SetAction(name, value, action, error)) return OptionsOutcome::Error;
            continue;
        }
        const ValueOption* option = FindValueOption(name);
        if (option == nullptr) {
            error = arg.rfind("-", 0) == 0 ? "unknown option " + name
                                           : "unexpected argument \"" + arg + "\"";
            return OptionsOutcome::Error;
        }
        std::string value;
        if (eq != std::string::npos) {
            value = arg.substr(eq + 1);
        } else if (i + 1 < args.size()) {
            value = args[++i];
        } else {
            error = name + " needs a value: " + option->expected;
            return OptionsOutcome::Error;
        }
        if (!option->set(value, options)) {
            error = name + " \"" + value + "\": expected " + option->expected;
            return OptionsOutcome::Error;
        }
    }
    if (action.kind != SaveAction::Kind::None && options.savePath.empty()) {
        error = (action.kind == SaveAction::Kind::Export ? "--export" : "--import") +
                std::string(" needs --save FILE: the save it acts on");
        return OptionsOutcome::Error;
    }
    // Frames are counted in 64 bits; a run beyond that would wrap and never advance.
    if (options.seconds && *options.seconds * options.fps >= 0x1p63) {
        error = "--seconds " + std::to_string(*options.seconds) +
                ": more frames than the sim can count at " + std::to_string(options.fps) + " fps";
        return OptionsOutcome::Error;
    }
    if (options.assetsDir.empty()) options.assetsDir = platform::DefaultAssetsDir();
    return OptionsOutcome::Run;
}

std::string SimHelpText() {
    std::string text =
        "Usage: liftoff-sim [OPTIONS]\n"
        "Runs the game without a window: boots it as the desktop does, then runs --seconds\n"
        "and the --script, and ends in order. Log lines go to standard error; standard\n"
        "output carries only JSON lines: those of the script's commands, or, after a run\n"
        "without a script, one summary {\"summary\":{\"frames\":N,\"seconds\":S,\"errors\":E}}.\n"
        "\n"
        "Options:\n"
        "  --save FILE      keep the saved values in FILE (default: in memory only)\n"
        "  --fps N          frames per simulated second (default 60)\n"
        "  --seconds S      run S simulated seconds before the script (without a script,\n"
        "                   at least one frame: the one that starts the level)\n"
        "  --assets DIR     the assets folder (default: share/liftoff-isle/assets beside an\n"
        "                   installed program, else the source tree's)\n"
        "  --refdata DIR    the folder of the reference tables only\n"
        "  --screen WxH     screen size in pixels (default 1080x1920)\n"
        "  --seed N         seed of the game's random numbers (default 1)\n"
        "  --script FILE    run the commands in FILE, or from standard input with -\n"
        "  --log FILE       also append the log to FILE\n"
        "  --ads MODE       adverts: auto (play to the end), none (never filled), manual\n"
        "                   (wait for the script's ads finish or ads close); default auto\n"
"  --autoplay       play the game as a player would, to game over (see docs/sim.md)\n"
        "  --restart        with --autoplay: restart at game over and play the next game\n"
        "  --report FILE    with --autoplay: write the balance table (Markdown) to FILE\n"
        "  --limit S        with --autoplay: give up a game after S game seconds (6 hours)\n"
        "  --away S         the clock reads S seconds past the save's last played moment:\n"
        "                   the level's first frame, then the time away played (at most\n"
        "                   8 hours, in frames of 1/fps), before --seconds and the script\n"
        "  --export FILE    copy the --save file to FILE (a new file) and exit\n"
        "  --import FILE    check FILE as a save; if it is one, keep the --save file aside\n"
        "                   as FILE.before-import-<time>, make FILE the save, and exit;\n"
        "                   if it is not, change nothing and exit with status 2\n"
        "  --help           show this text\n"
        "  --version        show the version\n"
        "Without --seconds and --script (or with --seconds 0) the sim runs one frame, which\n"
        "starts the level.\n"
        "\n"
        "Script commands, one per line (# starts a comment, \"...\" quotes a word):\n";
    for (const SimCommand& c : SimCommandList()) text += "  " + c.usage + "\n";
    text += "Dumps:\n";
    for (const std::string& usage : SimDumpUsages()) text += "  " + usage + "\n";
    text += "A script that ends without quit quits. A bad option or script line: exit status 2.\n";
    return text;
}
