// SPDX-License-Identifier: MIT
#pragma once
// The crew's runtime state as the sim's "dump state" prints it: every body ("workers") and
// the roster's counts with the scheduler's mode ("roster").
#include <nlohmann/json.hpp>

nlohmann::json DumpWorkers();
