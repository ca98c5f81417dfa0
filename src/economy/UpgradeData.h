// SPDX-License-Identifier: MIT
#pragma once
// One worker skill: its saved level, the food price of the next level, and its effect.
#include <cstdint>
#include <string>

#include "foundation/core/Enums.h"
#include "foundation/refdata/RefBase.h"

class UpgradeData {
  public:
    // Creating an entry applies its saved level at once.
    UpgradeData(const RefUpgrade& row, UpgradeCdt cdt);

    std::string UPGRADELV;
    std::string UPGRADELV_;
    int32_t m_UpgradeLv = 0;
    RefUpgrade refUpgrade;
    UpgradeCdt upgradeCdt = UpgradeCdt::Move;

    int32_t UpgradeLv() const { return m_UpgradeLv; }
    void SetUpgradeLv(int32_t value);

    int GetCost() const;
    static int CostForLevel(int32_t level);
    // The first level whose price no longer fits an int: the last one a player can reach.
    static int32_t MaxLevel();
    // One level up, applied at once; at MaxLevel the level stays, with an error line.
    void LevelUp();
    // Writes the level into the tuning value of this skill.
    void SetCulSpeed();

  private:
    void LoadData();
};
