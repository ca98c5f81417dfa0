// SPDX-License-Identifier: MIT
#pragma once
// The placed functions' runtime state as the sim's "dump state" prints it: {"functions": [...]},
// one entry per function (its state, whether it is shown, which level models stand).
#include <nlohmann/json.hpp>

nlohmann::json DumpFunctions();
