// SPDX-License-Identifier: MIT
#pragma once
// The late game's busy crew, shared by the frame and time-away benchmarks: every function built,
// the rocket's build under way and a crew of eleven bringing it material.
#include <algorithm>
#include <map>
#include <string>

#include "world/BackgroundMgr.h"
#include "world/RocketControl.h"

namespace late_game {

// The late game: every function built, the Platform standing, the rocket's build under way
// (tapped, nothing delivered yet) and a full crew of eleven bringing wood, stone and ore to
// it from the stocked storages and the fields; the advert worker is lent too, and stands where
// it is, as it does during a rocket build. The rocket needs 225 units; before the crew could
// meet them, outside the timing, what came is taken back, so the build never reaches its two
// minutes of crafting and the crew never rests: one boot, then the same game for as long as
// the benchmark runs (the fields exhaust and regrow, the storages run dry).
inline const std::map<std::string, int>& LateGameSave() {
    static const std::map<std::string, int> keys = [] {
        static const char* kNames[] = {"Axe",        "Woodstorage", "Workbench", "Tower",
                                       "Pickaxe",    "House",       "Backpack",  "Stonestorage",
                                       "Orestorage", "Smelter",     "Forge",     "Platform"};
        std::map<std::string, int> k = {
            {"GAMELV", 1},         {"BUILDNUM1", 12},     {"GUIDE", 2},
            {"BUILDGUIDENUM", 8},  {"PLAYERNUM", 11},     {"CANMETAL", 1},
            {"FUNCTIONCDT", 11},   {"CRAFTINGCDT", 2},    {"LISTNUM", 3},
            {"LISTNUM1", 0},       {"LISTNUM2", 0},       {"LISTNUM3", 0},
            {"LISTNUM1MAX", 256},  {"LISTNUM2MAX", 256},  {"LISTNUM3MAX", 128},
            {"TOSHOW", 2},         {"ROCKETNUMMAX0", 75}, {"ROCKETNUMMAX1", 90},
            {"ROCKETNUMMAX2", 60}, {"NUM0", 70},          {"NUM1", 90},
            {"NUM3", 60},
        };
        for (int i = 0; i < 12; ++i) {
            k[std::string("FUNCTIONSTATE") + kNames[i]] = 3;
            k["BUILDLV" + std::to_string(100 + i) + "1"] = 3;
        }
        k["BUILDLV1011"] = 10;  // 70 wood
        k["BUILDLV1071"] = 8;   // 96 stone
        k["BUILDLV1081"] = 6;   // 60 ore
        k["BUILDLV1061"] = 5;   // bigger bags
        return k;
    }();
    return keys;
}
constexpr int kLateWarmUpFrames = 600;  // every worker out on its first trips
constexpr int kLateMinAtWork = 8;       // of the eleven, right after the warm-up
constexpr int kLateRefillBelow = 40;    // units still needed: less, and what came is taken back

// Units the rocket still needs, or -1 when it is not being built (or already crafting).
inline int RocketStillNeeds() {
    const RocketControl* rocket = BackgroundMgr::Instance().rocketControl.get();
    if (rocket == nullptr || rocket->ToShow() != RocketCdt::Building || rocket->StartCraft)
        return -1;
    int need = 0;
    for (const RocketControl::RocketMatNum& slot : rocket->RocketMatNums)
        need += std::max(0, slot.GetNeedNum());
    return need;
}

// What the crew brought is taken back: the rocket needs all 225 units again.
inline void RefillRocket() {
    RocketControl* rocket = BackgroundMgr::Instance().rocketControl.get();
    for (RocketControl::RocketMatNum& slot : rocket->RocketMatNums) slot.SetRocketNum(0);
    rocket->SetView();
}

}  // namespace late_game
