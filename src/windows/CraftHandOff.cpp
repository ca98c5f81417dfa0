// SPDX-License-Identifier: MIT
#include "windows/CraftHandOff.h"

#include "crafting/TaskMgr.h"
#include "economy/BuildData.h"
#include "economy/functions/FunctionMgr.h"
#include "economy/functions/FunctionView.h"
#include "foundation/core/LocalSave.h"
#include "platform/core/Log.h"

// The crafting display keeps its function in memory as well as under its saved key; where the
// display is part of the build it is told directly, so a craft under way ends on the right
// function. A build without it (the dialogs on their own) keeps the saved word only.
#if __has_include("crafting/CraftingControl.h")
#include "crafting/CraftingControl.h"
#define LIFTOFF_HAS_CRAFTING_DISPLAY 1
#else
#define LIFTOFF_HAS_CRAFTING_DISPLAY 0
#endif

namespace {
// The queue's and the display's own keys. The queue saves CANMETAL whenever it changes, so the
// saved word is its current answer; the display reads FUNCTIONCDT when a craft resumes.
[[maybe_unused]] const char* const kCanMetalKey = "CANMETAL";
[[maybe_unused]] const char* const kFunctionKey = "FUNCTIONCDT";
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
#if LIFTOFF_HAS_CRAFTING_DISPLAY
    return TaskMgr::Instance().CanMetal();
#else
    return LocalSave::GetBool(kCanMetalKey, false);
#endif
}

void CraftHandOff::SetCraftingFunction(FunctionCdt functionCdt) {
#if LIFTOFF_HAS_CRAFTING_DISPLAY
    if (CraftingControl* display = TaskMgr::Instance().Control()) {
        display->OnStart(ToInt(functionCdt));
        return;
    }
#endif
    LocalSave::SetInt(kFunctionKey, ToInt(functionCdt));
}
