// SPDX-License-Identifier: MIT
#include "windows/CraftHandOff.h"

#include "crafting/TaskMgr.h"
#include "economy/BuildData.h"
#include "economy/functions/FunctionMgr.h"
#include "economy/functions/FunctionView.h"
#include "platform/core/Log.h"

// Makes one chosen entry the current craft: its material list goes to TaskMgr, the function's view
// changes state if there is one, and TaskMgr then learns which function it is. The range check
// stands before all three, so a bad number changes nothing and the cast only sees 0 up to the
// count less one.
void CraftHandOff::Start(const BuildData& data, int32_t function, FunctionState state) {
    if (function < 0 || function >= static_cast<int32_t>(FunctionMgr::kFunctionCount)) {
        platform::Log::Error("no function " + std::to_string(function) + " to craft");
        return;
    }
    const auto cdt = static_cast<FunctionCdt>(function);
    TaskMgr::Instance().ChangeData(data.GetMaterialList());
    if (FunctionView* view = FunctionMgr::Instance().GetView(cdt)) view->ChangeState(state);
    SetCraftingFunction(cdt);
}

bool CraftHandOff::CanMetal() {
    return TaskMgr::Instance().CanMetal();
}

void CraftHandOff::SetCraftingFunction(FunctionCdt functionCdt) {
    TaskMgr::Instance().SetCraftingFunction(functionCdt);
}
