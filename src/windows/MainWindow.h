// SPDX-License-Identifier: MIT
#pragma once
// The heads-up display that stays open all game: counters on top, the advert offers in the
// middle, the build and upgrade buttons at the bottom, and a toast for messages.
#include <string>
#include <string_view>

#include "foundation/windows/BaseWindowWrapper.h"
#include "platform/ui/Widgets.h"
#include "windows/MainBottomProxy.h"
#include "windows/MainMidProxy.h"
#include "windows/MainTopProxy.h"

class MainWindow : public BaseWindowWrapper<MainWindow> {
  public:
    static constexpr std::string_view kTypeName = "MainWindow";
    // How long a toast stays, seconds of game time.
    static constexpr float kToastSeconds = 5;

    MainTopProxy mainTopProxy;          // "Root/Top"
    MainMidProxy mainMidProxy;          // "Root/Mid"
    MainBottomProxy mainBottomProxy;    // "Root/Bottom"
    platform::GameObject* Z = nullptr;  // "Root/Z", the toast
    platform::Text* txtZ1 = nullptr;    // "Root/Z/ToolTip/ToolTipText"
    platform::Text* txtZ2 = nullptr;    // "Root/Z/ToolTip/ToolTipText/ContentText"

    static void OpenThis() { WindowMgr::Instance().OpenWindow<MainWindow>(); }
    static void CloseThis() { WindowMgr::Instance().CloseWindow<MainWindow>(); }
    // Shows `str` in the toast for kToastSeconds and reveals the advert strip for good. Every
    // call schedules its own hide and none is cancelled: a second toast within five seconds of
    // a first goes when the first one's time is up.
    static void ShowCon(const std::string& str);

    void InitCtrl() override;
    void OnOpen() override;
    void OnClose() override;
    void OnDestroy() override { ClearBus(); }
    ~MainWindow() override { ClearBus(); }

  private:
    // The bus outlives the window; nothing may call into it once it is gone. A window that
    // never woke gets no OnDestroy, hence the destructor too.
    void ClearBus();
    void ShowToast(const std::string& str);
};
