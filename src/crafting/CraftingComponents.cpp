#include "crafting/CraftingComponents.h"
#include "platform/resources/ComponentRegistry.h"

void RegisterCraftingComponents() {}
