// SPDX-License-Identifier: MIT
#include "foundation/windows/MaskItemView.h"

// Lays a mask directly beneath a window and frees it by marking it None and hiding it. The sibling
// index is read after reparenting: a window at 2 ends at 3, mask at 2.
void MaskItemView::SetData(platform::GameObject* winTR) {
    platform::GameObject* mask = ItemGO.get();
    if (mask == nullptr || winTR == nullptr) return;
    mask->layer = winTR->layer;
    mask->name = "Mask";
    mask->SetParent(winTR->parent(), false);
    int i = winTR->GetSiblingIndex();
    mask->SetSiblingIndex(i);
    winTR->SetSiblingIndex(i + 1);
    State = UIMaskState::Use;
    mask->SetActive(true);
}

void MaskItemView::ClearData() {
    State = UIMaskState::None;
    if (platform::GameObject* mask = ItemGO.get()) mask->SetActive(false);
}
