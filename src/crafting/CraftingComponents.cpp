#include "foundation/boot/GameApp.h"
#include "platform/resources/ComponentRegistry.h"

void RegisterCraftingComponents() {}
