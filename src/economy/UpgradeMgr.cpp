// SPDX-License-Identifier: MIT
#include "economy/UpgradeMgr.h"

#include <string>

#include "foundation/refdata/RefBase.h"
#include "platform/core/Log.h"

namespace {
constexpr int32_t kSkillCount = 6;
}  // namespace

void UpgradeMgr::Init() {
    DicBuild.clear();
    upgradeDatas.clear();
    int32_t k = 0;
    for (const auto& [itemID, row] : RefUpgrade::cacheMap()) {
        if (k >= kSkillCount) {
            platform::Log::Error("RefUpgrade row " + std::to_string(itemID) +
                                 " has no skill; only six rows are used");
            break;
        }
        const auto cdt = static_cast<UpgradeCdt>(k++);
        auto data = std::make_unique<UpgradeData>(row, cdt);
        DicBuild[cdt] = data.get();
        upgradeDatas.push_back(std::move(data));
    }
    // The loader has said what it dropped; this says what that leaves the crew without. A
    // short table still plays its first skills (the test tables are short), so it warns.
    if (k == 0)
        platform::Log::Error("table upgrade has no rows: the crew has no skills to learn");
    else if (k < kSkillCount)
        platform::Log::Warning("table upgrade has " + std::to_string(k) + " of its " +
                               std::to_string(kSkillCount) +
                               " rows: " + EnumName(static_cast<UpgradeCdt>(k)) +
                               (k + 1 < kSkillCount ? " to Metal have" : " has") + " no entry");
}

UpgradeData* UpgradeMgr::GetUpgradeData(UpgradeCdt upgradeCdt) const {
    auto it = DicBuild.find(upgradeCdt);
    if (it == DicBuild.end()) {
        platform::Log::Error("UpgradeMgr has no entry for " + EnumName(upgradeCdt));
        return nullptr;
    }
    return it->second;
}
