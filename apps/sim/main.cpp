// SPDX-License-Identifier: MIT
// The headless front end: boots the game exactly as the desktop does, without a window, and
// drives it from the command line and a script. Time is simulated: frames of 1/fps seconds.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "SaveStore.h"
#include "Script.h"
#include "SimAudio.h"
#include "SimCommands.h"
#include "SimGame.h"
#include "SimOptions.h"
#include "autoplay/AutoPlayer.h"
#include "game/GameApp.h"
#include "platform/core/Log.h"

namespace {

// Also the exit status when a log or script cannot be opened or a save action fails.
constexpr int kUsageError = 2;

// Error lines logged since the start. The log keeps only its newest lines, so it is looked at
// after every frame: what an older look saw may have gone from the front since.
class ErrorCount {
  public:
    void Update() {
        const std::vector<platform::LogLine>& lines = platform::Log::History();
        const size_t dropped = platform::Log::DroppedLines();
        // A cleared log has lost everything seen before.
        const size_t gone = dropped >= droppedSeen_ ? dropped - droppedSeen_ : seen_;
        const size_t first = std::min(seen_ > gone ? seen_ - gone : 0, lines.size());
        for (size_t i = first; i < lines.size(); ++i)
            if (lines[i].level == platform::LogLevel::Error) ++errors_;
        seen_ = lines.size();
        droppedSeen_ = dropped;
    }
    int64_t errors() const { return errors_; }

  private:
    size_t seen_ = 0, droppedSeen_ = 0;
    int64_t errors_ = 0;
};

int Fail(const std::string& message) {
    return FailSimOption(message);
}

// Runs the game; the script, when there is one, after --seconds. A run without a script has
// at least the first frame, which starts the level, and says on standard output how it went.
int Play(const SimOptions& options, std::istream* script, const std::string& scriptName) {
    ErrorCount errors;
    SimAudio audio(options.fps);
    std::string audioError;
    if (!options.audioOut.empty() && !audio.Open(options.audioOut, audioError)) {
        std::fprintf(stderr, "liftoff-sim: --audio-out %s: %s\n", options.audioOut.c_str(),
                     audioError.c_str());
        return kUsageError;
    }
    SimGame game(options);
    // A save that cannot be used (or missing assets) has had its one error line: nothing runs.
    if (!game.HasStore()) return kUsageError;
    game.Boot();
    SimContext ctx(options);
    ctx.SetBetweenSteps([&game, &errors, &audio] {
        audio.AfterStep();  // before a new boot resets the engine's frame count
        game.RebootIfRequested();
        errors.Update();
        if (AutoPlayer* player = ActiveAutoPlayer()) player->OnStep();
    });
    if (options.away) {
        // The level starts, then the time away plays before anything else.
        ctx.Frames(1);
        while (GameApp::CatchUp(256)) errors.Update();
        errors.Update();
    }
    if (options.seconds) ctx.Seconds(*options.seconds);
    int status = 0;
    if (script != nullptr)
        status = RunScript(ctx, *script, scriptName);
    else if (ctx.framesRun() == 0 && !options.autoplay)
        ctx.Frames(1);
    if (options.autoplay && status == 0 && !ctx.quitRequested()) status = RunAutoplay(ctx);
    StopAutoPlayer();
    GameApp::Quit();
    audio.Close();
    // The autoplayer's report stands for the summary of its run.
    if (script == nullptr && !options.autoplay) {
        errors.Update();
        ctx.EmitJson({{"summary",
                       {{"frames", ctx.framesRun()},
                        {"seconds", static_cast<double>(ctx.framesRun()) / options.fps},
                        {"errors", errors.errors()}}}});
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    RegisterCoreCommands();
    RegisterUiCommands();
    RegisterStateCommands();
    RegisterCheckCommands();
    RegisterAdsCommands();
    RegisterEndCommands();
    RegisterCraftCommands();
    RegisterGuideCommands();
    RegisterAutoplayCommands();
    RegisterSoundCommands();

    SimOptions options;
    SaveAction action;
    std::string error;
    if (std::optional<int> stop =
            ParseSimOptions(std::vector<std::string>(argv + 1, argv + argc), options, action))
        return *stop;

    if (action.kind != SaveAction::Kind::None) {
        if (!options.logPath.empty() && !platform::Log::SetFile(options.logPath))
            return Fail("--log " + options.logPath + ": cannot be written");
        const bool ok = RunSaveAction(options.savePath, action);
        platform::Log::SetFile("");
        return ok ? 0 : kUsageError;
    }

    std::ifstream file;
    std::istream* script = nullptr;
    std::string scriptName = options.scriptPath;
    if (options.scriptPath == "-") {
        script = &std::cin;
        scriptName = "standard input";
    } else if (!options.scriptPath.empty()) {
        if (!OpenScriptFile(options.scriptPath, file, error))
            return Fail("--script " + options.scriptPath + ": " + error);
        script = &file;
    }
    if (!options.logPath.empty() && !platform::Log::SetFile(options.logPath))
        return Fail("--log " + options.logPath + ": cannot be written");

    const int status = Play(options, script, scriptName);
    const bool logFailed = platform::Log::FileFailed();
    platform::Log::SetFile("");
    if (logFailed) return Fail("--log " + options.logPath + ": cannot be written");
    return status;
}
