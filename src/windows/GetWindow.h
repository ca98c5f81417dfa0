// SPDX-License-Identifier: MIT
#pragma once
// The "you got a tool" dialog shown when the axe or the pickaxe is first crafted. Both of its
// buttons only close it.
#include <string_view>

#include "foundation/core/Enums.h"
#include "foundation/windows/BaseWindowWrapper.h"
#include "platform/scene/Handle.h"
#include "platform/ui/Button.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

class GetWindow : public BaseWindowWrapper<GetWindow> {
  public:
    static constexpr std::string_view kTypeName = "GetWindow";

    platform::Handle<platform::Button> btnClose;  // "Root/BG/buttonclose"
    platform::Handle<platform::Image> imgIcon;    // "Root/BG/bg/icon"
    platform::Handle<platform::Text> txtTitle;    // "Root/BG/bg/title"
    platform::Handle<platform::Text> txtIntro;    // "Root/BG/bg/Introduction"
    platform::Handle<platform::Button> btnGet;    // "Root/BG/bg/button"
    GetCdt getCdt = GetCdt::Axe;

    // Remembers the tool and opens the dialog.
    static void OpenThis(GetCdt getCdt);
    static void CloseThis();

    void InitCtrl() override;
    void OnPreOpen() override;
    void InitMsg() override;
    void ClearMsg() override;

  private:
    platform::Button::ListenerId closeId_ = 0, getId_ = 0;
};
