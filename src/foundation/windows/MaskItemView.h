// SPDX-License-Identifier: MIT
#pragma once
// A dark sheet laid directly beneath a window while it is open; reused once freed.
#include "foundation/core/Enums.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Handle.h"

class MaskItemView {
  public:
    explicit MaskItemView(platform::GameObject* itemGO) : ItemGO(itemGO) {}

    platform::Handle<platform::GameObject> ItemGO;
    UIMaskState State = UIMaskState::None;

    // Puts the mask in the window's layer, right beneath the window, and shows it.
    void SetData(platform::GameObject* winTR);
    void ClearData();
};
