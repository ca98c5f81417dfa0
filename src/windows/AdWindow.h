// SPDX-License-Identifier: MIT
#pragma once
// The local advert: a full-screen panel on the system layer with what is playing, how long
// it still runs, and a close button. The advert provider fills and drives it.
#include <functional>
#include <string>
#include <string_view>

#include "foundation/windows/BaseWindowWrapper.h"
#include "platform/ui/Button.h"
#include "platform/ui/Widgets.h"

class AdWindow : public BaseWindowWrapper<AdWindow> {
  public:
    static constexpr std::string_view kTypeName = "AdWindow";

    platform::Text* txtTitle = nullptr;      // "Root/title"
    platform::Text* txtPlacement = nullptr;  // "Root/placement"
    platform::Text* txtTime = nullptr;       // "Root/time"
    platform::Button* btnClose = nullptr;    // "Root/btnClose"
    // What the close button does, and what happens when anything else closes the panel (a
    // change of game state): the provider sets it before it opens the panel.
    std::function<void()> onClose;

    void InitCtrl() override;
    void InitMsg() override;
    void ClearMsg() override;
    void OnPreClose() override { RunOnClose(); }

    void SetTexts(const std::string& title, const std::string& placement);
    void SetTime(const std::string& time);

    static void OpenThis() { WindowMgr::Instance().OpenWindow<AdWindow>(); }
    static void CloseThis() { WindowMgr::Instance().CloseWindow<AdWindow>(); }

  private:
    void RunOnClose();
    platform::Button::ListenerId closeListener_ = 0;
};
