// SPDX-License-Identifier: MIT
#pragma once
// The crafting queue as the placed functions' craft site: TaskMgr::ShowCraft.
#include "economy/functions/CraftSite.h"

class QueueCraftSite : public CraftSite {
  public:
    void ShowCraft(FunctionView* view, platform::Vec3 pos, CraftingCdt state,
                   bool showPre) override;
};
