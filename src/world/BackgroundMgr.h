#pragma once
#include "foundation/core/Singleton.h"

// The set pieces, the camp fire and the wandering reward objects.
class BackgroundMgr : public Singleton<BackgroundMgr> {
  public:
    void Init() {}
    void Clear() {}
    void InitMsg() {}
    void ClearMsg() {}
    void Updata() {}
};
