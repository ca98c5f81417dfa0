// SPDX-License-Identifier: MIT
#pragma once
// The tips of the tips table, sorted by kind, and whether the build button starts with its tip.
#include <string>
#include <vector>

#include "foundation/core/Singleton.h"

class TipSumMgr : public Singleton<TipSumMgr> {
  public:
    // Texts in table order, one list per BuildTipType.
    std::vector<std::string> BuildTips;
    std::vector<std::string> WaitTips;
    std::vector<std::string> FriendTips;
    std::vector<std::string> UpgradeTips;
    std::vector<std::string> EndTips;

    const std::string SHOWTIP_ = "SHOWTIP";
    const std::string SHOWTIP = SHOWTIP_;

    // Nothing in the game changes it, so it keeps its saved value (true on a fresh save).
    bool ShowTip() const { return m_ShowTip; }
    void SetShowTip(bool value);

    void Init() { LoadData(); }
    void Clear() {}
    void InitMsg() {}
    void ClearMsg() {}

    // Reads SHOWTIP (written back) and rebuilds the lists from the tips table.
    void LoadData();
    int GetBuildTipsCount() const { return static_cast<int>(BuildTips.size()); }

  private:
    bool m_ShowTip = true;
};
