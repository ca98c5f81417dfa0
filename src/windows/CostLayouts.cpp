// SPDX-License-Identifier: MIT
#include "windows/CostLayouts.h"

#include <cmath>
#include <cstdint>

#include "platform/core/Log.h"
#include "platform/ui/Widgets.h"

using platform::GameObject;

// Collects the layouts and their amount labels once, then fills and shows them by number of
// materials. Fill and ShowFor choose the layout separately, Fill by how many amounts it gets and
// ShowFor by its argument, so callers must pass matching counts. Gather clears the old handles
// first, and a null parent leaves everything empty.
void CostLayouts::Gather(const GameObject* matList) {
    MatList.clear();
    Show1.clear();
    Show2.clear();
    Show3.clear();
    if (matList == nullptr) return;
    for (const auto& layout : matList->children()) MatList.emplace_back(layout.get());
    for (int i = 0; i < 3 && i < static_cast<int>(MatList.size()); ++i) {
        std::vector<platform::Handle<platform::Text>>& labels = *Labels(i + 1);
        for (const auto& entry : MatList[static_cast<size_t>(i)]->children()) {
            GameObject* first = entry->childCount() > 0 ? entry->GetChild(0) : nullptr;
            // An entry without a label still adds an empty handle, so label i keeps belonging to
            // material i.
            labels.emplace_back(first != nullptr ? first->GetComponent<platform::Text>() : nullptr);
        }
    }
}

// Points into the members, so writing through it changes them. Counts other than 1 to 3 give null,
// which Fill takes as nothing to write.
std::vector<platform::Handle<platform::Text>>* CostLayouts::Labels(int count) {
    switch (count) {
        case 1:
            return &Show1;
        case 2:
            return &Show2;
        case 3:
            return &Show3;
        default:
            return nullptr;
    }
}

void CostLayouts::Fill(const std::vector<std::string>& amounts) {
    std::vector<platform::Handle<platform::Text>>* labels =
        Labels(static_cast<int>(amounts.size()));
    if (labels == nullptr) return;
    for (size_t i = 0; i < amounts.size() && i < labels->size(); ++i)
        if (platform::Text* label = (*labels)[i].get()) label->text = amounts[i];
}

void CostLayouts::ShowFor(int count) {
    for (auto& layout : MatList)
        if (GameObject* o = layout.get()) o->SetActive(false);
    const int index = count - 1;
    // Two materials use index 1. A layout absent from the scene fails this test too, not just a
    // count outside 1 to 3.
    if (index < 0 || index >= static_cast<int>(MatList.size())) {
        platform::Log::Error("no cost layout for " + std::to_string(count) + " materials");
        return;
    }
    if (GameObject* o = MatList[static_cast<size_t>(index)].get()) o->SetActive(true);
}

int CostLayouts::ShownLayout() const {
    for (size_t i = 0; i < MatList.size(); ++i)
        if (const GameObject* o = MatList[i].get(); o != nullptr && o->activeSelf())
            return static_cast<int>(i);
    return -1;
}

std::string CostLayouts::Amount(double value) {
    // NaN and infinities have no whole number to show.
    if (!std::isfinite(value)) return "0";
    // Halves go to the even neighbour whatever the floating-point rounding mode is.
    double whole = std::floor(value);
    const double rest = value - whole;
    // 2.5 has the even floor 2 and stays; 3.5 has the odd floor 3 and becomes 4. Negatives work
    // alike: -2.5 has the floor -3 and becomes -2.
    if (rest > 0.5 || (rest == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
    // Stays just inside the int64_t range of about 9.22e18, beyond which the cast below is
    // undefined.
    if (whole >= 9.2e18 || whole <= -9.2e18) return "0";
    return std::to_string(static_cast<int64_t>(whole));
}
