// SPDX-License-Identifier: MIT
#pragma once
// Saved keys of a resource node: prefix, field kind name, node number, game level, run
// together ("HP" "stone" 3 1 -> HPstone31).
#include <string>

#include "foundation/core/Enums.h"
#include "foundation/core/GameLevel.h"

inline std::string NodeKey(const std::string& prefix, CollectCdt kind, int number) {
    return prefix + EnumName(kind) + std::to_string(number) +
           std::to_string(GameLevel::Instance().GameLv());
}
