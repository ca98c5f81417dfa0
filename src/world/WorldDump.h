// SPDX-License-Identifier: MIT
#pragma once
// The world's runtime state as the sim's "dump state" prints it: every resource node, the
// camera, the two wandering reward objects and the treasure chest (the placed functions dump
// themselves: economy/functions/FunctionsDump.h).
#include <nlohmann/json.hpp>

nlohmann::json DumpWorld();
