// SPDX-License-Identifier: MIT
#pragma once
// The economy's runtime state as the sim's "dump state" prints it: stock, tuning values,
// building catalogue and worker skills.
#include <nlohmann/json.hpp>

nlohmann::json DumpEconomy();
