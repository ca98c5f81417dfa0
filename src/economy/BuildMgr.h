#pragma once
#include "foundation/core/Singleton.h"

// The building catalogue: levels, costs and unlock order.
class BuildMgr : public Singleton<BuildMgr> {
  public:
    void Init() {}
    void Clear() {}
    void InitMsg() {}
    void ClearMsg() {}
    void SetView() {}
};
