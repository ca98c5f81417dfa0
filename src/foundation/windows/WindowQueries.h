// SPDX-License-Identifier: MIT
#pragma once
// The open windows as the sim reports them.
#include <nlohmann/json.hpp>

// In opening order: [{"name", "object", "layer", "group", "shown"}, ...].
nlohmann::json DumpWindows();
