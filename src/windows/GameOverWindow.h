// SPDX-License-Identifier: MIT
#pragma once
// The game-over dialog: every member has escaped. It hides the main display; its one button
// wipes every saved value and starts the game afresh.
#include <string_view>

#include "foundation/windows/BaseWindowWrapper.h"
#include "platform/ui/Button.h"

class GameOverWindow : public BaseWindowWrapper<GameOverWindow> {
  public:
    static constexpr std::string_view kTypeName = "GameOverWindow";

    platform::Button* btnRestart = nullptr;  // "Root/win/btnNext"

    // Hides the main window's display, then opens this dialog.
    static void OpenThis();
    static void CloseThis() { WindowMgr::Instance().CloseWindow<GameOverWindow>(); }

    void InitCtrl() override;
    void InitMsg() override;
    void ClearMsg() override;

    // The store is wiped (Relauncher::WipeSave), " ResartApp" logged, and the front end
    // relaunches the game.
    static void Restart();

  private:
    platform::Button::ListenerId restartListener_ = 0;
};

// A window that does nothing and that nothing opens; kept with the window set.
class CopyWindow : public BaseWindowWrapper<CopyWindow> {
  public:
    static constexpr std::string_view kTypeName = "CopyWindow";
    static void OpenThis() { WindowMgr::Instance().OpenWindow<CopyWindow>(); }
    static void CloseThis() { WindowMgr::Instance().CloseWindow<CopyWindow>(); }
};
