// SPDX-License-Identifier: MIT
// Commands that inspect the game's state: "dump state".
#include "SimCommands.h"
#include "ads/AdsDump.h"
#include "crafting/CraftingDump.h"
#include "crafting/GuideDump.h"
#include "economy/EconomyDump.h"
#include "economy/functions/FunctionsDump.h"
#include "workers/WorkersDump.h"
#include "world/WorldDump.h"

namespace {

// One object: the economy's sections (stock, tuning, catalogue, skills) beside the world's
// (functions, fields, camera, sheep and UFO), the crew's (workers, roster),
// the crafting queue's, the rocket's and the guide's, and the adverts'.
nlohmann::json DumpState() {
    nlohmann::json state = DumpEconomy();
    for (const nlohmann::json& part :
         {DumpFunctions(), DumpWorld(), DumpWorkers(), DumpCrafting(), DumpGuide()})
        for (auto it = part.begin(); it != part.end(); ++it) state[it.key()] = it.value();
    state["ads"] = DumpAds();
    return nlohmann::json{{"state", state}};
}

}  // namespace

void RegisterStateCommands() {
    RegisterSimDump("state",
                    "dump state - the runtime state: stock, tuning, catalogue, skills, "
                    "functions, fields, camera, sheep and UFO, workers and roster",
                    [](SimContext& ctx, const std::vector<std::string>& args, std::string& error) {
                        if (!NoArgs(args, error)) return false;
                        ctx.EmitJson(DumpState());
                        return true;
                    });
}
