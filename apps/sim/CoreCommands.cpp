// SPDX-License-Identifier: MIT
// The commands every run has: advancing time, dumping the store and the log, ending the run.
#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "SimCommands.h"
#include "platform/Engine.h"
#include "platform/core/FloatChars.h"
#include "platform/core/Log.h"

namespace {

// Keeps the table of things that can be dumped, and the commands that advance time or end the run.
// Dump looks up its first word in that table and passes the remaining words to the entry's
// handler, which prints through SimContext. Run and Frames check their argument and then leave the
// stepping to SimContext. Quit sets a flag that the script loop reads, while Kill leaves the
// process on the spot. Other subsystems add entries to the same table through RegisterSimDump.
struct SimDump {
    std::string what;
    std::string usage;
    CommandFn run;
};

// A static inside the function is built on first use, so a registration finds the table ready
// however early it comes.
std::vector<SimDump>& Dumps() {
    static std::vector<SimDump> dumps;
    return dumps;
}

// A float shown with the fewest digits that read back as the same float: 1.1, not
// 1.100000023841858.
nlohmann::json FloatJson(float value) {
    char buf[64];
    auto [end, ec] = platform::FloatToChars(buf, buf + sizeof buf, value);
    // The widened value is the fallback if formatting fails. Otherwise the short text is read back
    // as a double: 1.1f is written as "1.1" and returned as the double nearest 1.1, which JSON
    // then prints as 1.1.
    double shortest = value;
    if (ec == std::errc()) platform::FloatFromChars(buf, end, shortest);
    return shortest;
}

nlohmann::json ValueJson(const platform::StoredValue& value) {
    nlohmann::json entry;
    entry["type"] = platform::ValueTypeName(platform::TypeOf(value));
    // get_if gives null unless the value holds that type, so at most one of these three lines
    // writes "value".
    if (const auto* i = std::get_if<int32_t>(&value)) entry["value"] = *i;
    if (const auto* f = std::get_if<float>(&value)) entry["value"] = FloatJson(*f);
    if (const auto* s = std::get_if<std::string>(&value)) entry["value"] = *s;
    return entry;
}

bool DumpStore(SimContext& ctx, const std::vector<std::string>& args, std::string& error) {
    if (!NoArgs(args, error)) return false;
    // Starting from object() makes an empty store print as {}; a default-built json would print as
    // null.
    nlohmann::json store = nlohmann::json::object();
    for (const auto& e : platform::Engine::Get().store().All()) store[e.key] = ValueJson(e.value);
    ctx.EmitJson({{"store", store}});
    return true;
}

bool DumpLog(SimContext& ctx, const std::vector<std::string>& args, std::string& error) {
    if (!NoArgs(args, error)) return false;
    // As with the store, an explicit array makes an empty log print as [] and not as null.
    nlohmann::json lines = nlohmann::json::array();
    for (const auto& l : platform::Log::History())
        lines.push_back({{"level", platform::LogLevelName(l.level)}, {"text", l.text}});
    ctx.EmitJson({{"log", lines}});
    return true;
}

bool Dump(SimContext& ctx, const std::vector<std::string>& args, std::string& error) {
    std::string known;
    // One pass both searches and collects the names for the error text. With only store and log
    // registered, a miss lists them as "store|log"; on a match the collected text is dropped.
    for (const SimDump& d : Dumps()) {
        if (!args.empty() && d.what == args.front())
            return d.run(ctx, std::vector<std::string>(args.begin() + 1, args.end()), error);
        known += (known.empty() ? "" : "|") + d.what;
    }
    error = args.empty() ? "dump - needs what to dump (" + known + ")"
                         : "nothing - to dump called \"" + args.front() + "\" (" + known + ")";
    return false;
}

bool Run(SimContext& ctx, const std::vector<std::string>& args, std::string& error) {
    double seconds = 0;
    // ParseNumberArg already refuses infinities and NaN, so the sign is the only range check
    // needed here.
    if (args.size() != 1 || !ParseNumberArg(args[0], seconds) || seconds < 0) {
        error = "run - needs one number of seconds, 0 or more";
        return false;
    }
    // Frames are counted in 64 bits; beyond that the count would wrap and nothing would run.
    const double fps = ctx.options().fps;
    // The largest int64_t is 2^63 - 1, which a double cannot hold exactly, so the test is against
    // 2^63 itself with >=. At 60 fps the limit is shown as 1.54e+17 seconds.
    if (seconds * fps >= 0x1p63) {
        char most[32];
        std::snprintf(most, sizeof most, "%.3g", 0x1p63 / fps);
        error = "run - " + args[0] + " seconds is more frames than the sim can count (less than " +
                most + " seconds at " + std::to_string(ctx.options().fps) + " fps)";
        return false;
    }
    ctx.Seconds(seconds);
    return true;
}

bool Frames(SimContext& ctx, const std::vector<std::string>& args, std::string& error) {
    int64_t count = 0;
    if (args.size() != 1 || !ParseIntArg(args[0], count) || count < 0) {
        error = "frames - needs one whole number of frames, 0 or more";
        return false;
    }
    ctx.Frames(count);
    return true;
}

bool Quit(SimContext& ctx, const std::vector<std::string>& args, std::string& error) {
    if (!NoArgs(args, error)) return false;
    // This only sets the flag. RunScript tests it before reading the next line, so the current
    // command still completes normally.
    ctx.RequestQuit();
    return true;
}

// As if the operating system ended the process: no teardown, no destructors, the store is
// left as the last write left it.
bool Kill(SimContext&, const std::vector<std::string>& args, std::string& error) {
    if (!NoArgs(args, error)) return false;
    // _Exit need not flush the C streams, so buffered output could be lost without these two
    // calls.
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(0);
}

}  // namespace

// Only the first extra word is named in the error; `error` is left alone when there are no
// arguments.
bool NoArgs(const std::vector<std::string>& args, std::string& error) {
    if (args.empty()) return true;
    error = "unexpected - argument \"" + args.front() + "\"";
    return false;
}

std::vector<std::string> SimDumpUsages() {
    std::vector<std::string> usages;
    for (const SimDump& d : Dumps()) usages.push_back(d.usage);
    return usages;
}

void RegisterSimDump(std::string what, std::string usage, CommandFn fn) {
    // Replacing in place keeps the entry's position, and with it the order of the usages and of
    // the names listed by Dump.
    for (SimDump& d : Dumps())
        if (d.what == what) {
            d = SimDump{std::move(what), std::move(usage), std::move(fn)};
            return;
        }
    Dumps().push_back(SimDump{std::move(what), std::move(usage), std::move(fn)});
}

void RegisterCoreCommands() {
    RegisterSimCommand("run", "run SECONDS - advance the game, in frames of 1/fps", Run);
    RegisterSimCommand("frames", "frames N - advance the game by N frames", Frames);
    RegisterSimCommand("dump", "dump WHAT - print one JSON line (see below)", Dump);
    RegisterSimCommand("quit", "quit - orderly end: teardown, then exit 0", Quit);
    RegisterSimCommand("kill", "kill - end at once, without any teardown", Kill);
    RegisterSimDump("store", "dump store - every saved key with its type and value", DumpStore);
    RegisterSimDump(
        "log", "dump log - the log lines since start (up to the newest 10000), with their level",
        DumpLog);
}
