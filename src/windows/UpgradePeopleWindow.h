// SPDX-License-Identifier: MIT
#pragma once
// The dialog that lists the six worker skills; each cell (an UpgradeView) raises its skill
// by one level for food. Its close button always works, also during the tutorial guide.
#include <string_view>
#include <vector>

#include "foundation/windows/BaseWindowWrapper.h"
#include "platform/scene/Handle.h"
#include "platform/ui/Button.h"

namespace platform {
class ScrollList;
}
class UpgradeData;

class UpgradePeopleWindow : public BaseWindowWrapper<UpgradePeopleWindow> {
  public:
    static constexpr std::string_view kTypeName = "UpgradePeopleWindow";

    platform::Handle<platform::ScrollList> circularScroll;  // "Root/BG/BG/Scroll"
    platform::Handle<platform::ScrollList> SR;              // the same object
    platform::Handle<platform::Button> btnClose;            // "Root/BG/buttonclose"
    platform::Handle<platform::GameObject> transRoot;       // "Root"
    // The skills in their order, taken at every opening.
    std::vector<UpgradeData*> dataList;

    static void OpenThis();
    static void CloseThis();

    void InitCtrl() override;
    void OnOpen() override;
    void InitMsg() override;
    void ClearMsg() override;

    void OnCloseClick();
    void OnCell(platform::GameObject* cell, int n);

  private:
    platform::Button::ListenerId closeId_ = 0;
};
