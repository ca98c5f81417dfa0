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
}

UpgradeData* UpgradeMgr::GetUpgradeData(UpgradeCdt upgradeCdt) const {
    auto it = DicBuild.find(upgradeCdt);
    if (it == DicBuild.end()) {
        platform::Log::Error("UpgradeMgr has no entry for " + EnumName(upgradeCdt));
        return nullptr;
    }
    return it->second;
}
