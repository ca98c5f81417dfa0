#pragma once
#include "foundation/core/Enums.h"

// The tutorial guide's half of the crafting queue: which stage the guide is in and which
// catalogue entry it points at. TaskMgr owns one and forwards its guide calls here.
class TaskGuide {
  public:
    // Filled in with the tutorial guide: reads its saved keys.
    void Init() {}
    void Clear() {}

    // Filled in with the tutorial guide; a fresh save is in stage Craft.
    GuideCdt Guide() const { return GuideCdt::Craft; }
    // Filled in with the tutorial guide: the guide moves on to its next step.
    void GuideNumAdd() {}
    // Filled in with the tutorial guide: after the Backpack the player is led to upgrades.
    void GuideToUpgrade() {}
};
