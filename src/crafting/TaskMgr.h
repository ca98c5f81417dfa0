#pragma once
#include "foundation/core/Enums.h"
#include "foundation/core/Singleton.h"
#include "platform/core/Math.h"

class FunctionView;

// The crafting queue: one craft at a time.
class TaskMgr : public Singleton<TaskMgr> {
  public:
    void Init() {}
    void Clear() {}
    void InitMsg() {}
    void ClearMsg() {}

    // Filled in with the crafting queue: allows recipes with metal from now on (saved).
    void SetCanMetal(bool value) { (void)value; }

    // Filled in with the tutorial guide; a fresh save is in stage Craft.
    GuideCdt Guide() const { return GuideCdt::Craft; }
    // Filled in with the tutorial guide: the guide moves on to its next step.
    void GuideNumAdd() {}
    // Filled in with the tutorial guide: after the Backpack the player is led to upgrades.
    void GuideToUpgrade() {}

    // Filled in with the crafting displays: the crafting panel (and, for a new function, the
    // pre-build marker) over the function being crafted or upgraded.
    void ShowCraft(FunctionView* view, platform::Vec3 pos, CraftingCdt state, bool showPre) {
        (void)view, (void)pos, (void)state, (void)showPre;
    }
};
