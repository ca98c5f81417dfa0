// SPDX-License-Identifier: MIT
#include "workers/WorkersComponents.h"

#include "platform/resources/ComponentRegistry.h"
#include "workers/PlayerControl.h"
#include "workers/WorkersInvariants.h"

// Makes PlayerControl known to the component registry by name and installs the crew's invariant
// checks.
void RegisterWorkersComponents() {
    platform::ComponentRegistry::Register<PlayerControl>("PlayerControl");
    RegisterWorkersInvariants();
}
