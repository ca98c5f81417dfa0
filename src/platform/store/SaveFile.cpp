#include "platform/store/SaveFile.h"

#include <fcntl.h>
#include <stdio.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "platform/store/SqliteStore.h"

namespace platform::save_file {

namespace fs = std::filesystem;

// Runs SQL of our own (never built from keys or values).
std::string Exec(sqlite3* db, const std::string& sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK) return {};
    std::string error = message != nullptr ? message : sqlite3_errmsg(db);
    sqlite3_free(message);
    return error;
}

Inspection Inspect(sqlite3* db) {
    // integrity_check reads every page, so it also catches files that merely start like a
    // database, and it compares the key index with the rows: a save whose index is out of step
    // passes quick_check, then fails every read and write by key for the whole game.
    Statement check;
    int rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check.s, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(check.s);
    switch (rc & 0xff) {
        case SQLITE_ROW:
            break;
        case SQLITE_NOTADB:
            return {Verdict::Bad, "is not a SQLite database"};
        case SQLITE_CORRUPT:
            return {Verdict::Bad, std::string("is corrupt (") + sqlite3_errmsg(db) + ")"};
        // Another process holds it: its save is fine and not ours to move.
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return {Verdict::Busy, "is in use by another process"};
        default:
            return {Verdict::Bad, std::string("cannot be read (") + sqlite3_errmsg(db) + ")"};
    }
    if (ColumnText(check.s, 0) != "ok") {
        // The report spans several lines; the log takes one.
        std::string report(ColumnText(check.s, 0));
        for (char& c : report) {
            if (c == '\n' || c == '\r') c = ' ';
        }
        return {Verdict::Bad, "is corrupt (integrity_check: " + report + ")"};
    }

    Statement shape;
    rc = sqlite3_prepare_v2(
        db,
        "SELECT (SELECT application_id FROM pragma_application_id),"
        " (SELECT user_version FROM pragma_user_version),"
        " (SELECT count(*) FROM sqlite_schema),"
        " (SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = 'prefs')",
        -1, &shape.s, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(shape.s);
    if (rc != SQLITE_ROW)
        return {Verdict::Bad, std::string("cannot be read (") + sqlite3_errmsg(db) + ")"};
    const int32_t applicationId = sqlite3_column_int(shape.s, 0);
    const int32_t version = sqlite3_column_int(shape.s, 1);
    const int64_t objects = sqlite3_column_int64(shape.s, 2);
    const std::string_view table = ColumnText(shape.s, 3);

    // Setting WAL mode writes the database header before the schema exists; a game killed right
    // then leaves a database with nothing in it, which is still a new game.
    if (applicationId == 0 && version == 0 && objects == 0) return {Verdict::Empty, {}};
    if (applicationId != kSaveApplicationId) {
        char id[16];
        std::snprintf(id, sizeof id, "0x%08X", static_cast<unsigned>(applicationId));
        return {Verdict::Bad,
                std::string("belongs to another application (application_id ") + id + ")"};
    }
    if (version > kSaveSchemaVersion) {
        return {Verdict::Bad, "was written by a newer version of the game (schema version " +
                                  std::to_string(version) + ", this build reads " +
                                  std::to_string(kSaveSchemaVersion) + ")"};
    }
    // The table and its primary-key index, nothing else.
    if (version != kSaveSchemaVersion || objects != 2 || table != kSchema) {
        return {Verdict::Bad, "does not have the layout of a save (schema version " +
                                  std::to_string(version) + ")"};
    }
    // A file can open read-write and still refuse every write (its header may say a newer file
    // format wrote it): try a write that changes nothing, and take it back.
    // The checks above must not hold their read open: the probe and the reads after it have to
    // see the file as a game that writes to it will.
    sqlite3_reset(check.s);
    sqlite3_reset(shape.s);
    // A file another connection is writing (a game still running on it) is writable by
    // definition: busy is no refusal.
    const int probe = sqlite3_exec(db,
                                   "SAVEPOINT probe; DELETE FROM prefs WHERE 0; "
                                   "ROLLBACK TO probe; RELEASE probe",
                                   nullptr, nullptr, nullptr);
    if (probe != SQLITE_OK) {
        const std::string error = sqlite3_errmsg(db);
        Exec(db, "ROLLBACK");
        const int kind = probe & 0xff;
        if (kind != SQLITE_BUSY && kind != SQLITE_LOCKED)
            return {Verdict::Bad, "cannot be written (" + error + ")"};
    }
    // The probe's write transaction reads what the file says of its own size again; a file that
    // contradicts itself there fails every read by key afterwards, so read by key once more.
    const int reread = sqlite3_exec(db,
                                    "SELECT type FROM prefs WHERE key = 'GAMELV';"
                                    "SELECT key FROM prefs ORDER BY key",
                                    nullptr, nullptr, nullptr);
    if (reread != SQLITE_OK && (reread & 0xff) != SQLITE_BUSY && (reread & 0xff) != SQLITE_LOCKED)
        return {Verdict::Bad, std::string("is corrupt (") + sqlite3_errmsg(db) + ")"};
    return {Verdict::Ours, {}};
}

bool HasDatabaseHeader(const std::string& path) {
    static constexpr char kHeader[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f',
                                         'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
    char start[sizeof kHeader] = {};
    std::ifstream in(path, std::ios::binary);
    return in.read(start, sizeof start) && std::memcmp(start, kHeader, sizeof kHeader) == 0;
}

bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

bool HasSidecars(const std::string& path) {
    for (const char* suffix : kSidecars) {
        if (Exists(path + suffix)) return true;
    }
    return false;
}

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    return stamp;
}

std::string FreeName(const std::string& path, const std::string& tag, const std::string& stamp) {
    const std::string stamped = path + "." + tag + "-" + stamp;
    std::string target = stamped;
    // A second file kept within the same second must not replace the first one.
    for (int n = 2; Exists(target) || HasSidecars(target); ++n)
        target = stamped + "." + std::to_string(n);
    return target;
}

bool RenameNoReplace(const std::string& from, const std::string& to, std::string& error) {
    if (!Exists(from)) return true;
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    int code = errno;
#else
    int code = ENOSYS;  // a C library without renameat2 (the browser's): the checked rename
#endif
    // Some file systems cannot promise "no replace"; there the name was checked just before.
    if ((code == EINVAL || code == ENOSYS) && !Exists(to)) {
        if (std::rename(from.c_str(), to.c_str()) == 0) return true;
        code = errno;
    }
    error = "renaming '" + from + "' to '" + to + "' failed: " + std::strerror(code);
    return false;
}

void RemoveWithSidecars(const std::string& path) {
    std::error_code ec;
    fs::remove(path, ec);
    for (const char* suffix : kSidecars) fs::remove(path + suffix, ec);
}

std::string MoveAside(const std::string& path, const std::string& tag, std::string& error) {
    const std::string target = FreeName(path, tag, UtcStamp());
    auto move = [&](const std::string& from, const std::string& to) {
        return RenameNoReplace(from, to, error);
    };
    if (!move(path, target)) return {};
    for (const char* suffix : kSidecars) {
        if (!move(path + suffix, target + suffix)) return {};
    }
    return target;
}

}  // namespace platform::save_file
