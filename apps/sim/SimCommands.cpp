// SPDX-License-Identifier: MIT
#include "SimCommands.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <system_error>

#include "game/GameApp.h"
#include "platform/core/FloatChars.h"

namespace {

// Holds the table of script commands, steps the game, prints JSON and parses arguments.
// Registering appends an entry or replaces the one with the same name. FindSimCommand returns a
// pointer into the table, and an append may move the entries, so registration has to be finished
// before the script runs. All stepping goes through SimContext::Frames, with Seconds converting to
// frames first.
std::vector<SimCommand>& Commands() {
    static std::vector<SimCommand> commands;
    return commands;
}

}  // namespace

void SimContext::Frames(int64_t count) {
    const float dt = FrameSeconds();
    for (int64_t i = 0; i < count; ++i) {
        GameApp::Frame(dt);
        BetweenSteps();
    }
    // Added once after the loop, so framesRun() called from the between-steps hook still gives the
    // total from before this call. A negative count runs nothing and adds nothing.
    framesRun_ += count > 0 ? count : 0;
}

void SimContext::Seconds(double seconds) {
    // Rounds to the nearest frame: at 60 fps 0.01 s is 0.6 frames and runs one, while 0.005 s is
    // 0.3 and runs none.
    Frames(std::llround(seconds * options_.fps));
}

void SimContext::EmitJson(const nlohmann::json& document) const {
    // Texts from data may hold broken UTF-8; they are shown with replacement characters.
    const std::string line =
        document.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void RegisterSimCommand(std::string name, std::string usage, CommandFn fn) {
    for (SimCommand& c : Commands())
        if (c.name == name) {
            // Overwriting in place keeps the command's position in SimCommandList.
            c = SimCommand{std::move(name), std::move(usage), std::move(fn)};
            return;
        }
    Commands().push_back(SimCommand{std::move(name), std::move(usage), std::move(fn)});
}

const SimCommand* FindSimCommand(const std::string& name) {
    for (const SimCommand& c : Commands())
        if (c.name == name) return &c;
    return nullptr;
}

const std::vector<SimCommand>& SimCommandList() {
    return Commands();
}

// from_chars takes no leading plus; "+3" still means 3, "+-3" means nothing.
static const char* SkipPlus(const std::string& text) {
    // A lone "+" and "+-3" keep their plus, which from_chars then refuses. The pointer returned
    // points into `text`, so the end computed from the same string still fits it.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-') return text.data() + 1;
    return text.data();
}

bool ParseIntArg(const std::string& text, int64_t& value) {
    const char* begin = SkipPlus(text);
    auto [end, ec] = std::from_chars(begin, text.data() + text.size(), value, 10);
    // The end must be the string's end, so "12x" is refused although `value` has by then been set
    // to 12. The ranged helpers read into a local for this reason and touch the caller's value
    // only on success.
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

bool ParseIntArgIn(const std::string& text, int64_t min, int64_t max, int64_t& value) {
    int64_t read = 0;
    if (!ParseIntArg(text, read) || read < min || read > max) return false;
    value = read;
    return true;
}

bool ParseNumberArgIn(const std::string& text, double min, double max, double& value) {
    double read = 0;
    // NaN would pass both comparisons, but ParseNumberArg has already refused it.
    if (!ParseNumberArg(text, read) || read < min || read > max) return false;
    value = read;
    return true;
}

bool ParseNumberArg(const std::string& text, double& value) {
    const char* begin = SkipPlus(text);
    auto [end, ec] = platform::FloatFromChars(begin, text.data() + text.size(), value);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size() &&
           std::isfinite(value);
}
