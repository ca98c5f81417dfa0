// SPDX-License-Identifier: MIT
#include "platform/store/SaveTransfer.h"

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>
#include <utility>

#include "platform/core/Log.h"
#include "platform/store/SaveFile.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using namespace save_file;

// How long export waits for a game that holds the save's write lock, in steps of 20 ms.
constexpr int kBusyRetries = 100;

TransferReport Failure(std::string reason) {
    TransferReport report;
    report.reason = std::move(reason);
    return report;
}

// Opens an existing file and answers what the open checks make of it. The connection is left
// unmarked, so closing it changes nothing in the file. A save to copy out (`readOnlyOk`) may be
// one this process can only read, and is itself only read: the checks' harmless write, which
// may still rewrite the file's header, runs on a copy of it (or not at all while a game runs on
// it, for that game has judged it already; nor where no copy can be made).
Inspection Check(const std::string& path, Connection& db, bool readOnlyOk = false,
                 bool gameRuns = false) {
    if (std::string problem = PathProblem(path); !problem.empty())
        return {Verdict::Unreadable, problem};
    std::string error;
    switch (HeaderOf(path, error)) {
        case Header::Database:
            break;
        case Header::NotDatabase:
            return {Verdict::Bad, "is not a SQLite database"};
        case Header::Unreadable:
            return {Verdict::Unreadable, error};
    }
    if (std::string foreign = ForeignWal(path); !foreign.empty()) return {Verdict::Bad, foreign};
    if (sqlite3_open_v2(path.c_str(), db.out(), SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        return {Verdict::Unreadable,
                std::string("cannot be opened (") + sqlite3_errmsg(db.get()) + ")"};
    }
    const bool readOnly = sqlite3_db_readonly(db.get(), "main") == 1;
    if (readOnly && !readOnlyOk) return {Verdict::Unreadable, "cannot be written (read-only)"};
    sqlite3_busy_timeout(db.get(), 2000);
    Inspection inspection = Inspect(db.get(), !readOnlyOk);
    if (inspection.verdict == Verdict::Ours && readOnlyOk && !gameRuns) {
        // No copy could be made (no room in either folder): the save passed the reads.
        Inspection copied = InspectCopy(path);
        if (copied.verdict != Verdict::Unreadable) inspection = std::move(copied);
    }
    if (inspection.verdict == Verdict::Empty) return {Verdict::Bad, "holds no save"};
    return inspection;
}

bool CopyFile(const std::string& from, const std::string& to, std::string& error) {
    std::error_code ec;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    if (ec) error = "copying '" + from + "' to '" + to + "' failed: " + ec.message();
    return !ec;
}

// Turns a checked copy into one file: its WAL folded in, rollback-journal mode, nothing beside.
std::string Settle(sqlite3* db) {
    if (std::string error = Exec(db, "PRAGMA wal_checkpoint(TRUNCATE)"); !error.empty())
        return error;
    return Exec(db, "PRAGMA journal_mode=DELETE");
}

std::string Backup(sqlite3* from, sqlite3* to) {
    sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
    if (backup == nullptr) return sqlite3_errmsg(to);
    int rc = SQLITE_OK;
    for (int tries = 0; tries < kBusyRetries; ++tries) {
        rc = sqlite3_backup_step(backup, -1);
        if (rc != SQLITE_BUSY && rc != SQLITE_LOCKED) break;
        sqlite3_sleep(20);
    }
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE) return sqlite3_errstr(rc);
    return Settle(to);
}

}  // namespace

TransferReport ExportSave(const std::string& savePath, const std::string& target) {
    const std::string file = "store: save file '" + savePath + "' ";
    auto fail = [&](std::string reason) {
        Log::Error("store: export to '" + target + "' failed: " + reason);
        return Failure(std::move(reason));
    };
    if (savePath.empty()) return fail("no save file path given");
    if (target.empty()) return fail("no file to export to given");
    if (!Exists(savePath)) return fail(file + "does not exist");
    if (std::string problem = PathProblem(savePath); !problem.empty()) return fail(file + problem);
    if (Exists(target) || HasSidecars(target))
        return fail("'" + target + "' already exists, and export never writes over a file");
    if (std::string problem = PathProblem(target); !problem.empty())
        return fail("'" + target + "' " + problem);

    // A game running on the save may go on while it is copied; without one, the lock keeps one
    // from starting, so that what this look makes beside the save can be taken away again.
    std::unique_ptr<SaveLock> lock;
    std::string lockError;
    const bool gameRuns = SaveLock::Take(savePath, lock, lockError) == SaveLock::Result::Held;
    std::optional<LeaveAsFound> asFound;
    if (!gameRuns) asFound.emplace(savePath);
    Connection source;
    const Inspection inspection = Check(savePath, source, true, gameRuns);
    if (inspection.verdict != Verdict::Ours) return fail(file + inspection.reason);
    // Ours: closing may fold its WAL in, as the game's own closing does.
    source.MarkOurs();

    std::string error;
    const std::string partial = FreshFileBeside(target, "partial", error);
    if (partial.empty()) return fail("no file can be made beside '" + target + "' (" + error + ")");
    {
        Connection copy;
        copy.MarkOurs();
        if (sqlite3_open_v2(partial.c_str(), copy.out(), SQLITE_OPEN_READWRITE, nullptr) !=
            SQLITE_OK) {
            error = sqlite3_errmsg(copy.get());
        } else {
            error = Backup(source.get(), copy.get());
        }
    }
    // Only a finished copy takes the name, so a kill halfway leaves no half export under it.
    if (error.empty()) RenameNoReplace(partial, target, error);
    if (!error.empty()) {
        RemoveWithSidecars(partial);
        return fail(error);
    }
    Log::Info(file + "exported to '" + target + "'");
    TransferReport report;
    report.ok = true;
    return report;
}

TransferReport ImportSave(const std::string& savePath, const std::string& source) {
    auto fail = [&](std::string reason) {
        Log::Error("store: import of '" + source + "' failed: " + reason +
                   "; the save is unchanged");
        return Failure(std::move(reason));
    };
    if (savePath.empty()) return fail("no save file path given");
    std::error_code ec;
    if (std::string problem = PathProblem(source); !problem.empty() || !Exists(source))
        return fail("'" + source + "' " + (problem.empty() ? "does not exist" : problem));
    if (std::string problem = PathProblem(savePath); !problem.empty())
        return fail("save file '" + savePath + "' " + problem);
    if (Exists(savePath) && fs::equivalent(source, savePath, ec))
        return fail("'" + source + "' is the save itself");
    // Held to the end: a running game would go on writing into the save kept aside.
    std::unique_ptr<SaveLock> lock;
    std::string lockError;
    switch (SaveLock::Take(savePath, lock, lockError)) {
        case SaveLock::Result::Taken:
            break;
        case SaveLock::Result::Held:
            return fail(std::string("save file '") + savePath + "' " + kInUse +
                        "; quit the game first");
        case SaveLock::Result::Failed:
            return fail("save file '" + savePath + "' cannot be used: " + lockError);
    }

    // The checks run on a copy, so that not even SQLite's recovery touches the file given; and
    // the copy sits beside the save, so that installing it is a rename.
    std::string error;
    const std::string staging = FreshFileBeside(savePath, "importing", error);
    if (staging.empty())
        return fail("no file can be made beside '" + savePath + "' (" + error + ")");
    if (!CopyFile(source, staging, error) ||
        (Exists(source + "-wal") && !CopyFile(source + "-wal", staging + "-wal", error))) {
        RemoveWithSidecars(staging);
        return fail(error);
    }
    {
        Connection db;
        const Inspection inspection = Check(staging, db);
        if (inspection.verdict != Verdict::Ours) {
            error = "'" + source + "' " + inspection.reason;
        } else {
            db.MarkOurs();
            if (std::string why = Settle(db.get()); !why.empty())
                error = "'" + source + "' cannot be read whole (" + why + ")";
        }
    }
    if (!error.empty()) {
        RemoveWithSidecars(staging);
        return fail(error);
    }
    TransferReport report;
    if (Exists(savePath) || HasSidecars(savePath)) {
        report.keptAs = MoveAside(savePath, "before-import", error);
        if (report.keptAs.empty()) {
            RemoveWithSidecars(staging);
            return fail("the save could not be kept aside (" + error + ")");
        }
    }
    if (!RenameNoReplace(staging, savePath, error)) {
        // Put the old save back where it was, so the game finds it as before.
        std::string ignored;
        if (!report.keptAs.empty()) {
            RenameNoReplace(report.keptAs, savePath, ignored);
            for (const char* suffix : kSidecars)
                RenameNoReplace(report.keptAs + suffix, savePath + suffix, ignored);
        }
        RemoveWithSidecars(staging);
        return fail(error);
    }
    Log::Info("store: imported '" + source + "' as save file '" + savePath + "'" +
              (report.keptAs.empty() ? std::string()
                                     : "; the save before it is kept as '" + report.keptAs + "'"));
    report.ok = true;
    return report;
}

}  // namespace platform
