// SPDX-License-Identifier: MIT
#pragma once
// The six worker skills, bought with food.
#include <map>
#include <memory>
#include <vector>

#include "economy/UpgradeData.h"
#include "foundation/core/Enums.h"
#include "foundation/core/Singleton.h"

class UpgradeMgr : public Singleton<UpgradeMgr> {
  public:
    // One per row of the upgrade table, in table order: row k is skill k.
    std::vector<std::unique_ptr<UpgradeData>> upgradeDatas;
    std::map<UpgradeCdt, UpgradeData*> DicBuild;

    void Init();
    void Clear() {}
    void InitMsg() {}
    void ClearMsg() {}

    // The list itself: the upgrade window shows these entries.
    const std::vector<std::unique_ptr<UpgradeData>>& GetDataList() const { return upgradeDatas; }
    UpgradeData* GetUpgradeData(UpgradeCdt upgradeCdt) const;
};
