// SPDX-License-Identifier: MIT
// Commands that drive the crafting queue and the rocket the way the windows and the crew will:
// choose a craft, deliver, arrive at the site; offer, build and deliver to the rocket.
#include "SimCommands.h"
#include "crafting/CraftingControl.h"
#include "crafting/CraftingDump.h"
#include "crafting/TaskMgr.h"
#include "economy/BuildData.h"
#include "economy/BuildMgr.h"
#include "economy/functions/FunctionMgr.h"
#include "economy/functions/FunctionView.h"
#include "world/BackgroundMgr.h"
#include "world/RocketControl.h"

namespace {

// Turns script words into calls on the crafting queue, the function views and the rocket. Each
// command checks its words first, then calls the game's managers and runs one frame, so the game
// has updated before the next script line; refused input returns before that frame. The queue's
// and the rocket's deliveries share the same parsing of material and count. The dump reads the
// state without advancing time.
bool ParseMaterial(const std::string& word, PickCdt& m) {
    auto found = EnumFromName<PickCdt>(word, true);
    if (!found) return false;
    m = *found;
    return true;
}

// What the craft-and-build window does with its chosen entry.
bool Craft(SimContext& ctx, const std::vector<std::string>& args, std::string& error) {
    // A wrong number of words or an unknown name leaves `cdt` empty, which makes both pointers
    // null. The single test below then covers those cases as well as a function that has no data
    // or no view.
    auto cdt = args.size() == 1 ? EnumFromName<FunctionCdt>(args[0], true) : std::nullopt;
    BuildData* data = cdt ? BuildMgr::Instance().GetBuildData(*cdt) : nullptr;
    FunctionView* view = cdt ? FunctionMgr::Instance().GetView(*cdt) : nullptr;
    if (data == nullptr || view == nullptr) {
        error = "usage: craft FUNCTION (Axe, Woodstorage, ... Platform)";
        return false;
    }
    TaskMgr& task = TaskMgr::Instance();
    // The recipe's material list is handed to the queue before the control is started for this
    // function. Without a control the start is skipped, but the list and the view's state still
    // change.
    task.ChangeData(data->GetMaterialList());
    if (CraftingControl* control = task.Control()) control->OnStart(ToInt(*cdt));
    // Level 0 puts the view in Lock, any other level in Upgrade.
    view->ChangeState(data->BuildLv() == 0 ? FunctionState::Lock : FunctionState::Upgrade);
    ctx.Frames(1);
    return true;
}

// N within what one list of a recipe can hold, so no count the queue or the rocket keeps can
// pass the bounds of an int.
bool MaterialAndCount(const std::vector<std::string>& args, PickCdt& m, int64_t& n) {
    // The size is tested first, so both words exist when they are read. On failure `n` keeps its
    // old value, but `m` may already hold the parsed material, so callers use neither unless this
    // returns true.
    return args.size() == 2 && ParseMaterial(args[0], m) &&
           ParseIntArgIn(args[1], 0, TaskMgr::kMostUnits, n);
}

// Shared by the errors of deliver and rocket, so the limit in the text follows
// TaskMgr::kMostUnits.
const std::string kMaterialAndCount =
    "MATERIAL is Wood, Stone or Ore, N a whole number from 0 to " +
    std::to_string(TaskMgr::kMostUnits);

bool Deliver(SimContext& ctx, const std::vector<std::string>& args, std::string& error) {
    PickCdt m = PickCdt::None;
    int64_t n = 0;
    if (!MaterialAndCount(args, m, n)) {
        error = "deliver - " + kMaterialAndCount;
        return false;
    }
    // A delivery here has two halves with the same count: the units are handed out, then
    // delivered. The rocket's deliver makes only a DecreaseMatNum call, on the rocket itself.
    TaskMgr::Instance().UseMatToDecrease(m, static_cast<int>(n));
    TaskMgr::Instance().DecreaseMatNum(m, static_cast<int>(n));
    ctx.Frames(1);
    return true;
}

bool Arrive(SimContext& ctx, const std::vector<std::string>& args, std::string& error) {
    if (!NoArgs(args, error)) return false;
    TaskMgr::Instance().JudgeToCraft();
    ctx.Frames(1);
    return true;
}

bool Rocket(SimContext& ctx, const std::vector<std::string>& args, std::string& error) {
    // The pointer is fetched anew for every command and not kept, since the level's rocket may
    // differ between script lines.
    RocketControl* rocket = BackgroundMgr::Instance().rocketControl.get();
    const std::string what = args.empty() ? "" : args[0];
    PickCdt m = PickCdt::None;
    int64_t n = 0;
    // This comes before the words are judged, so without a rocket even a misspelt subcommand gets
    // this error.
    if (rocket == nullptr) {
        error = "no rocket in the level";
        return false;
    }
    // With no words `what` is empty and matches no branch, so args.begin() + 1 is formed only when
    // a first word exists. "rocket deliver Wood 5" passes {"Wood", "5"} on to MaterialAndCount; a
    // bad material or count falls through to the usage error.
    if (what == "offer" && args.size() == 1)
        rocket->ShowThis();
    else if (what == "build" && args.size() == 1)
        rocket->BuildThis();
    else if (what == "arrive" && args.size() == 1)
        rocket->JudgeToCraft();
    else if (what == "deliver" && MaterialAndCount({args.begin() + 1, args.end()}, m, n))
        rocket->DecreaseMatNum(m, static_cast<int>(n));
    else {
        error = "rocket - offer, build, arrive or deliver MATERIAL N (" + kMaterialAndCount + ")";
        return false;
    }
    ctx.Frames(1);
    return true;
}

}  // namespace

void RegisterCraftCommands() {
    RegisterSimCommand("craft", "craft FUNCTION - choose a function to craft or upgrade", Craft);
    RegisterSimCommand("deliver",
                       "deliver MATERIAL N - hand out and deliver N units to the crafting site",
                       Deliver);
    RegisterSimCommand("arrive", "arrive - a worker arrives at the crafting site", Arrive);
    RegisterSimCommand("rocket", "rocket offer|build|arrive|deliver MATERIAL N - the rocket",
                       Rocket);
    RegisterSimDump("craft", "dump craft - the crafting queue, its displays and the rocket",
                    [](SimContext& ctx, const std::vector<std::string>& args, std::string& error) {
                        if (!NoArgs(args, error)) return false;
                        ctx.EmitJson(DumpCrafting());
                        return true;
                    });
}
