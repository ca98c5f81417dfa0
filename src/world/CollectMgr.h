#pragma once
#include "foundation/core/Singleton.h"

// The four resource fields.
class CollectMgr : public Singleton<CollectMgr> {
  public:
    void Init() {}
    void Clear() {}
    void InitMsg() {}
    void ClearMsg() {}
    void SetView() {}
};
