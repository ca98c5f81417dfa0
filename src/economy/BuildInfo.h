// SPDX-License-Identifier: MIT
#pragma once
#include <memory>

#include "economy/BuildData.h"
#include "foundation/core/Enums.h"

// A catalogue slot: the function and its entry.
class BuildInfo {
  public:
    explicit BuildInfo(FunctionCdt cdt) : functionCdt(cdt) {}
    std::unique_ptr<BuildData> buildData;
    FunctionCdt functionCdt;
};
