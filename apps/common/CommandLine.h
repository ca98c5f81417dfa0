// SPDX-License-Identifier: MIT
#pragma once
// The one way both programs read their command line: CLI11 with GNU conventions
// (--name=value and --name value, -h listed), the same validators and the same messages. A
// bad command line is one line on standard error, a hint to --help, and exit status 2.
#include <CLI/CLI.hpp>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace cli {

constexpr int kUsageError = 2;

// A parser for `program` with -h/--help and --version[=long] already in place. `footer`
// follows the options in the help (the sim lists its script commands there).
class Parser {
  public:
    Parser(std::string program, std::string description);

    CLI::App& app() { return app_; }
    const std::string& program() const { return program_; }

    // Reads argv. Answers the exit status when the program should stop at once: 0 after the
    // help or the version was printed, kUsageError after an error line.
    std::optional<int> Parse(int argc, const char* const* argv);
    std::optional<int> Parse(const std::vector<std::string>& args);  // without the program name

    // The message of a failed option, as every other failure is printed. Returns kUsageError.
    int Fail(const std::string& message) const;

    std::string Help() const { return app_.help(); }

  private:
    std::optional<int> Finish(const CLI::ParseError& error);

    std::string program_;
    CLI::App app_;
    std::string version_;  // "" (short) or "long" once --version was given
};

// Validators: each says what the value must be, e.g. "expected a whole number from 1 to 1000".
CLI::Validator WholeNumber(int64_t min, int64_t max);
CLI::Validator Unsigned64();
CLI::Validator Number(double min, double max);  // finite, read the same in every locale
CLI::Validator Size(int maxSide);               // WIDTHxHEIGHT, each side from 1 to maxSide
CLI::Validator OneOf(std::vector<std::string> words);
CLI::Validator NonEmpty(const char* what);  // e.g. "a file name"
CLI::Validator ExistingFolder();

bool ParseWhole(const std::string& text, int64_t& out);
bool ParseNumber(const std::string& text, double& out);
bool ParseSize(const std::string& text, int& width, int& height);

// False, with the reason, when `path` cannot be opened for writing (a missing folder, no
// permission). A device that takes no bytes (/dev/full) is found only by the write itself.
bool CanOpenForWriting(const std::string& path, std::string& reason);

// "liftoff 0.1.0" and the licence line; the long form adds the libraries and their licences.
std::string VersionText(const std::string& program, bool longForm);

}  // namespace cli
