#include "economy/CulMgr.h"
#include "foundation/boot/GameApp.h"
#include "platform/resources/ComponentRegistry.h"

void RegisterEconomyComponents() {
    platform::ComponentRegistry::Register<CulMgr>("CulMgr");
}
