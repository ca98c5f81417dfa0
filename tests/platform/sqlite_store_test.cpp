// SPDX-License-Identifier: MIT
// The save file itself: what open makes of each kind of file, and what stays on disk.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/SaveFile.h"
#include "platform/store/SaveTransfer.h"
#include "platform/store/SqliteStore.h"
#include "platform/store_test_support.h"

namespace {

using platform::OpenOutcome;
using platform::OpenReport;
using store_test::ErrorLines;
using store_test::ReadBytes;
using store_test::WriteBytes;

constexpr const char* kSchema =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL "
    "CHECK(type IN ('int','float','string')), value NOT NULL)";

bool Exists(const std::string& path) {
    return std::filesystem::exists(path);
}

// Every entry of a folder with its bytes (files) or its kind: what "left as it was" means.
using Folder = std::map<std::string, std::string>;
Folder FolderOf(const std::string& dir) {
    Folder entries;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (e.is_symlink())
            entries[name] = "-> " + std::filesystem::read_symlink(e.path()).string();
        else if (e.is_regular_file())
            entries[name] = ReadBytes(e.path().string());
        else
            entries[name] = "(not a file)";
    }
    return entries;
}

std::string RandomBytes(size_t size, unsigned seed) {
    std::mt19937 rng(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(rng() & 0xff);
    return bytes;
}

// Builds files the way other programs would, straight through SQLite. With keepWal the
// connection closes without checkpointing, leaving a -wal file beside the database.
void RawSql(const std::string& path, const std::string& sql, bool keepWal = false) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    EXPECT_EQ(rc, SQLITE_OK) << (error != nullptr ? error : "");
    sqlite3_free(error);
    if (keepWal) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close(db);
}

std::string RawQuery(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    std::string text;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) == SQLITE_OK &&
        sqlite3_step(s) == SQLITE_ROW) {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        text = t != nullptr ? t : "";
    } else {
        ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db);
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    return text;
}

class SqliteStoreTest : public ::testing::Test {
  protected:
    void SetUp() override { platform::Log::ClearHistory(); }

    std::unique_ptr<platform::KeyValueStore> Open(OpenOutcome expected) {
        platform::Log::ClearHistory();
        auto store = platform::OpenSqliteStore(path_, report_);
        EXPECT_EQ(store != nullptr, expected != OpenOutcome::Refused);
        EXPECT_EQ(report_.outcome, expected)
            << platform::OpenOutcomeName(report_.outcome) << ": " << report_.reason;
        return store;
    }

    // A bad file: one error line naming it and the reason; kept byte for byte (with its -wal when
    // it had one) under <path>.corrupt-<UTC stamp>; a new, working save at the path.
    void ExpectKeptAside(const std::string& original, const std::string& reasonPart,
                         const std::string& originalWal = {}) {
        auto store = Open(OpenOutcome::RecoveredFresh);
        ASSERT_TRUE(store);
        EXPECT_NE(report_.reason.find(reasonPart), std::string::npos) << report_.reason;

        const std::vector<std::string> errors = ErrorLines();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].find('\n'), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(path_), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(reasonPart), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(report_.keptAs), std::string::npos) << errors[0];

        const std::regex stamped(
            std::regex_replace(path_, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)") +
            R"(\.corrupt-\d{8}T\d{6}Z(\.\d+)?)");
        EXPECT_TRUE(std::regex_match(report_.keptAs, stamped)) << report_.keptAs;
        EXPECT_TRUE(ReadBytes(report_.keptAs) == original)
            << "the kept file differs from the original";
        if (!originalWal.empty()) {
            EXPECT_TRUE(ReadBytes(report_.keptAs + "-wal") == originalWal)
                << "the kept -wal differs";
        }

        EXPECT_EQ(store->Count(), 0u);
        store->SetInt("GAMELV", 4);
        store.reset();
        store = Open(OpenOutcome::Opened);
        EXPECT_EQ(store->GetInt("GAMELV", 1), 4);
        EXPECT_TRUE(ErrorLines().empty());
    }

    // A save that cannot be used now: no store, one error line naming the file and the reason,
    // never the word "corrupt", and the folder exactly as it was (no -wal, -shm or lock left).
    void ExpectRefused(const std::string& reasonPart) {
        const Folder before = FolderOf(dir_.File(""));
        EXPECT_FALSE(Open(OpenOutcome::Refused));
        EXPECT_NE(report_.reason.find(reasonPart), std::string::npos) << report_.reason;
        EXPECT_TRUE(report_.keptAs.empty());
        const std::vector<std::string> errors = ErrorLines();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("'" + path_ + "'"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(reasonPart), std::string::npos) << errors[0];
        EXPECT_EQ(errors[0].find("corrupt"), std::string::npos) << errors[0];
        EXPECT_EQ(FolderOf(dir_.File("")), before) << "a refused open changed the folder";
    }

    // A save as this store writes it, closed (so checkpointed into the main file).
    void MakeSave() {
        auto store = Open(OpenOutcome::Created);
        store->SetInt("GAMELV", 2);
        store->SetString("QarnSDK_FIRST_TIME_KEY", "2024-05-01");
    }

    store_test::TempDir dir_;
    std::string path_ = dir_.File("save.db");
    OpenReport report_;
};

TEST_F(SqliteStoreTest, MissingFileIsANewGameWithTheDocumentedSchema) {
    auto store = Open(OpenOutcome::Created);
    EXPECT_EQ(store->Count(), 0u);
    EXPECT_TRUE(ErrorLines().empty());
    EXPECT_TRUE(report_.reason.empty());
    EXPECT_TRUE(report_.keptAs.empty());
    store.reset();

    EXPECT_EQ(RawQuery(path_, "SELECT sql FROM sqlite_schema WHERE name = 'prefs'"), kSchema);
    EXPECT_EQ(RawQuery(path_, "SELECT count(*) FROM sqlite_schema"), "2");
    EXPECT_EQ(RawQuery(path_, "PRAGMA application_id"),
              std::to_string(platform::kSaveApplicationId));
    EXPECT_EQ(RawQuery(path_, "PRAGMA user_version"), "1");
    EXPECT_EQ(RawQuery(path_, "PRAGMA journal_mode"), "wal");
}

TEST_F(SqliteStoreTest, ZeroByteFileIsANewGame) {
    WriteBytes(path_, "");
    auto store = Open(OpenOutcome::Created);
    EXPECT_TRUE(ErrorLines().empty());
    store->SetInt("GAMELV", 1);
    store.reset();
    EXPECT_EQ(Open(OpenOutcome::Opened)->GetInt("GAMELV", 0), 1);
}

TEST_F(SqliteStoreTest, ZeroByteFileWithAJournalIsANewGame) {
    // What a game killed inside its first transaction leaves: the journal of a database of 0 pages.
    WriteBytes(path_, "");
    WriteBytes(path_ + "-journal", RandomBytes(512, 6));
    auto store = Open(OpenOutcome::Created);
    EXPECT_TRUE(ErrorLines().empty());
    EXPECT_EQ(store->Count(), 0u);
}

TEST_F(SqliteStoreTest, DatabaseWithNothingInItIsANewGame) {
    // What a game killed between setting WAL mode and creating the table leaves behind.
    RawSql(path_, "PRAGMA journal_mode=WAL");
    ASSERT_GT(std::filesystem::file_size(path_), 0u);
    auto store = Open(OpenOutcome::Created);
    EXPECT_TRUE(ErrorLines().empty());
    store.reset();
    EXPECT_EQ(RawQuery(path_, "SELECT sql FROM sqlite_schema WHERE name = 'prefs'"), kSchema);
}

TEST_F(SqliteStoreTest, ValuesSurviveReopening) {
    const std::vector<store_test::Sample> samples = store_test::SampleValues();
    {
        auto store = Open(OpenOutcome::Created);
        for (const auto& sample : samples) store->Write(sample.key, sample.value);
    }
    auto store = Open(OpenOutcome::Opened);
    EXPECT_TRUE(ErrorLines().empty());
    ASSERT_EQ(store->Count(), samples.size());
    for (const auto& sample : samples) {
        SCOPED_TRACE("key '" + sample.key + "'");
        const auto read = store->Read(sample.key);
        ASSERT_TRUE(read.has_value());
        EXPECT_TRUE(store_test::SameValue(*read, sample.value))
            << "wrote " << store_test::Describe(sample.value) << ", read "
            << store_test::Describe(*read);
    }
    const auto all = store->All();
    ASSERT_EQ(all.size(), samples.size());
    for (size_t i = 1; i < all.size(); ++i) EXPECT_LT(all[i - 1].key, all[i].key);
}

TEST_F(SqliteStoreTest, DeleteAllSurvivesReopening) {
    {
        auto store = Open(OpenOutcome::Created);
        for (const auto& sample : store_test::SampleValues())
            store->Write(sample.key, sample.value);
        store->DeleteAll();
        store->SetInt("GAMELV", 1);
    }
    auto store = Open(OpenOutcome::Opened);
    EXPECT_EQ(store->Count(), 1u);
    EXPECT_EQ(store->GetInt("GAMELV", 0), 1);
}

TEST_F(SqliteStoreTest, RandomBytesAreKeptAsideAndANewGameStarts) {
    const std::string original = RandomBytes(16384, 1);
    WriteBytes(path_, original);
    ExpectKeptAside(original, "is not a SQLite database");
}

TEST_F(SqliteStoreTest, DamagedPageIsKeptAside) {
    {
        auto store = Open(OpenOutcome::Created);
        for (int i = 0; i < 400; ++i)
            store->SetString("KEY" + std::to_string(i), std::string(200, 'v'));
    }
    std::string bytes = ReadBytes(path_);
    ASSERT_GT(bytes.size(), 4u * 4096u);
    // Page 3 is a b-tree page of the table or its index; 0xAB is no valid page type.
    std::fill(bytes.begin() + 2 * 4096, bytes.begin() + 3 * 4096, static_cast<char>(0xAB));
    WriteBytes(path_, bytes);
    ExpectKeptAside(bytes, "corrupt");
}

// Found by fuzzing: every page reads, but the key index disagrees with the rows, so each read
// and write by key would fail for the whole game.
TEST_F(SqliteStoreTest, SaveWhoseKeyIndexIsOutOfStepIsKeptAside) {
    const std::string original =
        ReadBytes(std::string(LIFTOFF_TEST_FIXTURES) + "/saves/index-out-of-step.db");
    ASSERT_FALSE(original.empty());
    WriteBytes(path_, original);
    ExpectKeptAside(original, "corrupt");
}

// Found by fuzzing: a header saying a newer file format wrote it opens, reads and passes every
// check, then refuses every write of the game.
TEST_F(SqliteStoreTest, SaveThatRefusesWritesIsKeptAside) {
    const std::string original =
        ReadBytes(std::string(LIFTOFF_TEST_FIXTURES) + "/saves/refuses-writes.db");
    ASSERT_FALSE(original.empty());
    WriteBytes(path_, original);
    ExpectKeptAside(original, "cannot be written");
}

// Found by fuzzing: every check reads it, but once a write has begun the file's word on its own
// size disagrees with it, and every read by key fails from then on.
TEST_F(SqliteStoreTest, SaveThatFailsReadsOnceWrittenIsKeptAside) {
    const std::string original =
        ReadBytes(std::string(LIFTOFF_TEST_FIXTURES) + "/saves/fails-once-written.db");
    ASSERT_FALSE(original.empty());
    WriteBytes(path_, original);
    ExpectKeptAside(original, "corrupt");
}

TEST_F(SqliteStoreTest, DatabaseOfAnotherApplicationIsKeptAsideWithItsWal) {
    RawSql(path_,
           "PRAGMA journal_mode=WAL; PRAGMA application_id=1234;"
           "CREATE TABLE notes(id INTEGER PRIMARY KEY, text TEXT);"
           "INSERT INTO notes(text) VALUES('someone else''s data');",
           /*keepWal=*/true);
    const std::string wal = ReadBytes(path_ + "-wal");
    ASSERT_FALSE(wal.empty());
    ExpectKeptAside(ReadBytes(path_), "another application (application_id 0x000004D2)", wal);
}

TEST_F(SqliteStoreTest, PlainSqliteDatabaseIsKeptAside) {
    RawSql(path_,
           "CREATE TABLE highscores(name TEXT, score INTEGER); INSERT INTO highscores VALUES('a', "
           "1);");
    ExpectKeptAside(ReadBytes(path_), "another application (application_id 0x00000000)");
}

TEST_F(SqliteStoreTest, OurIdOnAForeignTableIsKeptAside) {
    RawSql(path_, "PRAGMA application_id=" + std::to_string(platform::kSaveApplicationId) +
                      "; PRAGMA user_version=1; CREATE TABLE scores(key TEXT, value);");
    ExpectKeptAside(ReadBytes(path_), "does not have the layout of a save");
}

TEST_F(SqliteStoreTest, ExtraTableBesidePrefsIsKeptAside) {
    MakeSave();
    RawSql(path_, "CREATE TABLE extra(x)");
    ExpectKeptAside(ReadBytes(path_), "does not have the layout of a save");
}

// A newer game's save is sound: it is that game's to open, never called corrupt, never replaced.
TEST_F(SqliteStoreTest, SaveOfANewerGameIsRefusedAndLeftAsItIs) {
    MakeSave();
    RawSql(path_, "PRAGMA user_version=2");
    ExpectRefused("was made by a newer version of Liftoff Isle (schema version 2");
}

TEST_F(SqliteStoreTest, TwoBadFilesInOneSecondAreBothKept) {
    const std::string first = RandomBytes(8192, 2);
    const std::string second = RandomBytes(8192, 3);
    WriteBytes(path_, first);
    Open(OpenOutcome::RecoveredFresh).reset();
    const std::string firstKept = report_.keptAs;
    WriteBytes(path_, second);
    Open(OpenOutcome::RecoveredFresh).reset();

    EXPECT_NE(report_.keptAs, firstKept);
    EXPECT_TRUE(ReadBytes(firstKept) == first);
    EXPECT_TRUE(ReadBytes(report_.keptAs) == second);
}

TEST_F(SqliteStoreTest, LeftoverWalWithoutItsDatabaseIsKeptAside) {
    // Replayed into a new database, a stray WAL would corrupt it.
    const std::string wal = RandomBytes(4096, 4);
    WriteBytes(path_ + "-wal", wal);
    auto store = Open(OpenOutcome::RecoveredFresh);
    ASSERT_EQ(ErrorLines().size(), 1u);
    EXPECT_NE(ErrorLines()[0].find("-wal"), std::string::npos) << ErrorLines()[0];
    EXPECT_TRUE(ReadBytes(report_.keptAs + "-wal") == wal);
    EXPECT_FALSE(Exists(report_.keptAs));
    store->SetInt("GAMELV", 3);
    store.reset();
    EXPECT_EQ(Open(OpenOutcome::Opened)->GetInt("GAMELV", 0), 3);
}

TEST_F(SqliteStoreTest, BadFileThatCannotBeMovedIsLeftAloneAndTheGameDoesNotStart) {
    // Adding ".corrupt-<stamp>" to a 240-character name exceeds NAME_MAX, so the rename fails
    // (even for root, which ignores directory permissions).
    path_ = dir_.File(std::string(240, 'n') + ".db");
    const std::string original = RandomBytes(8192, 5);
    WriteBytes(path_, original);

    EXPECT_FALSE(Open(OpenOutcome::Refused));
    const std::vector<std::string> errors = ErrorLines();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(path_), std::string::npos);
    EXPECT_NE(errors[0].find("not a SQLite database"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("could not move it aside"), std::string::npos) << errors[0];
    EXPECT_TRUE(report_.keptAs.empty());
    EXPECT_TRUE(ReadBytes(path_) == original);
}

TEST_F(SqliteStoreTest, UncreatableFileIsRefused) {
    path_ = dir_.File("no-such-dir/save.db");
    ExpectRefused("cannot be created");
    EXPECT_FALSE(Exists(path_));
}

TEST_F(SqliteStoreTest, EmptyPathIsRefused) {
    path_.clear();
    EXPECT_FALSE(Open(OpenOutcome::Refused));
    EXPECT_EQ(ErrorLines().size(), 1u);
}

// What is not a file is no save: refused, never renamed, never replaced by a save of its name.
TEST_F(SqliteStoreTest, PathsThatAreNotFilesAreRefusedAndLeftAlone) {
    namespace fs = std::filesystem;
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        const char* reason;
    };
    const std::string folder = dir_.File("folder");
    fs::create_directory(folder);
    WriteBytes(folder + "/inside", "kept");
    WriteBytes(dir_.File("plain"), "a file, not a folder");
    const std::vector<Case> cases = {
        {"a folder", [&](const std::string& p) { fs::create_directory(p); }, "is a folder"},
        {"a link to a folder",
         [&](const std::string& p) { fs::create_directory_symlink(folder, p); },
         "is a symbolic link to a folder"},
        {"a link to nothing",
         [&](const std::string& p) { fs::create_symlink(dir_.File("nothing"), p); },
         "is a symbolic link to nothing"},
        {"a named pipe", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); },
         "is a named pipe"},
        {"a socket",
         [](const std::string& p) {
             const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             ASSERT_LT(p.size(), sizeof address.sun_path);
             std::copy(p.begin(), p.end(), address.sun_path);
             ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
             close(fd);
         },
         "is a socket"},
        {"a link to a device", [](const std::string& p) { fs::create_symlink("/dev/null", p); },
         "is a symbolic link to a device"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        path_ = dir_.File("s" + std::to_string(++n));
        c.make(path_);
        ExpectRefused(c.reason);
    }
    SCOPED_TRACE("a save whose folder is a file");
    path_ = dir_.File("plain/save.db");
    ExpectRefused("'" + dir_.File("plain") + "' is not a folder");
    EXPECT_EQ(ReadBytes(folder + "/inside"), "kept");
}

// One game per save: a second open, here or in another process, is refused while the first
// holds it; a lock left by a killed process blocks nothing, and an orderly close leaves only
// the save file itself.
TEST_F(SqliteStoreTest, ASaveIsOpenedByOneGameAtATime) {
    MakeSave();
    {
        auto first = Open(OpenOutcome::Opened);
        ExpectRefused("is in use: the game is already running on it");
        EXPECT_EQ(first->GetInt("GAMELV", 0), 2) << "the refusal disturbed the open save";
    }
    EXPECT_EQ(FolderOf(dir_.File("")).size(), 1u) << "an orderly close left files beside";

    const pid_t child = fork();
    if (child == 0) {
        alarm(60);  // a child that hangs is ended, so the wait below is bounded
        OpenReport report;
        auto store = platform::OpenSqliteStore(path_, report);
        if (store) store->SetInt("GAMELV", 5);
        if (store) store->EndFrame();
        raise(SIGKILL);
        _exit(1);
    }
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_TRUE(Exists(path_ + ".lock")) << "the killed game left no lock file to test with";
    EXPECT_EQ(Open(OpenOutcome::Opened)->GetInt("GAMELV", 0), 5);
    EXPECT_FALSE(Exists(path_ + ".lock"));
    EXPECT_FALSE(Exists(path_ + "-wal"));
}

// Too few file handles for the save's own files is the machine's limit, not the save's fault:
// with 1 to 6 handles left the open is refused or succeeds, and the save is never kept aside.
TEST_F(SqliteStoreTest, TooFewFileHandlesNeverKeepTheSaveAside) {
    MakeSave();
    const Folder before = FolderOf(dir_.File(""));
    for (int spare = 1; spare <= 6; ++spare) {
        SCOPED_TRACE(std::to_string(spare) + " file handles left");
        const pid_t child = fork();
        if (child == 0) {
            alarm(60);  // a child that hangs is ended, so the wait below is bounded
            // Every handle but `spare` taken, under a limit of its own.
            const rlimit limit{256, 256};
            if (setrlimit(RLIMIT_NOFILE, &limit) != 0) _exit(10);
            std::vector<int> taken;
            for (int fd; (fd = open("/dev/null", O_RDONLY)) >= 0;) taken.push_back(fd);
            for (int i = 0; i < spare && !taken.empty(); ++i) {
                close(taken.back());
                taken.pop_back();
            }
            OpenReport report;
            auto store = platform::OpenSqliteStore(path_, report);
            if (report.outcome == OpenOutcome::RecoveredFresh || !report.keptAs.empty()) _exit(11);
            if (!store && report.reason.find("corrupt") != std::string::npos) _exit(12);
            store.reset();
            _exit(0);
        }
        ASSERT_GT(child, 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "10 no limit, 11 kept aside, 12 called corrupt";
        const Folder now = FolderOf(dir_.File(""));
        EXPECT_TRUE(now == before) << now.size() << " files in the folder";
    }
    EXPECT_EQ(Open(OpenOutcome::Opened)->GetInt("GAMELV", 0), 2);
}

// A backup copied over the save while a killed game's -wal lies beside it: that -wal is not the
// backup's, and replayed it would tear it or silently make it another state. Both are kept.
TEST_F(SqliteStoreTest, AStaleWalBesideACopiedBackupIsKeptAsideWithIt) {
    MakeSave();
    const std::string backup = dir_.File("backup.db");
    ASSERT_TRUE(platform::ExportSave(path_, backup).ok);
    RawSql(path_, "UPDATE prefs SET value = 9 WHERE key = 'GAMELV'", /*keepWal=*/true);
    const std::string wal = ReadBytes(path_ + "-wal");
    ASSERT_FALSE(wal.empty());
    WriteBytes(path_, ReadBytes(backup));
    ExpectKeptAside(ReadBytes(backup), "-wal", wal);
}

TEST_F(SqliteStoreTest, RowsWhoseValueDoesNotMatchTheirTypeReadAsMissing) {
    MakeSave();
    RawSql(path_,
           "INSERT INTO prefs VALUES('TEXTINT', 'int', 'seven');"
           "INSERT INTO prefs VALUES('HUGEINT', 'int', 5000000000);"
           "INSERT INTO prefs VALUES('INTFLOAT', 'float', 3);"
           "INSERT INTO prefs VALUES('HUGEFLOAT', 'float', 1e300);"
           "INSERT INTO prefs VALUES('BLOBSTRING', 'string', x'00ff');");
    auto store = Open(OpenOutcome::Opened);
    EXPECT_EQ(store->GetInt("TEXTINT", 7), 7);
    EXPECT_EQ(store->GetInt("HUGEINT", 8), 8);
    EXPECT_EQ(store->GetFloat("INTFLOAT", 1.5f), 1.5f);
    EXPECT_EQ(store->GetFloat("HUGEFLOAT", 2.5f), 2.5f);
    EXPECT_EQ(store->GetString("BLOBSTRING", "d"), "d");
    EXPECT_EQ(ErrorLines().size(), 5u);

    platform::Log::ClearHistory();
    const auto all = store->All();
    ASSERT_EQ(all.size(), 2u);  // the two good keys of MakeSave
    EXPECT_EQ(all[0].key, "GAMELV");
    EXPECT_EQ(ErrorLines().size(), 5u);
    EXPECT_EQ(store->GetInt("GAMELV", 0), 2);
}

}  // namespace

// SQLite reads a file shorter than its header as an empty database; none of these may be taken
// for a new game and written over.
TEST_F(SqliteStoreTest, ShortFilesThatAreNotADatabaseAreKeptAside) {
    const std::vector<std::pair<std::string, std::string>> files = {
        {"one byte", "x"},
        {"one NUL byte", std::string(1, '\0')},
        {"two bytes", "ab"},
        {"the header without its NUL", "SQLite format 3"},
        {"a header of another format", std::string("SQLite format 2\0", 16)},
        {"99 bytes", RandomBytes(99, 7)},
    };
    for (size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(files[i].first);
        path_ = dir_.File("short" + std::to_string(i) + ".db");
        WriteBytes(path_, files[i].second);
        ExpectKeptAside(files[i].second, "is not a SQLite database");
    }
}

TEST_F(SqliteStoreTest, AKeptNameThatIsTakenGetsTwoThenThree) {
    const std::string stamp = "20260101T120000Z";
    const std::string first = path_ + ".corrupt-" + stamp;
    EXPECT_EQ(platform::save_file::FreeName(path_, "corrupt", stamp), first);
    WriteBytes(first, "first");
    EXPECT_EQ(platform::save_file::FreeName(path_, "corrupt", stamp), first + ".2");
    // A sidecar alone takes the name too: a file kept there would be paired with it.
    WriteBytes(first + ".2-wal", "wal of the second");
    EXPECT_EQ(platform::save_file::FreeName(path_, "corrupt", stamp), first + ".3");
}

TEST_F(SqliteStoreTest, SecondBadFileInTheSameSecondIsKeptAsTwo) {
    // Two opens take far less than a second, so the second one almost always shares the first
    // one's stamp; when the clock ticked over in between, the new name has no number at all.
    const std::string first = RandomBytes(8192, 8);
    const std::string second = RandomBytes(8192, 9);
    WriteBytes(path_, first);
    Open(OpenOutcome::RecoveredFresh).reset();
    const std::string firstKept = report_.keptAs;
    WriteBytes(path_, second);
    Open(OpenOutcome::RecoveredFresh).reset();
    const std::string secondKept = report_.keptAs;

    const std::string stampedPrefix = path_ + ".corrupt-";
    ASSERT_EQ(firstKept.rfind(stampedPrefix, 0), 0u) << firstKept;
    ASSERT_EQ(firstKept.size(), stampedPrefix.size() + 16) << "the first has no number";
    if (secondKept.compare(0, firstKept.size(), firstKept) == 0) {
        EXPECT_EQ(secondKept, firstKept + ".2");
    } else {
        EXPECT_EQ(secondKept.size(), firstKept.size()) << secondKept;
    }
    EXPECT_TRUE(ReadBytes(firstKept) == first);
    EXPECT_TRUE(ReadBytes(secondKept) == second);
}

TEST_F(SqliteStoreTest, AFrameIsKeptWholeAtItsEnd) {
    auto store = Open(OpenOutcome::Created);
    store->SetInt("FUNCTIONCDT", 3);
    store->SetInt("BUILDNUM1", 4);
    // The game sees its own writes at once; the file has none of them yet.
    EXPECT_EQ(store->GetInt("FUNCTIONCDT", 0), 3);
    EXPECT_EQ(store->Count(), 2u);
    EXPECT_EQ(RawQuery(path_, "SELECT count(*) FROM prefs"), "0");

    store->EndFrame();
    EXPECT_EQ(RawQuery(path_, "SELECT count(*) FROM prefs"), "2");
    EXPECT_EQ(RawQuery(path_, "SELECT value FROM prefs WHERE key = 'BUILDNUM1'"), "4");
}

TEST_F(SqliteStoreTest, AFrameWithoutWritesLeavesTheFileAlone) {
    auto store = Open(OpenOutcome::Created);
    store->SetInt("GAMELV", 1);
    store->EndFrame();
    const std::string wal = ReadBytes(path_ + "-wal");
    ASSERT_FALSE(wal.empty());
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(store->GetInt("GAMELV", 0), 1);
        store->EndFrame();
    }
    EXPECT_TRUE(ReadBytes(path_ + "-wal") == wal) << "an empty frame wrote to the file";
}

TEST_F(SqliteStoreTest, DeleteAllIsKeptAtOnceWithWhatCameBeforeIt) {
    auto store = Open(OpenOutcome::Created);
    store->SetInt("GAMELV", 2);
    store->EndFrame();
    store->SetInt("PLAYERNUM", 3);
    store->DeleteAll();
    EXPECT_EQ(RawQuery(path_, "SELECT count(*) FROM prefs"), "0");
    // The frame goes on after the clearing: its later writes are kept at its end.
    store->SetInt("GAMELV", 1);
    EXPECT_EQ(RawQuery(path_, "SELECT count(*) FROM prefs"), "0");
    store->EndFrame();
    EXPECT_EQ(RawQuery(path_, "SELECT value FROM prefs WHERE key = 'GAMELV'"), "1");
}

TEST_F(SqliteStoreTest, ClosingTheStoreKeepsTheFrameUnderWay) {
    {
        auto store = Open(OpenOutcome::Created);
        store->SetInt("GAMELV", 5);
    }
    EXPECT_EQ(Open(OpenOutcome::Opened)->GetInt("GAMELV", 0), 5);
}

// Found by fuzzing: the file passes the reads, but the write that changes nothing makes SQLite
// rewrite its header (the change counter, and the version beside it that then vouches for a page
// count the file contradicts), and the reads after it fail. Judged on the file itself, the copy
// kept aside had that header, not the one found.
TEST_F(SqliteStoreTest, AFileThatTheChecksWriteWouldChangeIsKeptAsItWasFound) {
    const std::string original =
        ReadBytes(std::string(LIFTOFF_TEST_FIXTURES) +
                  "/../../fuzz/regressions/save_fuzz-kept-copy-differs.bin");
    ASSERT_EQ(original.size(), 1536u);
    WriteBytes(path_, original);
    ExpectKeptAside(original, "corrupt");
    // Nothing of the checks' own copy is left beside the save.
    for (const auto& [name, bytes] : FolderOf(dir_.File("")))
        EXPECT_EQ(name.find("checking"), std::string::npos) << name;
}

// The same file, refused by an export: the save is left exactly as it was found.
TEST_F(SqliteStoreTest, AnExportOfAFileTheChecksWriteWouldChangeLeavesItAsItWasFound) {
    const std::string original =
        ReadBytes(std::string(LIFTOFF_TEST_FIXTURES) +
                  "/../../fuzz/regressions/save_fuzz-kept-copy-differs.bin");
    ASSERT_EQ(original.size(), 1536u);
    WriteBytes(path_, original);
    const Folder before = FolderOf(dir_.File(""));
    const platform::TransferReport report = platform::ExportSave(path_, dir_.File("out.db"));
    EXPECT_FALSE(report.ok);
    EXPECT_NE(report.reason.find("corrupt"), std::string::npos) << report.reason;
    EXPECT_EQ(FolderOf(dir_.File("")), before) << "a refused export changed the folder";
}

// Another program's database caught in the middle of a transaction, its -journal hot: SQLite
// rolls the journal back into the file at the first read, so the checks meet that on their copy,
// and the file and its -journal are kept aside as they were found.
TEST_F(SqliteStoreTest, AForeignDatabaseWithAHotJournalIsKeptAsideWithItsJournalAsFound) {
    const std::string other = dir_.File("other.db");
    RawSql(other,
           "CREATE TABLE notes(id INTEGER PRIMARY KEY, text TEXT);"
           "INSERT INTO notes(text) VALUES('before');");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(other.c_str(), &db), SQLITE_OK);
    // A cache of one page spills the transaction's pages into the file before it commits.
    ASSERT_EQ(sqlite3_exec(db,
                           "PRAGMA cache_size=1; BEGIN; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                           "SELECT i + 1 FROM n WHERE i < 2000) INSERT INTO notes(text) SELECT "
                           "printf('%0200d', i) FROM n;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    std::filesystem::copy_file(other, path_);
    std::filesystem::copy_file(other + "-journal", path_ + "-journal");
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    std::filesystem::remove(other);
    const std::string original = ReadBytes(path_);
    const std::string journal = ReadBytes(path_ + "-journal");
    ASSERT_GT(journal.size(), 512u);

    ExpectKeptAside(original, "another application");
    // The report now tells of the reopen after; the kept name is in the folder.
    int kept = 0;
    for (const auto& [name, bytes] : FolderOf(dir_.File(""))) {
        if (name.find(".corrupt-") == std::string::npos) continue;
        const bool isJournal = name.size() > 8 && name.compare(name.size() - 8, 8, "-journal") == 0;
        EXPECT_TRUE(bytes == (isJournal ? journal : original)) << name << " differs";
        ++kept;
    }
    EXPECT_EQ(kept, 2);
}

// With no temporary folder the checks' copy is made beside the save, and goes again with the
// checks: a sound save opens, a bad one is kept aside as it was found.
TEST_F(SqliteStoreTest, WithoutATemporaryFolderTheChecksCopyTheSaveBesideIt) {
    const char* was = std::getenv("TMPDIR");
    const std::string saved = was != nullptr ? was : "";
    setenv("TMPDIR", dir_.File("no-such-folder").c_str(), 1);
    MakeSave();
    EXPECT_EQ(Open(OpenOutcome::Opened)->GetInt("GAMELV", 0), 2);
    EXPECT_EQ(FolderOf(dir_.File("")).size(), 1u) << "the checks' copy is left beside the save";
    const std::string original =
        ReadBytes(std::string(LIFTOFF_TEST_FIXTURES) +
                  "/../../fuzz/regressions/save_fuzz-kept-copy-differs.bin");
    WriteBytes(path_, original);
    ExpectKeptAside(original, "corrupt");
    if (was != nullptr)
        setenv("TMPDIR", saved.c_str(), 1);
    else
        unsetenv("TMPDIR");
}
