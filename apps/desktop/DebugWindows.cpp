// SPDX-License-Identifier: MIT
#include "DebugWindows.h"

#include <string>

#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "windows/AwayWindow.h"
#include "windows/CraftAndBuildWindow.h"
#include "windows/GameOverWindow.h"
#include "windows/GetWindow.h"
#include "windows/SettingsWindow.h"
#include "windows/SpaceSheepWindow.h"
#include "windows/UpgradePeopleWindow.h"
#include "windows/UpgradeWindow.h"

namespace {

// The level starts on the first frame; a few frames later every manager is in place.
constexpr float kAfterLevelStart = 0.2f;

// Maps a name to the call that opens its window. A new name has to be added here, in
// IsDebugWindowName and in DebugWindowNames, as the three lists are separate. A name unknown here
// only logs an error.
void OpenNow(const std::string& name) {
    if (name == "craft") {
        CraftAndBuildWindow::OpenThis();
    } else if (name == "people") {
        UpgradePeopleWindow::OpenThis();
    } else if (name == "upgrade") {
        // The subject is set before the window opens, so that it is in place when OpenThis runs.
        UpgradeWindow::SetData(FunctionCdt::Workbench);
        UpgradeWindow::OpenThis();
    } else if (name == "get") {
        GetWindow::OpenThis(GetCdt::Axe);
    } else if (name == "sheep") {
        SpaceSheepWindow::OpenThis(ADCdt::Cow);
    } else if (name == "ufo") {
        SpaceSheepWindow::OpenThis(ADCdt::Fly);
    } else if (name == "gameover") {
        GameOverWindow::OpenThis();
    } else if (name == "settings") {
        SettingsWindow::OpenThis();
    } else if (name == "catchup") {
        // Sample figures: 2 hours 14 minutes is 8040 seconds, and 8 hours is 28800.
        CatchUpWindow::Show(2 * 3600 + 14 * 60, 8 * 3600);
    } else {
        platform::Log::Error("no debug window " + name);
    }
}

}  // namespace

bool IsDebugWindowName(std::string_view name) {
    // The match is exact and minds case: "craft" passes, "Craft" does not.
    for (const char* n :
         {"craft", "people", "upgrade", "get", "sheep", "ufo", "gameover", "settings", "catchup"})
        if (name == n) return true;
    return false;
}

const char* DebugWindowNames() {
    return "craft, people, upgrade, get, sheep, ufo, gameover, settings, catchup";
}

void OpenDebugWindowSoon(std::string_view name) {
    // The name is copied into the callback, which runs later, when the text behind the string_view
    // may be gone.
    platform::Tweens().DelayedCall(kAfterLevelStart, [n = std::string(name)] { OpenNow(n); });
}
