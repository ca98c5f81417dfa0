// SPDX-License-Identifier: MIT
#include "game/GameScreenLink.h"

#include "windows/GameOverWindow.h"
#include "windows/MainWindow.h"
#include "windows/SpaceSheepWindow.h"
#include "windows/UpgradeWindow.h"

// Passes requests from lower layers to the window classes' static calls.
void GameScreenLink::OpenGameOver() {
    GameOverWindow::OpenThis();
}

void GameScreenLink::ShowCon(const std::string& text) {
    MainWindow::ShowCon(text);
}

void GameScreenLink::OpenFunctionUpgrade(FunctionCdt function) {
    // Set before opening, so the dialog already knows its function when it opens.
    UpgradeWindow::SetData(function);
    UpgradeWindow::OpenThis();
}

void GameScreenLink::OpenReward(ADCdt which) {
    SpaceSheepWindow::OpenThis(which);
}
