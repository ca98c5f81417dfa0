/*
 * Registers the economy's two component types under their names and then its invariants, all
 * through one call.
 */
#include "economy/CulMgr.h"
#include "economy/FunctionView.h"
#include "economy/EconomyComponents.h"
#include "economy/EconomyInvariants.h"
#include "platform/resources/ComponentRegistry.h"

void RegisterEconomyComponents() {
    platform::ComponentRegistry::Register<CulMgr>("CulMgr");
    platform::ComponentRegistry::Register<FunctionView>("FunctionView");
    RegisterEconomyInvariants();
}
