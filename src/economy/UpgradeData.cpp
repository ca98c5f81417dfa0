// SPDX-License-Identifier: MIT
#include "economy/UpgradeData.h"

#include <cmath>
#include <limits>

#include "economy/CulMgr.h"
#include "foundation/core/LocalSave.h"
#include "foundation/core/SoundCue.h"
#include "platform/core/Log.h"

UpgradeData::UpgradeData(const RefUpgrade& row, UpgradeCdt cdt)
    : UPGRADELV_("UPGRADELV"), refUpgrade(row), upgradeCdt(cdt) {
    LoadData();
    SetCulSpeed();
}

void UpgradeData::LoadData() {
    // Skills are shared by every level of the game: no level in the key.
    UPGRADELV = UPGRADELV_ + std::to_string(refUpgrade.ItemID);
    // A level below zero would slow the crew backwards; one above the last level with a price
    // was never sold.
    m_UpgradeLv = LocalSave::GetIntInRange(UPGRADELV, 0, 0, MaxLevel(), "level");
}

void UpgradeData::SetUpgradeLv(int32_t value) {
    m_UpgradeLv = value;
    LocalSave::SetInt(UPGRADELV, value);
}

int UpgradeData::GetCost() const {
    return CostForLevel(UpgradeLv());
}

int UpgradeData::CostForLevel(int32_t level) {
    // Single precision throughout; the fraction is dropped, not rounded.
    const float exponent = 0.1616f * static_cast<float>(level);
    const float price = 5.0f * std::exp(exponent);
    // Far beyond any reachable level the price no longer fits an int: it stays at the largest.
    if (!(price < 2147483520.0f)) return std::numeric_limits<int>::max();
    return static_cast<int>(price);
}

int32_t UpgradeData::MaxLevel() {
    static const int32_t maxLevel = [] {
        int32_t level = 0;
        while (CostForLevel(level) != std::numeric_limits<int>::max()) ++level;
        return level;
    }();
    return maxLevel;
}

void UpgradeData::LevelUp() {
    if (UpgradeLv() >= MaxLevel()) {
        platform::Log::Error(UPGRADELV + " is at the last level, " + std::to_string(UpgradeLv()) +
                             "; it stays there");
        return;
    }
    SetUpgradeLv(UpgradeLv() + 1);
    SetCulSpeed();
    SoundCues::Emit(SoundCue::SkillBought);
}

void UpgradeData::SetCulSpeed() {
    CulMgr& cul = CulMgr::Instance();
    const int32_t L = UpgradeLv();
    switch (upgradeCdt) {
        case UpgradeCdt::Move:
            cul.SetMoveSpeed(L);
            break;
        case UpgradeCdt::Wood:
            cul.WoodSpeed = L;
            break;
        case UpgradeCdt::Stone:
            cul.StoneSpeed = L;
            break;
        case UpgradeCdt::Craft:
            cul.CraftSpeed = L;
            break;
        case UpgradeCdt::Ore:
            cul.OreSpeed = L;
            break;
        case UpgradeCdt::Metal:
            cul.MetalSpeed = L;
            break;
    }
}
