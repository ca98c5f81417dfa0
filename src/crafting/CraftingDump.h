// SPDX-License-Identifier: MIT
#pragma once
// The crafting queue, its displays and the rocket as the sim's "dump state" prints them.
#include <nlohmann/json.hpp>

// {"craft": {...}, "rocket": {...}}; the rocket part is null before the level places it.
nlohmann::json DumpCrafting();
