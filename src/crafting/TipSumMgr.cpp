// SPDX-License-Identifier: MIT
#include "crafting/TipSumMgr.h"

#include "foundation/core/LocalSave.h"
#include "foundation/refdata/RefBase.h"

// Keeps the show-tip flag in memory and in the save together, and sorts the texts of the tips
// table into five lists by kind; Init runs LoadData, which reads the flag and then refills the
// lists.
void TipSumMgr::SetShowTip(bool value) {
    m_ShowTip = value;
    LocalSave::SetBool(SHOWTIP, value);
}

void TipSumMgr::LoadData() {
    m_ShowTip = LocalSave::GetBool(SHOWTIP, true);
    // The lists follow the table at every start; a second start must not double them.
    BuildTips.clear();
    WaitTips.clear();
    FriendTips.clear();
    UpgradeTips.clear();
    EndTips.clear();
    for (const auto& [itemID, row] : RefBuildTips::cacheMap()) {
        // A row whose kind matches none of the cases goes into no list, without a log line.
        switch (row.tipType) {
            case BuildTipType::Build:
                BuildTips.push_back(row.tips);
                break;
            case BuildTipType::Wait:
                WaitTips.push_back(row.tips);
                break;
            case BuildTipType::Friend:
                FriendTips.push_back(row.tips);
                break;
            case BuildTipType::Upgrade:
                UpgradeTips.push_back(row.tips);
                break;
            case BuildTipType::End:
                EndTips.push_back(row.tips);
                break;
        }
    }
}
