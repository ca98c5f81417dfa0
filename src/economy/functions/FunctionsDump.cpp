// SPDX-License-Identifier: MIT
#include "economy/functions/FunctionsDump.h"

#include "economy/functions/FunctionMgr.h"
#include "economy/functions/FunctionView.h"

using nlohmann::json;

// Walks FunctionMgr's views in list order and turns the live ones into JSON objects, with enum
// values written as names. It changes nothing, and with no views built the array is simply empty.
json DumpFunctions() {
    json out = json::array();
    for (const auto& view : FunctionMgr::Instance().functionViews) {
        if (!view) continue;
        json models = json::array();
        // This is the model's own flag, while "shown" below asks about the whole hierarchy, so a
        // model can read true under a hidden function.
        for (const auto& m : view->GradeModel) models.push_back(m && m->activeSelf());
        out.push_back({{"function", EnumName(view->functionCdt)},
                       {"state", EnumName(view->functionState())},
                       {"shown", view->ObjectGo && view->ObjectGo->activeInHierarchy()},
                       {"levelModels", models}});
    }
    return {{"functions", out}};
}
