// SPDX-License-Identifier: MIT
#pragma once
// One entry of the building catalogue: the function's saved level, the cost of its next
// level, its place in the unlock order, and what its level means for the tuning values.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/core/Enums.h"
#include "foundation/core/Send.h"
#include "foundation/refdata/RefBase.h"
#include "platform/scene/Handle.h"

class BuildInfo;

class BuildData {
  public:
    BuildData(BuildInfo* owner, const RefBuild& row);
    // Entries live for the run; one that goes away takes its subscriptions with it, and a
    // delivery already under way skips it.
    ~BuildData();
    BuildData(const BuildData&) = delete;
    BuildData& operator=(const BuildData&) = delete;

    // The row of function k carries item number kFirstItemID + k.
    static constexpr int32_t kFirstItemID = 100;

    std::string BUILDLV;
    std::string BUILDLV_;
    int32_t m_BuildLv = 0;
    const int32_t BuildLvMax = 10;
    BuildInfo* buildInfo = nullptr;
    RefBuild refBuild;
    BuildState buildState = BuildState::Show;
    FunctionCdt functionCdt = FunctionCdt::Axe;
    // Wood, Stone and Metal the next level costs; index = Mat value. Not rounded here.
    std::vector<double> MatNum;

    const platform::LifeToken& Life() const { return life_; }

    int32_t BuildLv() const { return m_BuildLv; }
    // A level above BuildLvMax is never stored.
    void SetBuildLv(int32_t value);

    double GetMaterialNum(Mat mat) const;
    void RefreshData();
    // How many materials the next level needs: Wood, then Stone, then Metal.
    int GetMaterialHaveNum() const;
    // The recipe of the next level, as handed to the crafting queue.
    std::vector<double> GetMaterialList() const;
    void ChangeState();

    void BuildDataUpMsg(const MsgArgs& args);
    // The level goes up one; what that does outside the economy goes through the installed
    // LevelEffects, at the same points as always: first build, look, effect, sound, guide.
    void LevelUp();
    // Applies the level to the tuning values.
    void ToFunction();

  private:
    platform::LifeToken life_;
    void InitData();
    void InitMsg();
    void ClearMsg();
    void RefreshDataMsg(const MsgArgs& args);
    void FirstBuild();
};
