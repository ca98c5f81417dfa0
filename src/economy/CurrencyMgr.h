#pragma once
#include "foundation/core/Singleton.h"

// The stock of wood, stone, food and ore.
class CurrencyMgr : public Singleton<CurrencyMgr> {
  public:
    void Init() {}
    void Clear() {}
    void InitMsg() {}
    void ClearMsg() {}
};
