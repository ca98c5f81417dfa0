// SPDX-License-Identifier: MIT
#include "windows/GameOverWindow.h"

#include "foundation/scene/Util.h"
#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "windows/MainWindow.h"
#include "windows/Relauncher.h"

// Ends a game: the main display is hidden before the dialog opens, and a press of the dialog's
// button wipes the save and then relaunches. InitCtrl has to find the button before InitMsg can
// listen to it, and ClearMsg takes that listener off again by its id.
void GameOverWindow::OpenThis() {
    // The main window's first child is the root of its display.
    if (MainWindow* main = MainWindow::Instance())
        if (platform::GameObject* display = main->gameObject()->GetChild(0))
            display->SetActive(false);
    WindowMgr::Instance().OpenWindow<GameOverWindow>();
}

void GameOverWindow::InitCtrl() {
    btnRestart = Util::GetChildControl<platform::Button>(gameObject(), "Root/win/btnNext");
}

void GameOverWindow::InitMsg() {
    if (btnRestart != nullptr) restartListener_ = btnRestart->AddListener(&GameOverWindow::Restart);
}

void GameOverWindow::ClearMsg() {
    if (btnRestart != nullptr && restartListener_ != 0)
        btnRestart->RemoveListener(restartListener_);
    // Zero stands for no listener, so a second ClearMsg removes nothing.
    restartListener_ = 0;
}

void GameOverWindow::Restart() {
    // The wipe has to come before the relaunch, or the new start would find the old game's save.
    Relauncher::WipeSave(platform::Engine::Get().store());
    platform::Log::Info(" ResartApp");
    Relauncher::Relaunch();
}
