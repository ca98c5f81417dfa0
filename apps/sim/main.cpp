// The headless front end: boots the game exactly as the desktop does, without a window, and
// drives it from the command line and a script. Time is simulated: frames of 1/fps seconds.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "SaveStore.h"
#include "Script.h"
#include "SimCommands.h"
#include "SimGame.h"
#include "SimOptions.h"
#include "game/GameApp.h"
#include "platform/core/Log.h"

namespace {

// Also the exit status when a log or script cannot be opened or a save action fails.
constexpr int kUsageError = 2;

// Returns the status, so that a caller can report and leave in one statement.
int Fail(const std::string& message) {
    std::fprintf(stderr, "liftoff-sim: %s (see --help)\n", message.c_str());
    return kUsageError;
}

// Runs the game; the script, when there is one, after --seconds.
int Play(const SimOptions& options, std::istream* script, const std::string& scriptName) {
    SimGame game(options);
    game.Boot();
    SimContext ctx(options);
    // The callback refers to `game`, which is declared before `ctx` and so is destroyed after it.
    ctx.SetBetweenSteps([&game] { game.RebootIfRequested(); });
    if (options.seconds) ctx.Seconds(*options.seconds);
    int status = 0;
    // With neither a script nor --seconds the game still runs one frame. With --seconds alone the
    // status stays 0.
    if (script != nullptr)
        status = RunScript(ctx, *script, scriptName);
    else if (!options.seconds)
        ctx.Frames(1);
    GameApp::Quit();
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    // Commands are registered before the options are read, and so before a script can run.
    RegisterCoreCommands();
    RegisterUiCommands();
    RegisterStateCommands();
    RegisterCheckCommands();
    RegisterAdsCommands();
    RegisterEndCommands();
    RegisterCraftCommands();
    RegisterGuideCommands();

    SimOptions options;
    SaveAction action;
    std::string error;
    switch (
        ParseSimOptions(std::vector<std::string>(argv + 1, argv + argc), options, action, error)) {
        case OptionsOutcome::Help:
            std::fputs(SimHelpText().c_str(), stdout);
            return 0;
        case OptionsOutcome::Version:
            std::printf("liftoff-sim %s\n", LIFTOFF_VERSION);
            return 0;
        case OptionsOutcome::Error:
            return Fail(error);
        case OptionsOutcome::Run:
            break;
    }

    // A save action replaces the game: the run ends here, and --script and --seconds have no
    // effect.
    if (action.kind != SaveAction::Kind::None) {
        if (!options.logPath.empty() && !platform::Log::SetFile(options.logPath))
            return Fail("--log " + options.logPath + ": cannot be written");
        const bool ok = RunSaveAction(options.savePath, action);
        platform::Log::SetFile("");
        return ok ? 0 : kUsageError;
    }

    // Declared at this level because `script` may point to it until Play returns.
    std::ifstream file;
    std::istream* script = nullptr;
    std::string scriptName = options.scriptPath;
    if (options.scriptPath == "-") {
        script = &std::cin;
        scriptName = "standard input";
    } else if (!options.scriptPath.empty()) {
        // The script is opened before the log, so a bad script path ends the run without the log
        // file being set.
        if (!OpenScriptFile(options.scriptPath, file, error))
            return Fail("--script " + options.scriptPath + ": " + error);
        script = &file;
    }
    if (!options.logPath.empty() && !platform::Log::SetFile(options.logPath))
        return Fail("--log " + options.logPath + ": cannot be written");

    // The status is held so that the log file can be reset before main returns it.
    const int status = Play(options, script, scriptName);
    platform::Log::SetFile("");
    return status;
}
