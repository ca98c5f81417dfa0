// SPDX-License-Identifier: MIT
#include "economy/functions/FunctionsComponents.h"

#include "economy/functions/FunctionView.h"
#include "platform/resources/ComponentRegistry.h"

// Ties the name "FunctionView" to its class in the component registry.
void RegisterFunctionsComponents() {
    platform::ComponentRegistry::Register<FunctionView>("FunctionView");
}
