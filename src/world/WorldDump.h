#pragma once
// The world's runtime state as the sim's "dump state" prints it: functions, every resource
// node, the camera and the two wandering reward objects.
#include <nlohmann/json.hpp>

nlohmann::json DumpWorld();
