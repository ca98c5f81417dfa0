// SPDX-License-Identifier: MIT
// liftoff: the game in a desktop window.
#include <iostream>

#include "DesktopApp.h"
#include "DesktopOptions.h"
#include "Relaunch.h"
#include "SaveStore.h"
#include "platform/core/Log.h"

int main(int argc, char** argv) {
    DesktopOptions options;
    if (std::optional<int> stop = ParseDesktopOptions(argc, argv, options)) return *stop;
    if (!options.exportPath.empty() || !options.importPath.empty()) {
        // No window: the save is copied or replaced, and the game does not start.
        const std::string savePath =
            options.savePath.empty() ? DefaultSavePath() : options.savePath;
        return RunSaveTransfer(savePath, options.exportPath, options.importPath) ? 0 : 2;
    }
    // A log asked for by name must be kept: one that cannot be written stops the game here.
    const std::string logPath = options.logPath;
    if (!logPath.empty() && !platform::Log::SetFile(logPath))
        return FailDesktopOption("--log " + logPath + ": cannot be written");
    DesktopApp app(std::move(options));
    const int status = app.Run();
    if (!logPath.empty() && platform::Log::FileFailed())
        return FailDesktopOption("--log " + logPath + ": cannot be written");
    if (app.relaunchRequested()) return RelaunchSelf(argv);
    return status;
}
