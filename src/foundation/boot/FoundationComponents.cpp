/*
 * Enters Launch and CoDelegator in the platform's component registry, each under its own class
 * name.
 */
#include "foundation/boot/GameApp.h"
#include "foundation/boot/Launch.h"
#include "foundation/scene/CoDelegator.h"
#include "platform/resources/ComponentRegistry.h"

void RegisterFoundationComponents() {
    using platform::ComponentRegistry;
    ComponentRegistry::Register<Launch>("Launch");
    ComponentRegistry::Register<CoDelegator>("CoDelegator");
}
