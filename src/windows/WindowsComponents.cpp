// SPDX-License-Identifier: MIT
#include "windows/WindowsComponents.h"

#include "platform/resources/ComponentRegistry.h"
#include "windows/AdWindow.h"
#include "windows/AwayWindow.h"
#include "windows/CraftAndBuildWindow.h"
#include "windows/GameOverWindow.h"
#include "windows/GetWindow.h"
#include "windows/MainWindow.h"
#include "windows/SettingsWindow.h"
#include "windows/SpaceSheepWindow.h"
#include "windows/UpgradePeopleWindow.h"
#include "windows/UpgradeWindow.h"

// Registers the game's window classes, and the gear component, with the component registry in one
// call. A new window needs its own line here as well as its header above.
void RegisterWindowsComponents() {
    RegisterWindow<MainWindow>();
    RegisterWindow<GameOverWindow>();
    RegisterWindow<CopyWindow>();
    RegisterWindow<AdWindow>();
    // The list, upgrade and reward dialogs.
    RegisterWindow<CraftAndBuildWindow>();
    RegisterWindow<UpgradePeopleWindow>();
    RegisterWindow<UpgradeWindow>();
    RegisterWindow<GetWindow>();
    RegisterWindow<SpaceSheepWindow>();
    // The player's settings and the gear that opens them.
    RegisterWindow<SettingsWindow>();
    // The gear's registry name is spelled out here, whereas the window lines pass only their type.
    // Changing the string changes the name the component is registered under.
    platform::ComponentRegistry::Register<SettingsGear>("SettingsGear");
    RegisterWindow<AwayWindow>();
    RegisterWindow<CatchUpWindow>();
}
