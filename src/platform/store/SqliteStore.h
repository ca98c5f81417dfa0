// SPDX-License-Identifier: MIT
#pragma once
// The game's save: one SQLite file holding the key/value store. See docs/save-file.md.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/store/KeyValueStore.h"

namespace platform {

// Marks a SQLite file as a Liftoff Isle save ("LIFT").
inline constexpr int32_t kSaveApplicationId = 0x4C494654;
// The layout this build reads and writes; a file with a higher number came from a newer game.
inline constexpr int32_t kSaveSchemaVersion = 1;

enum class OpenOutcome {
    Opened,          // the existing save was read
    Created,         // no save yet (missing, 0-byte or empty database): a new game
    RecoveredFresh,  // the file was damaged or not a save, kept aside, and a new save started
    Refused,         // the save cannot be used now (the machine, another game, a newer game, a
                     // path that is no file): no store, and the file left exactly as it was
};

const char* OpenOutcomeName(OpenOutcome outcome);

struct OpenReport {
    OpenOutcome outcome = OpenOutcome::Opened;
    std::string reason;  // why the file at the path was not used; empty when it was
    std::string keptAs;  // where the unusable file now is; empty when nothing was moved
};

// The journal SQLite keeps beside the save. Wal (the default): a commit is an append to the
// -wal file. Rollback ("DELETE"): pages are copied to a -journal that the commit deletes, so
// between frames the save is one file; for file systems that store whole files at a time (the
// browser's), where a -wal would be copied whole at every sync. Set before opening.
enum class SaveJournal { Wal, Rollback };
void SetSaveJournal(SaveJournal journal);

// Answers the store, or null when the outcome is Refused; anything but Opened/Created has been
// logged as one error line. The store holds the save's lock (SaveFile.h) until it goes: a second
// open of the same save, in this process or another, is Refused. The store is a class of
// SqliteStore.cpp: callers only see KeyValueStore.
std::unique_ptr<KeyValueStore> OpenSqliteStore(const std::string& path);
std::unique_ptr<KeyValueStore> OpenSqliteStore(const std::string& path, OpenReport& report);

}  // namespace platform
