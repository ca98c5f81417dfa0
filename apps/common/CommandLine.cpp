// SPDX-License-Identifier: MIT
#include "CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "LiftoffNotice.h"
#include "platform/core/FloatChars.h"

namespace cli {
namespace {

// Puts a shared set of command-line rules on top of CLI11: help, version, validators and error
// wording. Parser::Parse hands the arguments to CLI11 and answers with an exit status when the
// program should stop, or with no value when it should go on. A parse error passes through Finish,
// which prints the help or sends the text from Message to Fail. The validators check one value
// each and mostly lean on ParseWhole, ParseNumber and ParseSize, which want the whole text to be
// used up. A program adds its own options through app() before it calls Parse.
const char* SkipPlus(const std::string& text) {
    return text.size() > 1 && text[0] == '+' ? text.data() + 1 : text.data();
}

// "%.15g" drops trailing zeros, so a bound of 0.5 reads "0.5" where std::to_string would give
// "0.500000". The longest result, about 22 characters, fits the buffer.
std::string Shown(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.15g", v);
    return text;
}

// CLI11 says "The following arguments were not expected: x"; ours name the argument as the
// rest of the messages do.
std::string Message(const CLI::ParseError& error) {
    // rfind(prefix, 0) == 0 is a starts-with test. With the prefix cut off, "--foo" becomes
    // "unknown option --foo" and "x" becomes "unexpected argument x"; when several are left over,
    // the first one listed decides the wording.
    if (dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr) {
        std::string what = error.what();
        const std::string prefix = "The following argument was not expected: ";
        const std::string prefixes = "The following arguments were not expected: ";
        if (what.rfind(prefix, 0) == 0) what = what.substr(prefix.size());
        if (what.rfind(prefixes, 0) == 0) what = what.substr(prefixes.size());
        return (what.rfind("-", 0) == 0 ? "unknown option " : "unexpected argument ") + what;
    }
    // "--fps: 1 required N missing" says the same, less plainly.
    const std::string what = error.what();
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr &&
        what.find(" required ") != std::string::npos &&
        what.find(" missing") != std::string::npos) {
        const size_t colon = what.find(':');
        // 10 is the length of " required ". In "--fps: 1 required N missing" the name ends at the
        // colon and the type lies between the two words, which gives "--fps needs a value: N".
        const size_t type = what.find(" required ") + 10;
        return what.substr(0, colon) +
               " needs a value: " + what.substr(type, what.rfind(" missing") - type);
    }
    return what;
}

// CLI11 prints a description on one line however long; ours wrap beside the option names.
constexpr size_t kNameColumn = 26;
// 79 - 26 leaves 53 columns for a description. The constructor gives the formatter the same
// kNameColumn, so the two stay in step.
constexpr size_t kHelpWidth = 79 - kNameColumn;

// Fills each line greedily, counting bytes. Line breaks in the text count as white space, so
// wrapping a wrapped text changes nothing.
std::string Wrap(const std::string& text) {
    std::string out, line;
    std::istringstream words(text);
    for (std::string word; words >> word;) {
        // The 1 is the joining space: after 50 characters a word of 2 still fits (53) and a word
        // of 3 starts a new line. The empty-line test keeps an overlong word from leaving a blank
        // line before it; such a word stays whole.
        if (!line.empty() && line.size() + 1 + word.size() > kHelpWidth) {
            out += line + "\n";
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    return out + line;
}

}  // namespace

// program_ is declared before app_ and so is already set when app_ is built from it. The option
// defaults reach only options added after them, which leaves --version as it is set up here.
Parser::Parser(std::string program, std::string description)
    : program_(std::move(program)), app_(std::move(description), program_) {
    app_.set_help_flag("-h,--help", "show this help and exit");
    app_.add_option("--version", version_,
                    "show the version and exit; --version=long adds the libraries and their "
                    "licences")
        ->expected(0, 1)
        ->type_name("[long]")
        ->check(OneOf({"long"}));
    // Options may come in any order and at most once each; a value may start with '-' only
    // when given as --name=-value.
    app_.option_defaults()->take_last();
    app_.get_formatter()->column_width(kNameColumn);
    app_.get_formatter()->label("REQUIRED", "");
}

std::optional<int> Parser::Finish(const CLI::ParseError& error) {
    // CLI11 throws for --help as well, with the exit code of success; that code is what tells a
    // request for help from a mistake.
    if (error.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) {
        std::cout << app_.help();
        return 0;
    }
    return Fail(Message(error));
}

std::optional<int> Parser::Parse(int argc, const char* const* argv) {
    // Skips the program name. With argc 0 both ends of the range are argv and the list is empty.
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    return Parse(args);
}

std::optional<int> Parser::Parse(const std::vector<std::string>& args) {
    // This has to come before parsing, because --help is answered from inside it and prints the
    // descriptions as they stand then.
    for (CLI::Option* option : app_.get_options())
        option->description(Wrap(option->get_description()));
    try {
        // CLI11 takes its arguments last first.
        std::vector<std::string> reversed(args.rbegin(), args.rend());
        app_.parse(reversed);
    } catch (const CLI::ParseError& error) {
        return Finish(error);
    }
    // The count is asked because version_ is empty both without the option and after a bare
    // --version.
    if (app_.count("--version") > 0) {
        std::cout << VersionText(program_, version_ == "long");
        return 0;
    }
    return std::nullopt;
}

// Prints and returns but does not exit; the caller has to pass the status on.
int Parser::Fail(const std::string& message) const {
    std::cerr << program_ << ": " << message << "\nTry '" << program_
              << " --help' for more information.\n";
    return kUsageError;
}

// One leading plus is skipped, since from_chars takes none. "12x" fails because reading stops
// before the end, and a number beyond 64 bits fails through ec. `out` may have been written even
// when the answer is false, so test the answer first.
bool ParseWhole(const std::string& text, int64_t& out) {
    const char* begin = SkipPlus(text);
    auto [end, ec] = std::from_chars(begin, text.data() + text.size(), out, 10);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

// Works as ParseWhole does, and also refuses infinities and NaN, so a range check on the result is
// meaningful.
bool ParseNumber(const std::string& text, double& out) {
    const char* begin = SkipPlus(text);
    auto [end, ec] = platform::FloatFromChars(begin, text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size() &&
           std::isfinite(out);
}

bool ParseSize(const std::string& text, int& width, int& height) {
    // Splits at the first x: "540x960" gives 540 and 960, while "540x960x2" fails because "960x2"
    // is no whole number. The sides are checked against INT32_MAX before they are narrowed, and
    // width and height are written only on success.
    const size_t x = text.find('x');
    int64_t w = 0, h = 0;
    if (x == std::string::npos || !ParseWhole(text.substr(0, x), w) ||
        !ParseWhole(text.substr(x + 1), h) || w < 1 || h < 1 || w > INT32_MAX || h > INT32_MAX)
        return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

CLI::Validator WholeNumber(int64_t min, int64_t max) {
    const std::string expected =
        "expected a whole number from " + std::to_string(min) + " to " + std::to_string(max);
    // Captured by value, because the validator is used after this function and its locals are
    // gone. A returned text refuses the value; both bounds are allowed.
    return CLI::Validator(
        [=](std::string& value) -> std::string {
            int64_t v = 0;
            if (ParseWhole(value, v) && v >= min && v <= max) return "";
            return expected + ", not " + value;
        },
        "");
}

CLI::Validator Unsigned64() {
    const std::string expected = "expected a whole number from 0 to " + std::to_string(UINT64_MAX);
    return CLI::Validator(
        [=](std::string& value) -> std::string {
            uint64_t v = 0;
            // Read here and not through ParseWhole, whose signed result ends at half this range.
            // No sign is accepted, neither plus nor minus.
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), v, 10);
            if (!value.empty() && ec == std::errc() && end == value.data() + value.size())
                return "";
            return expected + ", not " + value;
        },
        "");
}

CLI::Validator Number(double min, double max) {
    const std::string expected = "expected a number from " + Shown(min) + " to " + Shown(max);
    return CLI::Validator(
        [=](std::string& value) -> std::string {
            double v = 0;
            if (ParseNumber(value, v) && v >= min && v <= max) return "";
            return expected + ", not " + value;
        },
        "");
}

CLI::Validator Size(int maxSide) {
    const std::string expected =
        "expected WIDTHxHEIGHT, each from 1 to " + std::to_string(maxSide) + " (e.g. 540x960)";
    return CLI::Validator(
        [=](std::string& value) -> std::string {
            int w = 0, h = 0;
            if (ParseSize(value, w, h) && w <= maxSide && h <= maxSide) return "";
            return expected + ", not " + value;
        },
        "");
}

CLI::Validator OneOf(std::vector<std::string> words) {
    std::string expected = "expected ";
    // Three words read "a, b or c", two read "a or b", and one stands alone.
    for (size_t i = 0; i < words.size(); ++i)
        expected += (i == 0 ? "" : i + 1 == words.size() ? " or " : ", ") + words[i];
    return CLI::Validator(
        [=](std::string& value) -> std::string {
            for (const std::string& w : words)
                if (value == w) return "";
            return expected + ", not " + (value.empty() ? "\"\"" : value);
        },
        "");
}

CLI::Validator NonEmpty(const char* what) {
    const std::string expected = std::string("expected ") + what + ", not \"\"";
    return CLI::Validator(
        [=](std::string& value) -> std::string { return value.empty() ? expected : ""; }, "");
}

CLI::Validator ExistingFolder() {
    return CLI::Validator(
        [](std::string& value) -> std::string {
            std::error_code ec;
            // With an error code given, a path that cannot be examined counts as no folder and
            // throws nothing.
            if (!value.empty() && std::filesystem::is_directory(value, ec)) return "";
            return "expected an existing folder, not " + (value.empty() ? "\"\"" : value);
        },
        "");
}

bool CanOpenForWriting(const std::string& path, std::string& reason) {
    std::error_code ec;
    // Must be asked before the probe below, which creates a missing file; afterwards there would
    // be no telling whether to remove it.
    const bool existed = std::filesystem::exists(path, ec);
    if (std::filesystem::is_directory(path, ec)) {
        reason = "is a folder";
        return false;
    }
    // Append: an existing file keeps its bytes; a new one is removed again.
    std::ofstream probe(path, std::ios::app | std::ios::binary);
    if (!probe) {
        reason = "cannot be written";
        return false;
    }
    probe.close();
    if (!existed) std::filesystem::remove(path, ec);
    return true;
}

std::string VersionText(const std::string& program, bool longForm) {
    std::string text = program + " " + LIFTOFF_VERSION +
                       "\nCopyright the Liftoff Isle authors. MIT licence: see LICENSE.\n";
    if (longForm) text += std::string("\n") + kLiftoffNotice;
    return text;
}

}  // namespace cli
