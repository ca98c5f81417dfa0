// SPDX-License-Identifier: MIT
#pragma once
// The dialog in which the player chooses what is crafted next: the whole building catalogue
// in a recycling list, one BuildView per shown cell. While the tutorial guide runs the close
// button does nothing, so the player has to pick the guided entry.
#include <string_view>
#include <vector>

#include "foundation/windows/BaseWindowWrapper.h"
#include "platform/scene/Handle.h"
#include "platform/ui/Button.h"

namespace platform {
class ScrollList;
}
class BuildData;

class CraftAndBuildWindow : public BaseWindowWrapper<CraftAndBuildWindow> {
  public:
    static constexpr std::string_view kTypeName = "CraftAndBuildWindow";

    platform::Handle<platform::ScrollList> circularScroll;  // "Root/BG/BG/Scroll"
    platform::Handle<platform::ScrollList> SR;              // the same object, for its position
    platform::Handle<platform::Button> btnClose;            // "Root/BG/buttonclose"
    platform::Handle<platform::GameObject> transRoot;       // "Root"
    // The catalogue in its order, taken at every opening; entry k is function k.
    std::vector<BuildData*> dataList;

    static void OpenThis();
    static void CloseThis();

    void InitCtrl() override;
    void OnOpen() override;
    void InitMsg() override;
    void ClearMsg() override;

    // Closes (and brings the main window's bottom bar back) only once the guide is over.
    void OnCloseClick();
    // The list's callback: cell number n (from 1) shows entry n - 1.
    void OnCell(platform::GameObject* cell, int n);
    // The entry at a list position, or null outside the list.
    BuildData* EntryAt(int position) const;

  private:
    platform::Button::ListenerId closeId_ = 0;
};
