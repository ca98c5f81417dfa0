// SPDX-License-Identifier: MIT
#include "economy/EconomyComponents.h"

#include "economy/CulMgr.h"
#include "economy/EconomyInvariants.h"
#include "platform/resources/ComponentRegistry.h"

// Registers CulMgr under its type name, then adds the economy's stock rule.
void RegisterEconomyComponents() {
    platform::ComponentRegistry::Register<CulMgr>("CulMgr");
    RegisterEconomyInvariants();
}
