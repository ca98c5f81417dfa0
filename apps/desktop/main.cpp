// liftoff: the game in a desktop window.
#include <iostream>

#include "DesktopApp.h"
#include "DesktopOptions.h"
#include "Relaunch.h"
#include "SaveStore.h"

int main(int argc, char** argv) {
    DesktopOptions options;
    std::string error;
    if (!ParseDesktopOptions(argc, argv, options, error)) {
        std::cerr << "liftoff: " << error << "\n" << DesktopUsage();
        return 2;
    }
    if (options.help) {
        std::cout << DesktopUsage();
        return 0;
    }
    if (options.version) {
        std::cout << "liftoff " << LIFTOFF_VERSION << "\n";
        return 0;
    }
    if (!options.exportPath.empty() || !options.importPath.empty()) {
        // No window: the save is copied or replaced, and the game does not start.
        const std::string savePath =
            options.savePath.empty() ? DefaultSavePath() : options.savePath;
        return RunSaveTransfer(savePath, options.exportPath, options.importPath) ? 0 : 2;
    }
    DesktopApp app(std::move(options));
    const int status = app.Run();
    if (app.relaunchRequested()) return RelaunchSelf(argv);
    return status;
}
