// SPDX-License-Identifier: MIT
#include "world/WorldInvariants.h"

#include <string>
#include <vector>

#include "foundation/core/Invariants.h"
#include "world/BackgroundMgr.h"
#include "world/TreasureControl.h"

namespace {

const char* const kSlotNames[TreasureControl::kSlots] = {"wood", "stone", "ore"};

// 0 <= treasureNum <= treasureNumMax for every slot. Only slots already read are judged, so a
// check before the chest's first frame neither loads nor mends anything.
void ChestWithinDrop(std::vector<std::string>& violations) {
    const TreasureControl* chest = BackgroundMgr::Instance().treasureControl.get();
    if (chest == nullptr) return;
    for (const auto& slot : chest->treasureMatNums) {
        if (slot.treasureNum >= 0 && slot.treasureNum <= slot.treasureNumMax) continue;
        const char* name =
            slot.bh >= 0 && slot.bh < TreasureControl::kSlots ? kSlotNames[slot.bh] : "?";
        violations.push_back(std::string("slot ") + std::to_string(slot.bh) + " (" + name +
                             ") holds " + std::to_string(slot.treasureNum) + ", outside 0.." +
                             std::to_string(slot.treasureNumMax));
    }
}

}  // namespace

void RegisterWorldInvariants() {
    Invariants::Add("chest", ChestWithinDrop);
}
