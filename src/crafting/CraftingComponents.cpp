// SPDX-License-Identifier: MIT
#include "crafting/CraftingComponents.h"

#include "crafting/CraftingControl.h"
#include "crafting/CraftingInvariants.h"
#include "crafting/PreBuildControl.h"
#include "platform/resources/ComponentRegistry.h"

// Registers the two crafting components under their names, then adds the queue and rocket rules to
// the invariant checks.
void RegisterCraftingComponents() {
    platform::ComponentRegistry::Register<CraftingControl>("CraftingControl");
    platform::ComponentRegistry::Register<PreBuildControl>("PreBuildControl");
    RegisterCraftingInvariants();
}
