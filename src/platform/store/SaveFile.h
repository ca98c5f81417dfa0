// SPDX-License-Identifier: MIT
#pragma once
// The save file as a file: what SQLite handles need to be closed safely, the checks that tell a
// save of ours from anything else, and keeping a file aside without ever overwriting one.
// Shared by the store and by export/import; nothing outside src/platform/store includes it.
#include <sqlite3.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace platform::save_file {

// The one table of a save. Open compares a file's table against this text exactly.
inline constexpr const char* kSchema =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL "
    "CHECK(type IN ('int','float','string')), value NOT NULL)";

// SQLite keeps these next to the database. They are part of it: replayed into another database
// they would corrupt it, so they always move together with their file.
inline constexpr const char* kSidecars[] = {"-wal", "-shm", "-journal"};

struct Statement {
    sqlite3_stmt* s = nullptr;
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(s); }
};

// Statements live as long as the store; this leaves one idle and unbound on every way out.
struct ResetOnExit {
    sqlite3_stmt* s;
    ~ResetOnExit() {
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
    }
};

// Closing a connection normally checkpoints the WAL into the database file. Until a file is known
// to be ours we must not change it, so such a connection closes without checkpointing.
class Connection {
  public:
    Connection() = default;
    Connection(Connection&& other) noexcept
        : db_(std::exchange(other.db_, nullptr)), ours_(other.ours_) {}
    Connection& operator=(Connection&&) = delete;
    ~Connection() {
        if (db_ == nullptr) return;
        if (!ours_) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_close(db_);
    }
    sqlite3* get() const { return db_; }
    sqlite3** out() { return &db_; }
    void MarkOurs() { ours_ = true; }

  private:
    sqlite3* db_ = nullptr;
    bool ours_ = false;
};

inline std::string_view ColumnText(sqlite3_stmt* s, int col) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
    if (text == nullptr) return {};
    return {text, static_cast<size_t>(sqlite3_column_bytes(s, col))};
}

// Runs SQL of our own (never built from keys or values). Answers the error, empty on success.
std::string Exec(sqlite3* db, const std::string& sql);

// Ours and Empty can be played; Bad is the file itself (corrupt, not a database, not ours) and may
// be kept aside; the others are no fault of the file, which is left exactly as it is: Busy
// (another process writes it), Newer (a newer game wrote it), Unreadable (the machine failed:
// an I/O error, a full disk, no memory, no file handles, no permission).
enum class Verdict { Ours, Empty, Bad, Busy, Newer, Unreadable };

struct Inspection {
    Verdict verdict;
    std::string
        reason;  // for all but Ours and Empty: what is wrong, to follow "save file '<path>' "
};

// The condition SQLite reported as `rc`, sorted into the verdict it stands for.
Verdict VerdictOf(int rc);

// The checks of a save opened as `db`. All but the last only read; the last is a write that
// changes nothing in the save's rows, yet SQLite may rewrite the file's header in it, so a file
// not yet judged is checked through a ScratchCopy. Without `probeWrite` the write is not tried
// (a save only read to be copied).
Inspection Inspect(sqlite3* db, bool probeWrite = true);

// Why `path` cannot be a save file at all, or empty when it can: a folder, a device, a socket, a
// pipe, a symbolic link to one of them or to nothing, or a path whose folder is not a folder.
// Such a path is refused and left alone, never kept aside.
std::string PathProblem(const std::string& path);

// A -wal beside a database is only replayed into it if it can be that database's: a database in
// rollback-journal mode (a copy put in the save's place) never had one, and a WAL of another page
// size was written for another file. Answers why the -wal is not the database's, or empty.
std::string ForeignWal(const std::string& path);

// One game per save: "<path>.lock", held with flock for as long as the save is open. The kernel
// lets go of it when the process ends, however it ends, so a killed game never blocks the next.
class SaveLock {
  public:
    enum class Result { Taken, Held, Failed };
    // Taken: this process holds the save. Held: another process does. Failed: no lock file can be
    // made there (`error` says why).
    static Result Take(const std::string& path, std::unique_ptr<SaveLock>& lock,
                       std::string& error);
    ~SaveLock();
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

  private:
    SaveLock(std::string file, int fd) : file_(std::move(file)), fd_(fd) {}
    std::string file_;
    int fd_;
};

inline constexpr const char* kLockSuffix = ".lock";
inline constexpr const char* kInUse = "is in use: the game is already running on it";

// Opening a database makes its -wal and -shm. A look that ends in a refusal must leave the folder
// as it found it: declared before the connection (so it acts after the connection has closed),
// this removes the sidecars, and the file itself when it was missing, that were not there before,
// unless the look is kept.
class LeaveAsFound {
  public:
    explicit LeaveAsFound(std::string path);
    ~LeaveAsFound();
    LeaveAsFound(const LeaveAsFound&) = delete;
    LeaveAsFound& operator=(const LeaveAsFound&) = delete;
    void Keep() { keep_ = true; }

  private:
    std::string path_;
    bool hadFile_, hadWal_, hadShm_;
    bool keep_ = false;
};

// A new, empty file beside `near`, named "<near>.<tag>-XXXXXX", with the mode of any file the
// game makes: what SQLite is then pointed at can never be someone's file. Empty, with `error`
// set, when none can be made.
std::string FreshFileBeside(const std::string& near, const char* tag, std::string& error);

// A private copy of a save with its -wal and -journal, "liftoff-save.checking-XXXXXX" in the
// temporary folder (or "<path>.checking-XXXXXX" beside the save when that folder has no room),
// removed with its sidecars when this goes. SQLite may rewrite a file's header in any write
// transaction, one that changes nothing included (its change counter, a page count it finds out
// of step), so the checks that write run on the copy: the save itself is only read until it has
// been judged, and a bad one is kept aside exactly as it was found.
class ScratchCopy {
  public:
    explicit ScratchCopy(const std::string& path);
    ~ScratchCopy();
    ScratchCopy(const ScratchCopy&) = delete;
    ScratchCopy& operator=(const ScratchCopy&) = delete;
    // The copy, or empty when it could not be made; then `error` says why, to follow
    // "save file '<path>' ".
    const std::string& path() const { return copy_; }
    const std::string& error() const { return error_; }

  private:
    std::string copy_, error_;
};

// Inspect, run on a ScratchCopy of the file at `path`: the file itself is only read.
Inspection InspectCopy(const std::string& path);

// Every SQLite database that holds anything begins with these 16 bytes. A file that is not empty
// and does not, SQLite would take for an empty database and overwrite. A file that cannot be
// read at all (no file handles left, no permission) is Unreadable, with `error` set: that says
// nothing of the file.
enum class Header { Database, NotDatabase, Unreadable };
Header HeaderOf(const std::string& path, std::string& error);

bool Exists(const std::string& path);
bool HasSidecars(const std::string& path);

// Now, in UTC, as YYYYMMDDTHHMMSSZ.
std::string UtcStamp();

// "<path>.<tag>-<stamp>", or, when that name or one of its sidecars is taken, the same with
// ".2", ".3", ... appended: the first name free for the file and all its sidecars.
std::string FreeName(const std::string& path, const std::string& tag, const std::string& stamp);

// A rename that fails rather than replace what is already at `to`; a missing `from` is nothing
// to do. False with `error` set when it fails.
bool RenameNoReplace(const std::string& from, const std::string& to, std::string& error);

// Removes a file of our own making with its sidecars (a staging copy, never a save).
void RemoveWithSidecars(const std::string& path);

// Renames the file and its sidecars to FreeName(path, tag, now) (sidecars keep their suffix after
// it, so SQLite still pairs them). Never replaces an existing file. Answers the new name, or an
// empty one with `error` set.
std::string MoveAside(const std::string& path, const std::string& tag, std::string& error);

}  // namespace platform::save_file
