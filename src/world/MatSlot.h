// SPDX-License-Identifier: MIT
#pragma once
// The chest and the rocket keep wood, stone and ore in three slots, in that order.
#include "foundation/core/Enums.h"

// The slot of a material, or -1 for one that has none (food, metal, none).
inline int MatSlotOf(PickCdt pickCdt) {
    switch (pickCdt) {
        case PickCdt::Wood:
            return 0;
        case PickCdt::Stone:
            return 1;
        case PickCdt::Ore:
            return 2;
        default:
            return -1;
    }
}
