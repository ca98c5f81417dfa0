// SPDX-License-Identifier: MIT
#include "Relaunch.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "DesktopPaths.h"
#include "ads/AdManager.h"
#include "ads/AnalyticsManager.h"
#include "platform/core/Log.h"
#include "windows/LocalAdProvider.h"

// Plugs the advert provider and the analytics sink into their shared managers, and swaps the
// running process for a new copy of itself with the same arguments.
void StartAdverts(const std::string& ads, const std::string& savePath) {
    AdManager::Instance().SetProvider(MakeAdProvider(ads));
    AnalyticsManager::Instance().SetSink(
        AnalyticsSink{StateFile("analytics.jsonl", savePath), UtcNowIso});
}

int RelaunchSelf(char** argv) {
    // A successful execv drops unwritten stdio buffers along with the old process image, so they
    // are flushed first.
    std::fflush(nullptr);
    // /proc/self/exe is this very program, wherever it was started from.
    execv("/proc/self/exe", argv);
    platform::Log::Error(std::string("relaunch failed: execv of /proc/self/exe: ") +
                         std::strerror(errno) + "; the next start begins with a fresh save");
    return 1;
}
