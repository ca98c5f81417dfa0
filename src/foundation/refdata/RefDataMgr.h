// SPDX-License-Identifier: MIT
#pragma once
#include "foundation/core/Singleton.h"
#include "foundation/refdata/BaseRefDataMgr.h"

// Loads the three reference tables at boot, before the level starts.
class RefDataMgr : public Singleton<RefDataMgr>, public BaseRefDataMgr {
  public:
    // Synchronous: every table is complete when this returns.
    void InitBasic();
};
