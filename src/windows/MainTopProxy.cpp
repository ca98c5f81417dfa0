// SPDX-License-Identifier: MIT
#include "windows/MainTopProxy.h"

#include <string>

#include "economy/CulMgr.h"
#include "economy/CurrencyMgr.h"
#include "foundation/scene/Util.h"

// Shows stock against capacity for wood, stone, food and ore, and closes the gaps that hidden
// counters leave. Init records the counters and their starting positions, draws them once and
// subscribes to MainTopView; each such message then redraws through SetView. Clear must run before
// the proxy is destroyed, since the subscription points at it.
MainTopItem::MainTopItem(platform::GameObject* obj)
    : item(obj),
      txtNum(Util::GetChildControl<platform::Text>(obj, "Text")),
      transIcon(Util::GetChildControl<platform::GameObject>(obj, "icon")) {}

void MainTopProxy::Init(platform::GameObject* top) {
    ItemGO = top;
    mainTopItems.clear();
    if (top != nullptr)
        for (size_t i = 0; i < top->childCount(); ++i) mainTopItems.emplace_back(top->GetChild(i));
    // Read before SetView moves a counter, since these positions are the ones it hands out.
    slots_.clear();
    for (const MainTopItem& m : mainTopItems)
        if (const platform::GameObject* o = m.item.get()) slots_.push_back(o->localPosition);
    SetView();
    Send::RegisterMsg(SendType::MainTopView, Callback());
}

void MainTopProxy::Clear() {
    Send::UnregisterMsg(SendType::MainTopView, Callback());
}

void MainTopProxy::SetView() {
    const CulMgr& cul = CulMgr::Instance();
    const int32_t capacities[] = {cul.WoodCapacity, cul.StoneCapacity, cul.FoodCapacity,
                                  cul.OreCapacity};
    const PickCdt materials[] = {PickCdt::Wood, PickCdt::Stone, PickCdt::Food, PickCdt::Ore};
    for (size_t i = 0; i < 4 && i < mainTopItems.size(); ++i) {
        platform::GameObject* counter = mainTopItems[i].item.get();
        if (counter == nullptr) continue;
        if (capacities[i] == 0) {
            counter->SetActive(false);
            continue;
        }
        const MatNum* stock = CurrencyMgr::Instance().GetMatNum(materials[i]);
        const int32_t num = stock != nullptr ? stock->Num() : 0;
        Util::SetText(mainTopItems[i].txtNum,
                      std::to_string(num) + "/" + std::to_string(capacities[i]));
        counter->SetActive(true);
    }
    // With capacities 100, 0, 50 and 0, wood takes the first slot and food the second. The loop
    // above settles which counters are visible, so this one must come after it.
    size_t slot = 0;
    for (const MainTopItem& m : mainTopItems) {
        platform::GameObject* counter = m.item.get();
        if (counter == nullptr || !counter->activeSelf() || slot >= slots_.size()) continue;
        counter->localPosition.x = slots_[slot++].x;  // along the bar only
    }
}
