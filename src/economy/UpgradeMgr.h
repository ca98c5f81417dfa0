#pragma once
#include "foundation/core/Singleton.h"

// The six worker skills.
class UpgradeMgr : public Singleton<UpgradeMgr> {
  public:
    void Init() {}
    void Clear() {}
    void InitMsg() {}
    void ClearMsg() {}
};
