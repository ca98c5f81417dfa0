// SPDX-License-Identifier: MIT
#include "crafting/CraftingDump.h"

#include "crafting/CraftingControl.h"
#include "crafting/PreBuildControl.h"
#include "crafting/TaskMgr.h"
#include "economy/CulMgr.h"
#include "economy/functions/FunctionView.h"
#include "world/BackgroundMgr.h"
#include "world/RocketControl.h"

using nlohmann::json;

namespace {

// Builds the JSON snapshot of the crafting state: DumpCraft reads the queue, panel, timer and
// marker through TaskMgr, DumpRocket reads the rocket through BackgroundMgr, and DumpCrafting
// joins the two. DumpCraft resolves its handles to raw pointers first and gives each absent object
// a substitute: null for the function and the site, -1 for the marker's stage, 0 for the times and
// false for the flags. Its set of keys is therefore the same whether or not the panel and marker
// exist.
json DumpCraft() {
    TaskMgr& task = TaskMgr::Instance();
    json lists = json::array();
    for (int k = 1; k <= TaskMgr::kListCount; ++k) {
        const TaskMgr::CraftList& list = task.List(k);
        lists.push_back(
            {{"remaining", list.remaining}, {"total", list.total}, {"unhanded", list.unhanded}});
    }
    const CraftingControl* control = task.craftingControl.get();
    const platform::GameObject* panel = task.transCraft.get();
    const platform::GameObject* marker = task.transPreBuild.get();
    const PreBuildControl* pre = task.preBuildControl.get();
    return {{"ListNum", task.ListNum()},
            {"lists", lists},
            {"craftingCdt", EnumName(task.craftingCdt())},
            {"functionCdt", control != nullptr ? json(EnumName(control->functionCdt())) : json()},
            {"timer",
             {{"running", control != nullptr && control->StartCraft},
              {"now", control != nullptr ? control->nowTime : 0.0f},
              {"max", control != nullptr ? control->maxTime : 0.0f}}},
            {"prebuildStage", pre != nullptr ? pre->ShownStage() : -1},
            {"prebuildShown", marker != nullptr && marker->activeSelf()},
            {"CanMetal", task.CanMetal()},
            {"panelShown", panel != nullptr && panel->activeSelf()},
            {"site", task.functionView ? json(EnumName(task.functionView->functionCdt)) : json()}};
}

json DumpRocket() {
    const RocketControl* rocket = BackgroundMgr::Instance().rocketControl.get();
    if (rocket == nullptr) return nullptr;
    json delivered = json::array(), needs = json::array();
    // Both arrays are filled in slot order, so entry i of "delivered" and entry i of "needs"
    // describe the same slot.
    for (const auto& slot : rocket->RocketMatNums) {
        delivered.push_back(slot.rocketNum);
        needs.push_back(slot.rocketNumMax);
    }
    return {{"ToShow", EnumName(rocket->ToShow())},
            {"delivered", delivered},
            {"needs", needs},
            {"crafting", rocket->StartCraft},
            {"now", rocket->nowTime},
            {"flying", rocket->Flying()},
            {"IsBuildRocket", CulMgr::Instance().IsBuildRocket}};
}

}  // namespace

json DumpCrafting() {
    return {{"craft", DumpCraft()}, {"rocket", DumpRocket()}};
}
