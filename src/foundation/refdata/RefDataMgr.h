#pragma once
#include "foundation/core/Singleton.h"

// Loads the three reference tables at boot, before the level starts.
class RefDataMgr : public Singleton<RefDataMgr> {
  public:
    void InitBasic();
};
