// SPDX-License-Identifier: MIT
// "dump guide": the tutorial guide's stage and step on its own line.
#include "SimCommands.h"
#include "crafting/GuideDump.h"

void RegisterGuideCommands() {
    RegisterSimDump("guide", "dump guide - the tutorial guide's stage and step",
                    [](SimContext& ctx, const std::vector<std::string>& args, std::string& error) {
                        if (!NoArgs(args, error)) return false;
                        ctx.EmitJson(DumpGuide());
                        return true;
                    });
}
