// SPDX-License-Identifier: MIT
#pragma once
// The building catalogue: one entry per function, its level, its cost and the unlock order.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "economy/BuildInfo.h"
#include "foundation/core/Enums.h"
#include "foundation/core/Singleton.h"

class BuildMgr : public Singleton<BuildMgr> {
  public:
    std::string BUILDNUM;
    const std::string BUILDNUM_ = "BUILDNUM";
    int32_t m_BuildNum = 1;
    // One per row of the building table, in table order: row k is function k.
    std::vector<std::unique_ptr<BuildInfo>> buildInfos;
    std::map<FunctionCdt, BuildInfo*> DicBuild;

    // How many catalogue entries are unlocked for building; saved at every change.
    int32_t BuildNum() const { return m_BuildNum; }
    void SetBuildNum(int32_t value);

    void Init();
    void Clear() {}
    void InitMsg() {}
    void ClearMsg() {}
    void SetView();
    void ChangeState();
    // Replays every level into the tuning values, Axe first, Platform last.
    void RefreshFunction();

    int GetBuildLv(FunctionCdt functionCdt) const;
    BuildData* GetBuildData(FunctionCdt functionCdt) const;
    std::vector<BuildData*> GetDataList() const;

  private:
    void LoadData();
    void InitDic();
};
