#pragma once
#include "foundation/core/Singleton.h"

// The tutorial tips.
class TipSumMgr : public Singleton<TipSumMgr> {
  public:
    void Init() {}
    void Clear() {}
    void InitMsg() {}
    void ClearMsg() {}
};
