#include "world/TreasureControl.h"

#include "foundation/core/LocalSave.h"
#include "platform/scene/GameObject.h"

TreasureControl::treasureMatNum::treasureMatNum(int slot)
    : bh(slot),
      TREASURENUM("TREASURENUM" + std::to_string(slot)),
      TREASURENUMMAX("TREASURENUMMAX" + std::to_string(slot)) {
    treasureNum = LocalSave::GetInt(TREASURENUM, 0);
    treasureNumMax = LocalSave::GetInt(TREASURENUMMAX, 0);
}

void TreasureControl::EnsureSlots() {
    if (!treasureMatNums.empty()) return;
    for (int slot = 0; slot < 3; ++slot) treasureMatNums.emplace_back(slot);
}

bool TreasureControl::JudgeAllMax() {
    // The UFO may ask before the chest's first frame; the slots are read then.
    EnsureSlots();
    if (treasureMatNums[0].treasureNumMax == 0) return false;
    for (const auto& slot : treasureMatNums)
        if (slot.treasureNum != slot.treasureNumMax) return false;
    return true;
}

void TreasureControl::Start() {
    EnsureSlots();
    SetView();
}

bool TreasureControl::HaveNum() {
    EnsureSlots();
    int total = 0;
    for (const auto& slot : treasureMatNums) total += slot.treasureNum;
    return total > 0;
}

void TreasureControl::SetView() {
    gameObject()->SetActive(HaveNum());
}

int TreasureControl::HaveNum(PickCdt pickCdt) {
    (void)pickCdt;
    return 0;
}

void TreasureControl::DecreaseNum(PickCdt pickCdt, int num) {
    (void)pickCdt, (void)num;
    SetView();
}
