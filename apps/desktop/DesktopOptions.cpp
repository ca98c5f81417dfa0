#include "DesktopOptions.h"

#include <charconv>
#include <string_view>

#include "DebugWindows.h"
#include "platform/resources/AssetsLocation.h"

namespace {

bool ParseInt(std::string_view text, int& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

bool ParseSize(std::string_view text, int& w, int& h) {
    size_t x = text.find('x');
    return x != std::string_view::npos && ParseInt(text.substr(0, x), w) &&
           ParseInt(text.substr(x + 1), h) && w > 0 && h > 0 && w <= 16384 && h <= 16384;
}

}  // namespace

const char* DesktopUsage() {
    return "usage: liftoff [OPTIONS]\n"
           "  --save FILE          save file (default $XDG_DATA_HOME/liftoff-isle/save.db)\n"
           "  --log FILE           also write the log to FILE (default liftoff.log beside the "
           "save)\n"
           "  --assets DIR         assets folder (default: share/liftoff-isle/assets beside an\n"
           "                       installed liftoff, else the source tree's)\n"
           "  --size WxH           window size in screen points (default 540x960)\n"
           "  --screenshot FILE    render --frames frames at 1/60 s, save the last as PNG, exit\n"
           "  --frames N           frames to render before the screenshot (default 1)\n"
           "  --gl es|core         force a GL ES 3.0 or a GL 3.3 core context\n"
           "  --test-scene         add a small reference scene to check the renderer\n"
           "  --crew-scene         place workers in every pose, and the chest's counts, on the "
           "island\n"
           "  --overlay            show the F1 debug overlay from the start\n"
           "  --stats              log the frame times (p50, p90, p99), the first frame's time\n"
           "                       and the peak memory at exit\n"
           "  --ads local|none     adverts on this machine (default), or never any\n"
           "  --open-window NAME   open a window once the level has started, to look at it:\n"
           "                       craft, people, upgrade, get, sheep, ufo, gameover\n"
           "  --away-cap S         play at most S seconds of the time the game was closed\n"
           "                       (default 28800, 8 hours; 0 plays none)\n"
           "  --export FILE        copy the save to FILE (a new file) and exit\n"
           "  --import FILE        if FILE is a save, keep the current one aside as\n"
           "                       <save>.before-import-<time>, make FILE the save, and exit\n"
           "  --help, --version\n"
           "keys: F1 debug overlay, F12 screenshot to the current folder\n";
}

bool ParseDesktopOptions(int argc, char** argv, DesktopOptions& out, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        auto value = [&](std::string_view& v) {
            if (i + 1 >= argc) {
                error = std::string(arg) + " needs a value";
                return false;
            }
            v = argv[++i];
            return true;
        };
        std::string_view v;
        if (arg == "--help" || arg == "-h") {
            out.help = true;
        } else if (arg == "--version") {
            out.version = true;
        } else if (arg == "--test-scene") {
            out.testScene = true;
        } else if (arg == "--crew-scene") {
            out.crewScene = true;
        } else if (arg == "--overlay") {
            out.overlay = true;
        } else if (arg == "--stats") {
            out.stats = true;
        } else if (arg == "--save") {
            if (!value(v)) return false;
            out.savePath = v;
        } else if (arg == "--log") {
            if (!value(v)) return false;
            out.logPath = v;
        } else if (arg == "--assets") {
            if (!value(v)) return false;
            out.assetsDir = v;
        } else if (arg == "--export" || arg == "--import") {
            if (!value(v)) return false;
            if (!out.exportPath.empty() || !out.importPath.empty()) {
                error = "--export and --import are one at a time";
                return false;
            }
            if (v.empty()) {
                error = std::string(arg) + " wants a file name";
                return false;
            }
            (arg == "--export" ? out.exportPath : out.importPath) = v;
        } else if (arg == "--screenshot") {
            if (!value(v)) return false;
            out.screenshotPath = v;
        } else if (arg == "--frames") {
            if (!value(v)) return false;
            if (!ParseInt(v, out.frames) || out.frames < 1) {
                error = "--frames wants a whole number of at least 1, not " + std::string(v);
                return false;
            }
        } else if (arg == "--size") {
            if (!value(v)) return false;
            if (!ParseSize(v, out.width, out.height)) {
                error = "--size wants WIDTHxHEIGHT, e.g. 540x960, not " + std::string(v);
                return false;
            }
        } else if (arg == "--ads") {
            if (!value(v)) return false;
            if (v != "local" && v != "none") {
                error = "--ads wants local or none, not " + std::string(v);
                return false;
            }
            out.ads = v;
        } else if (arg == "--away-cap") {
            if (!value(v)) return false;
            double cap = -1;
            const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), cap);
            if (v.empty() || ec != std::errc() || end != v.data() + v.size() || !(cap >= 0) ||
                cap > 1e9) {
                error = "--away-cap wants a number of seconds, 0 or more, not " + std::string(v);
                return false;
            }
            out.awayCap = cap;
        } else if (arg == "--open-window") {
            if (!value(v)) return false;
            if (!IsDebugWindowName(v)) {
                error = "--open-window wants one of " + std::string(DebugWindowNames()) + ", not " +
                        std::string(v);
                return false;
            }
            out.openWindow = v;
        } else if (arg == "--gl") {
            if (!value(v)) return false;
            if (v == "es") {
                out.gl = DesktopOptions::Gl::Es;
            } else if (v == "core") {
                out.gl = DesktopOptions::Gl::Core;
            } else {
                error = "--gl wants es or core, not " + std::string(v);
                return false;
            }
        } else {
            error = "unknown argument " + std::string(arg);
            return false;
        }
    }
    if (out.assetsDir.empty()) out.assetsDir = platform::DefaultAssetsDir();
    return true;
}
