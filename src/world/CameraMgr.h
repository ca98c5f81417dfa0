#pragma once
#include "foundation/core/Singleton.h"

// The island's one camera.
class CameraMgr : public Singleton<CameraMgr> {
  public:
    void Init() {}
    void Clear() {}
    void InitMsg() {}
    void ClearMsg() {}
};
