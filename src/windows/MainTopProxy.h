// SPDX-License-Identifier: MIT
#pragma once
// The main window's top bar: one counter per stored material, stock over capacity.
#include <vector>

#include "foundation/core/Send.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Handle.h"
#include "platform/ui/Widgets.h"

// One counter: its object, its "Text" and its "icon" (the target of flying materials).
class MainTopItem {
  public:
    explicit MainTopItem(platform::GameObject* obj);
    platform::Handle<platform::GameObject> item;
    platform::Text* txtNum = nullptr;
    platform::GameObject* transIcon = nullptr;
};

class MainTopProxy {
  public:
    platform::GameObject* ItemGO = nullptr;  // "Root/Top"
    // One per child of "Root/Top", in child order: wood, stone, food, ore, then unused ones.
    std::vector<MainTopItem> mainTopItems;
    // Where the template puts each counter, left to right: the shown ones fill these in order,
    // so a counter not yet shown (stone before the Stone Storage) leaves no gap.
    std::vector<platform::Vec3> slots_;

    // Builds the counters, shows them and follows MainTopView from then on.
    void Init(platform::GameObject* top);
    // Stops following MainTopView (the window is going away).
    void Clear();
    // "35/100" per material; a material without capacity (no storage yet) is hidden.
    void SetView();

  private:
    void OnMainTopView(const MsgArgs&) { SetView(); }
    BroadcastCallBack Callback() {
        return BroadcastCallBack::Bind<&MainTopProxy::OnMainTopView>(this);
    }
};
