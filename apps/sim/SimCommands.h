// SPDX-License-Identifier: MIT
#pragma once
// The headless front end's script commands. Each subsystem adds its own from its own file
// (RegisterUiCommands, RegisterStateCommands, ...); main registers them all before the script
// runs, so nothing here has to know them.
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

struct SimOptions {
    std::string savePath;  // empty: the store lives in memory only
    int fps = 60;
    std::optional<double> seconds;  // run this long before the script
    std::string assetsDir;
    std::string refdataDir;
    int screenWidth = 1080;
    int screenHeight = 1920;
    uint64_t seed = 1;
    std::string scriptPath;  // "-" reads standard input
    std::string logPath;
    std::string ads = "auto";         // auto | none | manual: how adverts end (AdsCommands.cpp)
    bool autoplay = false;            // --autoplay: the autoplayer plays after the script
    bool autoplayRestart = false;     // --restart: on into a new game after the game over
    std::string autoplayReport;       // --report FILE: the autoplayer's Markdown table
    double autoplayLimit = 6 * 3600;  // --limit S: game seconds a game may take before it gives up
    std::string audioOut;             // --audio-out FILE: the game's sound rendered into a WAV file
    // --away S: the clock reads S seconds past the save's last played moment
    std::optional<double> away;
};

// What a command may do to the running game.
class SimContext {
  public:
    explicit SimContext(const SimOptions& options) : options_(options) {}

    const SimOptions& options() const { return options_; }
    float FrameSeconds() const { return 1.0f / static_cast<float>(options_.fps); }
    // Advances the game by whole frames of 1/fps seconds.
    void Frames(int64_t count);
    // Advances the game by `seconds` of game time, rounded to whole frames.
    void Seconds(double seconds);
    int64_t framesRun() const { return framesRun_; }

    // One JSON document on one line of standard output, flushed at once so that a driver
    // reading the other end of a pipe sees it before it sends the next command.
    void EmitJson(const nlohmann::json& document) const;

    // Runs after every frame and every script command: where a restart's new boot happens.
    void SetBetweenSteps(std::function<void()> fn) { betweenSteps_ = std::move(fn); }
    void BetweenSteps() {
        if (betweenSteps_) betweenSteps_();
    }

    // Ends the script after the current command; the game is then torn down in order.
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

  private:
    const SimOptions& options_;
    int64_t framesRun_ = 0;
    bool quitRequested_ = false;
    std::function<void()> betweenSteps_;
};

// `args` are the words after the command's name. A command that cannot run answers false
// with a short reason in `error`; the sim then stops with exit status 2.
using CommandFn =
    std::function<bool(SimContext&, const std::vector<std::string>& args, std::string& error)>;

struct SimCommand {
    std::string name;
    std::string usage;  // one line for --help, e.g. "run SECONDS - advance the game"
    CommandFn run;
};

// A later registration under the same name replaces the earlier one.
void RegisterSimCommand(std::string name, std::string usage, CommandFn fn);
const SimCommand* FindSimCommand(const std::string& name);
const std::vector<SimCommand>& SimCommandList();

// "dump WHAT ...": each WHAT prints one JSON line. The words after WHAT are passed as args.
void RegisterSimDump(std::string what, std::string usage, CommandFn fn);
std::vector<std::string> SimDumpUsages();

// Argument helpers for commands: whole strings only, locale-independent.
bool ParseIntArg(const std::string& text, int64_t& value);
bool ParseNumberArg(const std::string& text, double& value);  // finite numbers only
// The same within [min, max]: a number beyond them is refused like a word that is none.
bool ParseIntArgIn(const std::string& text, int64_t min, int64_t max, int64_t& value);
bool ParseNumberArgIn(const std::string& text, double min, double max, double& value);
// Screen points, scroll units and wheel notches: far beyond any screen, well within a float.
inline constexpr double kMostPixels = 1e6;
// For commands without arguments: false with the reason when some were given.
bool NoArgs(const std::vector<std::string>& args, std::string& error);

void RegisterCoreCommands();
void RegisterUiCommands();
void RegisterStateCommands();
void RegisterCheckCommands();
void RegisterAdsCommands();
void RegisterEndCommands();
void RegisterCraftCommands();
void RegisterGuideCommands();
