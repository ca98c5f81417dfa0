// SPDX-License-Identifier: MIT
#include "crafting/GuideDump.h"

#include "crafting/TaskMgr.h"

nlohmann::json DumpGuide() {
    TaskGuide& guide = TaskMgr::Instance().guide();
    nlohmann::json pointsAt = nullptr;
    // Asking past the last step would log an error the dump did not cause.
    if (guide.BuildGuideNum() >= 0 && guide.BuildGuideNum() < TaskGuide::kSteps)
        pointsAt = guide.GetGuideNum();
    return {{"guide",
             {{"Guide", EnumName(guide.Guide())},
              {"BuildGuideNum", guide.BuildGuideNum()},
              {"GetGuideNum", pointsAt}}}};
}
