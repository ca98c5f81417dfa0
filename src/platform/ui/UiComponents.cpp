// SPDX-License-Identifier: MIT
#include "platform/ui/UiComponents.h"

#include "platform/resources/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollList.h"
#include "platform/ui/Widgets.h"

namespace platform {

// Ties each interface component class to its string name in the component registry, spelled like
// the class itself, so a new widget class needs its own Register line here to join them.
void RegisterUiComponents() {
    ComponentRegistry::Register<RectTransform>("RectTransform");
    ComponentRegistry::Register<Canvas>("Canvas");
    ComponentRegistry::Register<Text>("Text");
    ComponentRegistry::Register<Image>("Image");
    ComponentRegistry::Register<Button>("Button");
    ComponentRegistry::Register<ScrollList>("ScrollList");
}

}  // namespace platform
