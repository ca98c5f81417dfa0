// SPDX-License-Identifier: MIT
#include "platform/store/SqliteStore.h"

#include <sqlite3.h>

#include <cfloat>
#include <cmath>
#include <filesystem>
#include <string_view>
#include <utility>

#include "platform/core/Log.h"
#include "platform/store/SaveFile.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using namespace save_file;

void BindText(sqlite3_stmt* s, int param, const std::string& text) {
    sqlite3_bind_text64(s, param, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// A row whose value does not match its type can only come from outside the game (a hand edit);
// it reads as missing, like any other bad data.
std::optional<StoredValue> Decode(sqlite3_stmt* s, int typeCol, int valueCol) {
    const std::string_view type = ColumnText(s, typeCol);
    const int storage = sqlite3_column_type(s, valueCol);
    if (type == "int" && storage == SQLITE_INTEGER) {
        const sqlite3_int64 v = sqlite3_column_int64(s, valueCol);
        if (v >= INT32_MIN && v <= INT32_MAX) return StoredValue{static_cast<int32_t>(v)};
    } else if (type == "float" && storage == SQLITE_FLOAT) {
        // A float widened to double narrows back exactly; only a foreign double can be out of
        // range.
        const double v = sqlite3_column_double(s, valueCol);
        if (std::isinf(v) || std::fabs(v) <= FLT_MAX) return StoredValue{static_cast<float>(v)};
    } else if (type == "string" && storage == SQLITE_TEXT) {
        return StoredValue{std::string(ColumnText(s, valueCol))};
    }
    return std::nullopt;
}

class SqliteStore final : public KeyValueStore {
  public:
    // Answers null, with `error` set, when the statements cannot be prepared.
    static std::unique_ptr<SqliteStore> Adopt(Connection db, std::string path, std::string& error) {
        std::unique_ptr<SqliteStore> store(new SqliteStore(std::move(db), std::move(path)));
        const std::pair<Statement*, const char*> statements[] = {
            {&store->read_, "SELECT type, value FROM prefs WHERE key = ?1"},
            {&store->write_, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)"},
            {&store->update_, "UPDATE prefs SET type = ?2, value = ?3 WHERE key = ?1"},
            {&store->deleteAll_, "DELETE FROM prefs"},
            {&store->all_, "SELECT key, type, value FROM prefs ORDER BY key"},
            {&store->count_, "SELECT count(*) FROM prefs"},
            // IMMEDIATE takes the write lock at once, so a frame never fails half-way for
            // want of it.
            {&store->begin_, "BEGIN IMMEDIATE"},
            {&store->commit_, "COMMIT"},
        };
        for (const auto& [statement, sql] : statements) {
            if (sqlite3_prepare_v3(store->db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT,
                                   &statement->s, nullptr) != SQLITE_OK) {
                error = sqlite3_errmsg(store->db_.get());
                return nullptr;
            }
        }
        return store;
    }

    std::optional<StoredValue> Read(const std::string& key) const override {
        ResetOnExit idle{read_.s};
        BindText(read_.s, 1, key);
        const int rc = sqlite3_step(read_.s);
        if (rc == SQLITE_DONE) return std::nullopt;
        if (rc != SQLITE_ROW) {
            Failed("read", key);
            return std::nullopt;
        }
        std::optional<StoredValue> value = Decode(read_.s, 0, 1);
        if (!value) Malformed(key);
        return value;
    }

    void Write(const std::string& key, const StoredValue& value) override {
        const StoredValue v = StorableValue(key, value);
        // Part of the frame's transaction: kept with the rest of the frame at EndFrame.
        if (!BeginFrame()) return;
        // A key already saved is changed where it stands; only a new one is inserted.
        {
            ResetOnExit idle{update_.s};
            Bind(update_.s, key, v);
            if (sqlite3_step(update_.s) != SQLITE_DONE) {
                Failed("save", key);
                LoseFrame();
                return;
            }
            if (sqlite3_changes(db_.get()) > 0) return;
        }
        ResetOnExit idle{write_.s};
        Bind(write_.s, key, v);
        if (sqlite3_step(write_.s) != SQLITE_DONE) {
            Failed("save", key);
            LoseFrame();
        }
    }

    static void Bind(sqlite3_stmt* s, const std::string& key, const StoredValue& v) {
        BindText(s, 1, key);
        sqlite3_bind_text(s, 2, ValueTypeName(TypeOf(v)), -1, SQLITE_STATIC);
        if (const auto* i = std::get_if<int32_t>(&v)) {
            sqlite3_bind_int(s, 3, *i);
        } else if (const auto* f = std::get_if<float>(&v)) {
            sqlite3_bind_double(s, 3, *f);
        } else {
            BindText(s, 3, std::get<std::string>(v));
        }
    }

    // Clearing the save is a change of its own: it is kept at once, with what came before it in
    // the frame, so no later kill can bring back a half-cleared save.
    void DeleteAll() override {
        if (BeginFrame()) {
            ResetOnExit idle{deleteAll_.s};
            if (sqlite3_step(deleteAll_.s) != SQLITE_DONE) {
                Failed("delete", "(all keys)");
                LoseFrame();
            }
        }
        EndFrame();
    }

    // COMMIT appends the frame to the WAL in one piece: once it returns, a killed process cannot
    // lose the frame, and before it returns nothing of the frame is in the file.
    void EndFrame() override {
        frameLost_ = false;
        if (!inFrame_) return;
        ResetOnExit idle{commit_.s};
        if (sqlite3_step(commit_.s) == SQLITE_DONE) {
            inFrame_ = false;
            return;
        }
        // A commit SQLite could not finish and undid itself (a full disk, an I/O error) has lost
        // the frame; one it merely could not finish yet (a lock held elsewhere) is tried again at
        // the end of the next frame, with that frame's writes added.
        const bool undone = sqlite3_get_autocommit(db_.get()) != 0;
        Log::Error("store: could not keep the frame's changes in '" + path_ + "' (" +
                   sqlite3_errmsg(db_.get()) + ")" +
                   (undone ? "; they are lost" : "; trying again next frame"));
        if (undone) inFrame_ = false;
    }

    // An orderly close folds the WAL into the file and removes it (SQLite does so as the last
    // connection closes): only a killed game ever leaves a -wal beside its save.
    ~SqliteStore() override { EndFrame(); }

    void HoldLock(std::unique_ptr<SaveLock> lock) { lock_ = std::move(lock); }

    std::vector<StoreEntry> All() const override {
        ResetOnExit idle{all_.s};
        std::vector<StoreEntry> entries;
        int rc;
        while ((rc = sqlite3_step(all_.s)) == SQLITE_ROW) {
            std::string key(ColumnText(all_.s, 0));
            if (std::optional<StoredValue> value = Decode(all_.s, 1, 2)) {
                entries.push_back({std::move(key), std::move(*value)});
            } else {
                Malformed(key);
            }
        }
        if (rc != SQLITE_DONE) Failed("list", "(all keys)");
        return entries;
    }

    size_t Count() const override {
        ResetOnExit idle{count_.s};
        if (sqlite3_step(count_.s) != SQLITE_ROW) {
            Failed("count", "(all keys)");
            return 0;
        }
        return static_cast<size_t>(sqlite3_column_int64(count_.s, 0));
    }

  private:
    SqliteStore(Connection db, std::string path) : db_(std::move(db)), path_(std::move(path)) {}

    // The frame's transaction starts with its first write; a frame that writes nothing costs
    // nothing. False when the frame cannot be kept: a frame whose transaction could not begin (a
    // failing disk) loses all its writes, for kept one by one, or from a later write on, they
    // would leave a part of the frame in the save.
    bool BeginFrame() {
        if (inFrame_) return true;
        if (frameLost_) return false;
        ResetOnExit idle{begin_.s};
        if (sqlite3_step(begin_.s) == SQLITE_DONE) {
            inFrame_ = true;
            return true;
        }
        Log::Error("store: could not begin a frame in '" + path_ + "' (" +
                   sqlite3_errmsg(db_.get()) + "); its changes are lost");
        frameLost_ = true;
        return false;
    }

    // A write that failed (a page that could not be read, a full disk) takes the frame with it:
    // kept without it, the frame's other writes would be a part of a frame in the save.
    void LoseFrame() {
        if (inFrame_ && sqlite3_get_autocommit(db_.get()) == 0) Exec(db_.get(), "ROLLBACK");
        if (inFrame_) Log::Error("store: the frame's changes in '" + path_ + "' are lost with it");
        inFrame_ = false;
        frameLost_ = true;
    }

    void Failed(const char* what, const std::string& key) const {
        Log::Error(std::string("store: could not ") + what + " key '" + key + "' in '" + path_ +
                   "' (" + sqlite3_errmsg(db_.get()) + ")");
    }
    void Malformed(const std::string& key) const {
        Log::Error("store: key '" + key + "' in '" + path_ +
                   "' holds a value that does not match its type; reading it as missing");
    }

    // Declared first so that it is let go of last, once the file is closed.
    std::unique_ptr<SaveLock> lock_;
    // Before the statements, so that it closes after every statement is finalized.
    Connection db_;
    std::string path_;
    Statement read_, write_, update_, deleteAll_, all_, count_, begin_, commit_;
    bool inFrame_ = false;    // a transaction holds writes not yet kept
    bool frameLost_ = false;  // this frame failed to begin or lost a write: the rest is dropped
};

SaveJournal gJournal = SaveJournal::Wal;

std::string Configure(sqlite3* db, bool createSchema) {
    // WAL: a commit is an append to the -wal file, so a killed process leaves every completed
    // commit whole. NORMAL: no fsync per commit; a power cut may drop the latest commits, never
    // tear the file.
    {
        const bool wal = gJournal == SaveJournal::Wal;
        Statement mode;
        if (sqlite3_prepare_v2(db, wal ? "PRAGMA journal_mode=WAL" : "PRAGMA journal_mode=DELETE",
                               -1, &mode.s, nullptr) != SQLITE_OK ||
            sqlite3_step(mode.s) != SQLITE_ROW) {
            return sqlite3_errmsg(db);
        }
        if (ColumnText(mode.s, 0) != (wal ? "wal" : "delete")) return "journal mode refused";
    }
    if (std::string error = Exec(db, "PRAGMA synchronous=NORMAL"); !error.empty()) return error;
    if (!createSchema) return {};
    // One transaction: a kill leaves either no schema (still a new game) or all of it.
    const std::string error =
        Exec(db, std::string("BEGIN IMMEDIATE;") + kSchema +
                     ";PRAGMA application_id=" + std::to_string(kSaveApplicationId) +
                     ";PRAGMA user_version=" + std::to_string(kSaveSchemaVersion) + ";COMMIT;");
    if (!error.empty()) Exec(db, "ROLLBACK");
    return error;
}

struct Attempt {
    std::unique_ptr<SqliteStore> store;
    OpenOutcome outcome = OpenOutcome::Opened;
    std::string reason;      // why there is no store
    bool moveAside = false;  // the file itself is the problem (not the machine, not another game)
};

Attempt BadFile(std::string reason) {
    return {nullptr, OpenOutcome::Opened, std::move(reason), true};
}
Attempt Unusable(std::string reason) {
    return {nullptr, OpenOutcome::Opened, std::move(reason), false};
}

Attempt TryOpen(const std::string& path) {
    if (std::string problem = PathProblem(path); !problem.empty()) return Unusable(problem);
    std::error_code ec;
    // SQLite writes nothing before the first transaction, so a 0-byte file is a save never begun
    // (a -journal beside it is that first transaction, which SQLite discards).
    const bool isNew = !fs::exists(path, ec) || fs::file_size(path, ec) == 0;
    // WAL mode is written into the database header before any -wal exists, so a -wal beside an
    // empty database is not ours. SQLite would delete it; we keep it like any foreign file.
    if (isNew && Exists(path + "-wal"))
        return BadFile("is missing or empty but has a -wal file beside it");
    // SQLite reads a file shorter than its header as an empty database and would write a new one
    // over it; anything that is not empty must at least begin like a database.
    if (!isNew) {
        std::string error;
        switch (HeaderOf(path, error)) {
            case Header::Database:
                break;
            case Header::NotDatabase:
                return BadFile("is not a SQLite database");
            case Header::Unreadable:
                return Unusable(error);
        }
    }
    // Replayed, another file's WAL would tear this one or silently turn it into another state.
    if (!isNew) {
        if (std::string foreign = ForeignWal(path); !foreign.empty()) return BadFile(foreign);
    }

    // Until the file has passed every check, nothing may be left beside it.
    LeaveAsFound asFound(path);
    Connection db;
    const int flags = SQLITE_OPEN_READWRITE | (isNew ? SQLITE_OPEN_CREATE : 0);
    if (sqlite3_open_v2(path.c_str(), db.out(), flags, nullptr) != SQLITE_OK) {
        return Unusable(std::string(isNew ? "cannot be created (" : "cannot be opened (") +
                        sqlite3_errmsg(db.get()) + ")");
    }
    // The machine's refusal (permissions, a read-only disk), not the file's.
    if (sqlite3_db_readonly(db.get(), "main") == 1) {
        return Unusable(isNew ? "cannot be created (read-only)"
                              : "cannot be written (read-only): progress cannot be kept");
    }
    sqlite3_busy_timeout(db.get(), 2000);

    bool createSchema = isNew;
    if (!isNew) {
        Inspection inspection = InspectCopy(path);
        if (inspection.verdict == Verdict::Bad) return BadFile(inspection.reason);
        if (inspection.verdict != Verdict::Ours && inspection.verdict != Verdict::Empty)
            return Unusable(inspection.reason);
        createSchema = inspection.verdict == Verdict::Empty;
    }

    db.MarkOurs();
    if (std::string error = Configure(db.get(), createSchema); !error.empty()) {
        return Unusable("cannot be set up (" + error + ")");
    }
    std::string error;
    std::unique_ptr<SqliteStore> store = SqliteStore::Adopt(std::move(db), path, error);
    if (!store) return Unusable("cannot be set up (" + error + ")");
    asFound.Keep();
    return {std::move(store), createSchema ? OpenOutcome::Created : OpenOutcome::Opened, {}, false};
}

std::unique_ptr<KeyValueStore> Refuse(OpenReport& report, const std::string& message) {
    Log::Error(message + "; it is left untouched and the game does not start");
    report.outcome = OpenOutcome::Refused;
    return nullptr;
}

}  // namespace

const char* OpenOutcomeName(OpenOutcome outcome) {
    switch (outcome) {
        case OpenOutcome::Opened:
            return "opened";
        case OpenOutcome::Created:
            return "created";
        case OpenOutcome::RecoveredFresh:
            return "recovered fresh";
        case OpenOutcome::Refused:
            return "refused";
    }
    return "opened";
}

void SetSaveJournal(SaveJournal journal) {
    gJournal = journal;
}

std::unique_ptr<KeyValueStore> OpenSqliteStore(const std::string& path) {
    OpenReport report;
    return OpenSqliteStore(path, report);
}

std::unique_ptr<KeyValueStore> OpenSqliteStore(const std::string& path, OpenReport& report) {
    report = OpenReport{};
    // SQLite would take "" as a temporary database that vanishes on close: a save in name only.
    if (path.empty()) {
        report.reason = "no save file path given";
        return Refuse(report, "store: " + report.reason);
    }
    const std::string file = "store: save file '" + path + "' ";
    // Taken before the file is looked at, so that nothing is moved or created under a running
    // game.
    std::unique_ptr<SaveLock> lock;
    std::string lockError;
    if (std::string problem = PathProblem(path); !problem.empty()) {
        report.reason = problem;
        return Refuse(report, file + problem);
    }
    switch (SaveLock::Take(path, lock, lockError)) {
        case SaveLock::Result::Taken:
            break;
        case SaveLock::Result::Held:
            report.reason = kInUse;
            return Refuse(report, file + report.reason);
        case SaveLock::Result::Failed:
            report.reason = "cannot be used: " + lockError;
            return Refuse(report, file + report.reason);
    }

    Attempt first = TryOpen(path);
    if (first.store) {
        report.outcome = first.outcome;
        Log::Info(file + (first.outcome == OpenOutcome::Created ? "created (new game)" : "opened"));
        first.store->HoldLock(std::move(lock));
        return std::move(first.store);
    }
    report.reason = first.reason;
    if (!first.moveAside) return Refuse(report, file + first.reason);

    std::string moveError;
    report.keptAs = MoveAside(path, "corrupt", moveError);
    if (report.keptAs.empty()) {
        return Refuse(report,
                      file + first.reason + "; could not move it aside (" + moveError + ")");
    }
    // The path is free now, so this creates a new save there.
    Attempt fresh = TryOpen(path);
    if (!fresh.store) {
        return Refuse(report, file + first.reason + "; kept it as '" + report.keptAs +
                                  "' but the new save " + fresh.reason);
    }
    Log::Error(file + first.reason + "; kept it as '" + report.keptAs + "' and started a new save");
    report.outcome = OpenOutcome::RecoveredFresh;
    fresh.store->HoldLock(std::move(lock));
    return std::move(fresh.store);
}

}  // namespace platform
