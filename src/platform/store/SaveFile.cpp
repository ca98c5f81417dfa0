// SPDX-License-Identifier: MIT
#include "platform/store/SaveFile.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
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

Verdict VerdictOf(int rc) {
    switch (rc & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            return Verdict::Bad;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return Verdict::Busy;
        default:
            return Verdict::Unreadable;
    }
}

namespace {

// integrity_check reports a page it could not read as a line of its report ("unable to get the
// page. error code=10"), as if the file were damaged. A report made only of such lines, for
// errors that are not damage, is a failing disk or a passing fault, not a bad file.
bool OnlyReadFailures(std::string_view report) {
    static constexpr std::string_view kUnread = "unable to get the page. error code=";
    bool any = false;
    size_t from = 0;
    while (from <= report.size()) {
        size_t end = report.find('\n', from);
        if (end == std::string_view::npos) end = report.size();
        const std::string_view line = report.substr(from, end - from);
        from = end + 1;
        if (line.empty() || line.rfind("*** in database", 0) == 0) continue;
        const size_t at = line.find(kUnread);
        if (at == std::string_view::npos) return false;
        const int code = std::atoi(std::string(line.substr(at + kUnread.size(), 12)).c_str());
        if (VerdictOf(code) == Verdict::Bad) return false;
        any = true;
    }
    return any;
}

std::string ReadFailure(sqlite3* db) {
    return std::string("cannot be read (") + sqlite3_errmsg(db) + ")";
}

}  // namespace

Inspection Inspect(sqlite3* db, bool probeWrite) {
    // integrity_check reads every page, so it also catches files that merely start like a
    // database, and it compares the key index with the rows: a save whose index is out of step
    // passes quick_check, then fails every read and write by key for the whole game.
    Statement check;
    int rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check.s, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(check.s);
    if (rc != SQLITE_ROW) {
        switch (VerdictOf(rc)) {
            case Verdict::Bad:
                if ((rc & 0xff) == SQLITE_NOTADB) return {Verdict::Bad, "is not a SQLite database"};
                return {Verdict::Bad, std::string("is corrupt (") + sqlite3_errmsg(db) + ")"};
            // Another process holds it: its save is fine and not ours to move.
            case Verdict::Busy:
                return {Verdict::Busy, "is in use by another process"};
            default:
                return {Verdict::Unreadable, ReadFailure(db)};
        }
    }
    // A report of problems has a row for each; they are all looked at.
    if (ColumnText(check.s, 0) != "ok") {
        std::string report(ColumnText(check.s, 0));
        while ((rc = sqlite3_step(check.s)) == SQLITE_ROW)
            report += "\n" + std::string(ColumnText(check.s, 0));
        if (rc != SQLITE_DONE && VerdictOf(rc) != Verdict::Bad)
            return {Verdict::Unreadable, ReadFailure(db)};
        const bool unread = OnlyReadFailures(report);
        // The report spans several lines; the log takes one.
        for (char& c : report) {
            if (c == '\n' || c == '\r') c = ' ';
        }
        if (unread)
            return {Verdict::Unreadable, "cannot be read (integrity_check: " + report + ")"};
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
    if (rc != SQLITE_ROW) {
        const Verdict verdict = VerdictOf(rc);
        return {verdict, verdict == Verdict::Bad
                             ? std::string("is corrupt (") + sqlite3_errmsg(db) + ")"
                             : ReadFailure(db)};
    }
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
    // A newer game's save is sound: this build must not touch it, and the player keeps it for
    // that game.
    if (version > kSaveSchemaVersion) {
        return {Verdict::Newer, "was made by a newer version of Liftoff Isle (schema version " +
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
    const int probe = !probeWrite ? SQLITE_OK
                                  : sqlite3_exec(db,
                                                 "SAVEPOINT probe; DELETE FROM prefs WHERE 0; "
                                                 "ROLLBACK TO probe; RELEASE probe",
                                                 nullptr, nullptr, nullptr);
    if (probe != SQLITE_OK) {
        const std::string error = sqlite3_errmsg(db);
        Exec(db, "ROLLBACK");
        // A connection that opened read-write and is refused a write: the file's own header
        // forbids it. Any other failure is the machine's.
        const Verdict verdict = (probe & 0xff) == SQLITE_READONLY ? Verdict::Bad : VerdictOf(probe);
        if (verdict == Verdict::Bad) return {Verdict::Bad, "cannot be written (" + error + ")"};
        if (verdict == Verdict::Unreadable)
            return {Verdict::Unreadable, "cannot be written (" + error + ")"};
    }
    // The probe's write transaction reads what the file says of its own size again; a file that
    // contradicts itself there fails every read by key afterwards, so read by key once more.
    const int reread = sqlite3_exec(db,
                                    "SELECT type FROM prefs WHERE key = 'GAMELV';"
                                    "SELECT key FROM prefs ORDER BY key",
                                    nullptr, nullptr, nullptr);
    if (reread != SQLITE_OK && VerdictOf(reread) != Verdict::Busy) {
        const Verdict verdict = VerdictOf(reread);
        return {verdict, verdict == Verdict::Bad
                             ? std::string("is corrupt (") + sqlite3_errmsg(db) + ")"
                             : ReadFailure(db)};
    }
    return {Verdict::Ours, {}};
}

Header HeaderOf(const std::string& path, std::string& error) {
    static constexpr char kHeader[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f',
                                         'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = std::string("cannot be read (") + std::strerror(errno) + ")";
        return Header::Unreadable;
    }
    char start[sizeof kHeader] = {};
    size_t got = 0;
    int code = 0;
    while (got < sizeof start) {
        const ssize_t n = ::read(fd, start + got, sizeof start - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) code = errno;
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    if (code != 0) {
        error = std::string("cannot be read (") + std::strerror(code) + ")";
        return Header::Unreadable;
    }
    return got == sizeof start && std::memcmp(start, kHeader, sizeof kHeader) == 0
               ? Header::Database
               : Header::NotDatabase;
}

namespace {

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISFIFO(mode)) return "a named pipe";
    return "not a regular file";
}

uint32_t BigEndian(const unsigned char* p, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | p[i];
    return v;
}

}  // namespace

std::string PathProblem(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0) {
        if (S_ISREG(st.st_mode)) return {};
        if (!S_ISLNK(st.st_mode))
            return std::string("is ") + KindOf(st.st_mode) + ", not a save file";
        struct stat target {};
        if (::stat(path.c_str(), &target) != 0) return "is a symbolic link to nothing";
        if (S_ISREG(target.st_mode)) return {};
        return std::string("is a symbolic link to ") + KindOf(target.st_mode) + ", not a save file";
    }
    const int code = errno;
    std::string parent = fs::path(path).parent_path().string();
    if (parent.empty()) parent = ".";
    struct stat folder {};
    if (code == ENOTDIR ||
        (code == ENOENT && ::stat(parent.c_str(), &folder) == 0 && !S_ISDIR(folder.st_mode)))
        return "cannot be created: '" + parent + "' is not a folder";
    if (code != ENOENT) return std::string("cannot be looked at (") + std::strerror(code) + ")";
    if (::stat(parent.c_str(), &folder) != 0)
        return "cannot be created: its folder '" + parent + "' does not exist";
    return {};
}

std::string ForeignWal(const std::string& path) {
    unsigned char wal[32] = {}, db[100] = {};
    std::ifstream walIn(path + "-wal", std::ios::binary);
    std::ifstream dbIn(path, std::ios::binary);
    if (!walIn.read(reinterpret_cast<char*>(wal), sizeof wal) ||
        !dbIn.read(reinterpret_cast<char*>(db), sizeof db))
        return {};
    const uint32_t magic = BigEndian(wal, 4);
    // SQLite ignores a -wal without a valid header; so may we.
    if (magic != 0x377f0682 && magic != 0x377f0683) return {};
    const uint32_t walPage = BigEndian(wal + 8, 4);
    std::error_code ec;
    // A header alone holds no frames: nothing would be replayed.
    if (fs::file_size(path + "-wal", ec) < 32 + 24 + static_cast<uintmax_t>(walPage)) return {};
    uint32_t dbPage = BigEndian(db + 16, 2);
    if (dbPage == 1) dbPage = 65536;
    if (db[18] != 2 || db[19] != 2)
        return "is in rollback-journal mode but has a -wal file beside it, which belongs to "
               "another file";
    if (walPage != dbPage)
        return "has a -wal file beside it written for pages of " + std::to_string(walPage) +
               " bytes, not its own " + std::to_string(dbPage);
    return {};
}

SaveLock::Result SaveLock::Take(const std::string& path, std::unique_ptr<SaveLock>& lock,
                                std::string& error) {
    const std::string file = path + kLockSuffix;
    auto failed = [&](int code) {
        error = "its lock file '" + file + "' cannot be made (" + std::strerror(code) + ")";
        return Result::Failed;
    };
    // Whoever held it last removed the file as it let go: a lock taken on a name that is gone
    // since guards nothing, so it is taken again on the file that is there now.
    for (int attempt = 0; attempt < 16; ++attempt) {
        const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0) return failed(errno);
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int code = errno;
            ::close(fd);
            if (code == EWOULDBLOCK) return Result::Held;
            return failed(code);
        }
        struct stat held {
        }, named{};
        if (::fstat(fd, &held) == 0 && ::stat(file.c_str(), &named) == 0 &&
            held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
            lock.reset(new SaveLock(file, fd));
            return Result::Taken;
        }
        ::close(fd);
    }
    return failed(EAGAIN);
}

SaveLock::~SaveLock() {
    // Removed while still held, so nobody can lock this file after it has gone.
    ::unlink(file_.c_str());
    ::close(fd_);
}

LeaveAsFound::LeaveAsFound(std::string path)
    : path_(std::move(path)),
      hadFile_(Exists(path_)),
      hadWal_(Exists(path_ + "-wal")),
      hadShm_(Exists(path_ + "-shm")) {}

LeaveAsFound::~LeaveAsFound() {
    if (keep_) return;
    std::error_code ec;
    if (!hadWal_) fs::remove(path_ + "-wal", ec);
    if (!hadShm_) fs::remove(path_ + "-shm", ec);
    if (!hadFile_) {
        fs::remove(path_, ec);
        fs::remove(path_ + "-journal", ec);
    }
}

std::string FreshFileBeside(const std::string& near, const char* tag, std::string& error) {
    std::string name = near + "." + tag + "-XXXXXX";
    const int fd = mkstemp(name.data());
    if (fd < 0) {
        error = std::strerror(errno);
        return {};
    }
    // The mode of any file the game makes (mkstemp's own is private to the owner).
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    ::close(fd);
    return name;
}

ScratchCopy::ScratchCopy(const std::string& path) {
    // In the temporary folder, so that a game killed while it checks leaves nothing beside the
    // save; beside the save when there is none.
    std::error_code noTemp;
    const fs::path temp = fs::temp_directory_path(noTemp);
    std::string why;
    std::string copy;
    if (!noTemp) copy = FreshFileBeside((temp / "liftoff-save").string(), "checking", why);
    if (copy.empty()) copy = FreshFileBeside(path, "checking", why);
    if (copy.empty()) {
        error_ = "cannot be checked: no file can be made for a copy of it (" + why + ")";
        return;
    }
    copy_ = copy;
    // The -shm is left behind: SQLite builds it again from the -wal.
    for (const char* suffix : {"", "-wal", "-journal"}) {
        const std::string from = path + suffix;
        if (*suffix != '\0' && !Exists(from)) continue;
        std::error_code ec;
        fs::copy_file(from, copy + suffix, fs::copy_options::overwrite_existing, ec);
        // The copy takes the file's mode; the checks write to it all the same.
        if (!ec)
            fs::permissions(copy + suffix, fs::perms::owner_read | fs::perms::owner_write,
                            fs::perm_options::add, ec);
        if (ec) {
            error_ = "cannot be checked: copying '" + from + "' failed (" + ec.message() + ")";
            RemoveWithSidecars(copy_);
            copy_.clear();
            return;
        }
    }
}

ScratchCopy::~ScratchCopy() {
    if (!copy_.empty()) RemoveWithSidecars(copy_);
}

Inspection InspectCopy(const std::string& path) {
    const ScratchCopy copy(path);
    if (copy.path().empty()) return {Verdict::Unreadable, copy.error()};
    Connection db;
    if (sqlite3_open_v2(copy.path().c_str(), db.out(), SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        return {Verdict::Unreadable,
                std::string("cannot be checked (") + sqlite3_errmsg(db.get()) + ")"};
    return Inspect(db.get());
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
