// SPDX-License-Identifier: MIT
#include "foundation/refdata/RefDataMgr.h"

#include "foundation/refdata/RefBase.h"

// Fills the three reference tables one after another, each into its own row class's cache.
void RefDataMgr::InitBasic() {
    LoadGeneric(RefBuildTips::cacheMap());
    LoadGeneric(RefBuild::cacheMap());
    LoadGeneric(RefUpgrade::cacheMap());
}
