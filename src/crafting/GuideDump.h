// SPDX-License-Identifier: MIT
#pragma once
// The tutorial guide as the sim's "dump state" prints it.
#include <nlohmann/json.hpp>

// {"guide": {"Guide": "Craft", "BuildGuideNum": 0, "GetGuideNum": 0}}; GetGuideNum is null
// once every step is done.
nlohmann::json DumpGuide();
