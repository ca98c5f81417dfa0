// Commands that inspect the game's state: "dump state".
#include "SimCommands.h"
#include "economy/EconomyDump.h"
#include "world/WorldDump.h"

namespace {

// One object: the economy's sections (stock, tuning, catalogue, skills) beside the world's
// (functions, fields, camera, sheep and UFO).
nlohmann::json DumpState() {
    nlohmann::json state = DumpEconomy();
    nlohmann::json world = DumpWorld();
    for (auto it = world.begin(); it != world.end(); ++it) state[it.key()] = it.value();
    return nlohmann::json{{"state", state}};
}

}  // namespace

void RegisterStateCommands() {
    RegisterSimDump("state",
                    "dump state - the runtime state: stock, tuning, catalogue, skills, "
                    "functions, fields, camera, sheep and UFO",
                    [](SimContext& ctx, const std::vector<std::string>& args, std::string& error) {
                        if (!NoArgs(args, error)) return false;
                        ctx.EmitJson(DumpState());
                        return true;
                    });
}
