// SPDX-License-Identifier: MIT
#pragma once
// Where a placed function being built or upgraded asks for the crafting display over its
// place: the panel (and, for a new function, the pre-build marker). The crafting queue
// implements it (QueueCraftSite); the spine installs that one; the default shows nothing.
#include <memory>

#include "foundation/core/Enums.h"
#include "foundation/core/SeamSlot.h"
#include "platform/core/Math.h"

class FunctionView;

class CraftSite {
  public:
    virtual ~CraftSite() = default;

    static CraftSite& Get() { return SeamSlot<CraftSite>::Get(); }
    static void Install(std::unique_ptr<CraftSite> site) {
        SeamSlot<CraftSite>::Install(std::move(site));
    }

    // The display for `view` at `pos` in `state`; `showPre` adds the pre-build marker.
    virtual void ShowCraft(FunctionView* view, platform::Vec3 pos, CraftingCdt state,
                           bool showPre) {
        (void)view, (void)pos, (void)state, (void)showPre;
    }
};
