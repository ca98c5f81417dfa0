#pragma once
#include "foundation/core/Singleton.h"

// The twelve functions standing on the island.
class FunctionMgr : public Singleton<FunctionMgr> {
  public:
    void Init() {}
    void Clear() {}
    void InitMsg() {}
    void ClearMsg() {}
    void SetView() {}
};
