// SPDX-License-Identifier: MIT
#include "crafting/QueueCraftSite.h"

#include "crafting/TaskMgr.h"

// Forwards the placed functions' craft requests unchanged to the TaskMgr singleton, keeping no
// state itself.
void QueueCraftSite::ShowCraft(FunctionView* view, platform::Vec3 pos, CraftingCdt state,
                               bool showPre) {
    TaskMgr::Instance().ShowCraft(view, pos, state, showPre);
}
