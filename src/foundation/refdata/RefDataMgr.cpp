#include "foundation/refdata/RefDataMgr.h"

void RefDataMgr::InitBasic() {}
