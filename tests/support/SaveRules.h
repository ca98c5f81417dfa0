// SPDX-License-Identifier: MIT
#pragma once
// The rules between saved keys that no run of the game can break (docs/save-file.md, "Keys that
// agree with one another"), checked on a save: after a kill, the file must still be one that the
// game could have left.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/store/KeyValueStore.h"

struct SaveLimits {
    int32_t maxPlayers = 11;  // the crew's room: CulMgr's MaxPlayerNum in the start scene
};

// One line per broken rule, naming the rule and the keys with their values; empty when every
// rule holds. A missing key counts as its default (docs/save-keys.md).
std::vector<std::string> BrokenSaveRules(const std::vector<platform::StoreEntry>& entries,
                                         const SaveLimits& limits = {});

// The file at `path` as the next start would find it: it passes `PRAGMA quick_check` (checked
// first, on the file as it was left), opens as it is (neither new nor moved aside) and breaks no
// rule. One line per fault; empty when sound. Opening folds its WAL in, as a start does.
std::vector<std::string> CheckSaveFile(const std::string& path, const SaveLimits& limits = {});
