#pragma once
#include "foundation/core/Singleton.h"

// The crew: worker bodies and the work scheduler.
class PlayerMgr : public Singleton<PlayerMgr> {
  public:
    void Init() {}
    void Clear() {}
    void InitMsg() {}
    void ClearMsg() {}
    void OnUpdate() {}
};
