// SPDX-License-Identifier: MIT
#include "foundation/FoundationComponents.h"

#include "foundation/scene/CoDelegator.h"
#include "foundation/scene/FxCoinProxy.h"
#include "foundation/scene/GainCoinCtrl.h"
#include "foundation/windows/UIRootTwoD.h"
#include "foundation/windows/WindowInfo.h"
#include "platform/resources/ComponentRegistry.h"

// Registers the foundation's scene and window components with the component registry, each under a
// text name. A renamed class keeps its old key unless the string is changed as well.
void RegisterFoundationComponents() {
    using platform::ComponentRegistry;
    ComponentRegistry::Register<CoDelegator>("CoDelegator");
    ComponentRegistry::Register<WindowInfo>("WindowInfo");
    ComponentRegistry::Register<UIRootTwoD>("UIRootTwoD");
    ComponentRegistry::Register<FxCoinProxy>("FxCoinProxy");
    // The key comes from the class's own constant, so it is changed there and not here.
    ComponentRegistry::Register<GainCoinCtrl>(std::string(GainCoinCtrl::kTypeName));
}
