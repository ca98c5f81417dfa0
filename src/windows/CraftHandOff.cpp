#include "windows/CraftHandOff.h"

#include "crafting/TaskMgr.h"
#include "economy/BuildData.h"
#include "economy/FunctionMgr.h"
#include "economy/FunctionView.h"
#include "foundation/core/LocalSave.h"
#include "platform/core/Log.h"

namespace {
// The queue's and the display's own keys. The queue saves CANMETAL whenever it changes, so
// the saved word is its current answer; the display reads FUNCTIONCDT when a craft resumes.
const char* const kCanMetalKey = "CANMETAL";
const char* const kFunctionKey = "FUNCTIONCDT";
}  // namespace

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
    return LocalSave::GetBool(kCanMetalKey, false);
}

void CraftHandOff::SetCraftingFunction(FunctionCdt functionCdt) {
    LocalSave::SetInt(kFunctionKey, ToInt(functionCdt));
}
