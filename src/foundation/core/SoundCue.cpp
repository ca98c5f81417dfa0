// SPDX-License-Identifier: MIT
#include "foundation/core/SoundCue.h"

// Finds a cue's name by its position, so the table must keep the enum's order; a value past the
// last cue answers "?" instead of reading beyond the table.
std::string_view SoundCueName(SoundCue cue) {
    static constexpr std::string_view kNames[kSoundCueCount] = {
        "TreeHit",       "RockHit",      "NodePicked",   "StorageDrop", "CraftDelivered",
        "CraftFinished", "LevelUp",      "FriendJoined", "SkillBought", "ButtonPressed",
        "WindowOpened",  "RocketLaunch", "SheepPass",    "UfoPass"};
    const auto i = static_cast<size_t>(cue);
    return i < kSoundCueCount ? kNames[i] : std::string_view("?");
}
