// SPDX-License-Identifier: MIT
// "check": the rules the running game must never break, judged on the state as it stands.
#include "SimCommands.h"
#include "foundation/core/Invariants.h"

void RegisterCheckCommands() {
    RegisterSimCommand(
        "check",
        "check - judge every rule of the running game: "
        "{\"check\":{\"ok\":...,\"violations\":[...]}}",
        [](SimContext& ctx, const std::vector<std::string>& args, std::string& error) {
            if (!NoArgs(args, error)) return false;
            const std::vector<std::string> violations = Invariants::Evaluate();
            ctx.EmitJson({{"check", {{"ok", violations.empty()}, {"violations", violations}}}});
            return true;
        });
}
