// SPDX-License-Identifier: MIT
#include "world/WorldComponents.h"

#include "platform/resources/ComponentRegistry.h"
#include "world/AutoRec.h"
#include "world/BigItemControl.h"
#include "world/CollectFControl.h"
#include "world/OccupyControl.h"
#include "world/RocketControl.h"
#include "world/RotateProxy.h"
#include "world/SmallItemControl.h"
#include "world/TreasureControl.h"
#include "world/WorldInvariants.h"

// Ties eight component classes to string names in the platform's registry, then adds the world's
// invariant checks. Each name is a literal of its own, not derived from the class, so renaming a
// class leaves its registered name as it was; a new world component needs a line here too.
void RegisterWorldComponents() {
    using platform::ComponentRegistry;
    ComponentRegistry::Register<OccupyControl>("OccupyControl");
    ComponentRegistry::Register<CollectFControl>("CollectFControl");
    ComponentRegistry::Register<BigItemControl>("BigItemControl");
    ComponentRegistry::Register<SmallItemControl>("SmallItemControl");
    ComponentRegistry::Register<AutoRec>("AutoRec");
    ComponentRegistry::Register<RotateProxy>("RotateProxy");
    ComponentRegistry::Register<TreasureControl>("TreasureControl");
    ComponentRegistry::Register<RocketControl>("RocketControl");
    RegisterWorldInvariants();
}
