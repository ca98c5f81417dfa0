// SPDX-License-Identifier: MIT
#pragma once
// What a craft or upgrade press hands to the crafting queue and its display, in the one
// order every dialog uses: the recipe becomes the queue, the function's place in the world
// shows it is being crafted, and the crafting display remembers which function it is.
#include <cstdint>

#include "foundation/core/Enums.h"

class BuildData;

class CraftHandOff {
  public:
    // `state` is Lock for a new function (and for the function upgrade window), Upgrade for
    // the craft list's upgrade button.
    // `function` is the entry's item number less 100; one outside the twelve functions is
    // logged and hands nothing over.
    static void Start(const BuildData& data, int32_t function, FunctionState state);
    // Recipes that need metal may be crafted (the Smelter stands).
    static bool CanMetal();
    // The crafting display's function (TaskMgr::SetCraftingFunction), saved under "FUNCTIONCDT".
    static void SetCraftingFunction(FunctionCdt functionCdt);
};
