// SPDX-License-Identifier: MIT
// Export and import of the save file: a consistent copy out, a checked copy in, and nothing
// ever lost or changed by a transfer that fails.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/SaveTransfer.h"
#include "platform/store/SqliteStore.h"
#include "platform/store_test_support.h"

namespace {

using platform::OpenOutcome;
using store_test::ErrorLines;
using store_test::ReadBytes;
using store_test::WriteBytes;

namespace fs = std::filesystem;

// Every file in the folder with its bytes: what "nothing changed" is compared against.
std::map<std::string, std::string> Snapshot(const std::string& dir) {
    // A map sorts by name, so two snapshots compare equal whatever order the folder is listed in.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(dir)) {
        // The walk is not recursive: a subfolder counts by its presence alone, and changes inside
        // it would go unnoticed.
        files[entry.path().filename().string()] =
            entry.is_directory() ? "(folder)" : ReadBytes(entry.path().string());
    }
    return files;
}

// Serves the failure message, which gives the number of files before and after rather than their
// raw bytes.
std::set<std::string> Names(const std::map<std::string, std::string>& files) {
    std::set<std::string> names;
    for (const auto& [name, bytes] : files) names.insert(name);
    return names;
}

// Works on the file through plain SQLite, past the store and its checks, and creates the database
// if it is missing. A failed ASSERT leaves only this helper; the calling test carries on.
void Sql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    // Closing the last connection to a WAL database folds the log into the main file and removes
    // the side files, so callers are left with a single file.
    sqlite3_close(db);
}

class SaveTransferTest : public ::testing::Test {
  protected:
    // The log is shared by the whole process. History is emptied so that ErrorLines() holds this
    // test's lines only, and stderr is silenced because many transfers here are meant to fail.
    void SetUp() override {
        platform::Log::SetStderr(false);
        platform::Log::ClearHistory();
    }

    // A closed save holding `gameLv` and a few values of each type.
    void MakeSave(const std::string& path, int32_t gameLv) {
        platform::OpenReport report;
        auto store = platform::OpenSqliteStore(path, report);
        // The path must be unused: an existing save would be opened, not created, and its old
        // values would mix with these.
        ASSERT_EQ(report.outcome, OpenOutcome::Created);
        // There is no EndFrame() here; the values are written when the store is destroyed at the
        // end of the helper.
        store->SetInt("GAMELV", gameLv);
        store->SetFloat("BIGNOWTIMEwood01", 2.5f);
        store->SetString("QarnSDK_FIRST_TIME_KEY", "2024-05-01");
    }

    // Reads the value the way the game would, so it also proves that the file opens as a save. A
    // missing key gives -1, which no test stores. Opening may touch the files, so byte comparisons
    // belong before this call.
    int32_t GameLvOf(const std::string& path) {
        platform::OpenReport report;
        auto store = platform::OpenSqliteStore(path, report);
        EXPECT_EQ(report.outcome, OpenOutcome::Opened) << report.reason;
        return store->GetInt("GAMELV", -1);
    }

    // Must stay declared before save_, whose initializer asks it for a path; members are
    // initialized in declaration order.
    store_test::TempDir dir_;
    std::string save_ = dir_.File("save.db");
};

TEST_F(SaveTransferTest, ExportOfARunningSaveThenImportElsewhereBringsEveryValueAcross) {
    platform::OpenReport report;
    auto live = platform::OpenSqliteStore(save_, report);
    for (const auto& sample : store_test::SampleValues()) live->Write(sample.key, sample.value);
    live->EndFrame();
    // A frame under way is not part of the save yet, so not of its copy either.
    live->SetInt("GAMELV", 99);
    // With an empty log, copying the main file alone would pass, and the test would not show that
    // committed frames in the WAL are exported.
    ASSERT_FALSE(ReadBytes(save_ + "-wal").empty()) << "the copy should come from a live WAL";

    const std::string copy = dir_.File("copy.db");
    ASSERT_TRUE(platform::ExportSave(save_, copy).ok) << ErrorLines().front();
    for (const char* suffix : {"-wal", "-shm", "-journal"})
        EXPECT_FALSE(fs::exists(copy + suffix)) << "the export is one file, found " << suffix;
    // The store still answers with the pending 99, so the export neither committed nor discarded
    // the frame under way.
    EXPECT_EQ(live->GetInt("GAMELV", 0), 99) << "the running game lost its own frame";
    live.reset();

    const std::string other = dir_.File("other.db");
    MakeSave(other, 7);
    // Taken once the helper has closed the save, so these bytes are the complete file the import
    // has to set aside.
    const std::string otherBytes = ReadBytes(other);
    const platform::TransferReport imported = platform::ImportSave(other, copy);
    ASSERT_TRUE(imported.ok) << imported.reason;
    EXPECT_TRUE(ErrorLines().empty());
    EXPECT_NE(imported.keptAs.find("other.db.before-import-"), std::string::npos)
        << imported.keptAs;
    EXPECT_TRUE(ReadBytes(imported.keptAs) == otherBytes) << "the replaced save was not kept whole";
    EXPECT_EQ(GameLvOf(imported.keptAs), 7);

    auto store = platform::OpenSqliteStore(other, report);
    ASSERT_EQ(report.outcome, OpenOutcome::Opened) << report.reason;
    const auto samples = store_test::SampleValues();
    // Equal counts show that nothing extra came along, such as a key left from the replaced save;
    // the loop then shows that no sample is missing or altered.
    ASSERT_EQ(store->Count(), samples.size());
    for (const auto& sample : samples) {
        SCOPED_TRACE("key '" + sample.key + "'");
        const auto read = store->Read(sample.key);
        ASSERT_TRUE(read.has_value());
        EXPECT_TRUE(store_test::SameValue(*read, sample.value));
    }
}

TEST_F(SaveTransferTest, ImportWithNoSaveYetKeepsNothingAsideAndInstallsTheFile) {
    const std::string source = dir_.File("source.db");
    MakeSave(source, 4);
    const std::string sourceBytes = ReadBytes(source);
    const platform::TransferReport imported = platform::ImportSave(save_, source);
    ASSERT_TRUE(imported.ok) << imported.reason;
    // An empty keptAs is how the report says that there was no earlier save to set aside.
    EXPECT_TRUE(imported.keptAs.empty());
    EXPECT_TRUE(ReadBytes(source) == sourceBytes) << "import changed the file it was given";
    EXPECT_EQ(GameLvOf(save_), 4);
}

TEST_F(SaveTransferTest, ABadImportChangesNothingAndSaysWhy) {
    const std::string good = dir_.File("good.db");
    MakeSave(good, 3);
    const std::string goodBytes = ReadBytes(good);
    // The fixed seed gives the same garbage on each run, so a failure can be repeated.
    std::mt19937 rng(11);
    std::string garbage(8192, '\0');
    for (char& c : garbage) c = static_cast<char>(rng() & 0xff);

    struct Case {
        // make puts the file to import at the path it is given, or nothing at all in the last
        // case; reasonPart is the text the refusal must contain.
        const char* what;
        std::function<void(const std::string& file)> make;
        const char* reasonPart;
    };
    // The cases reach different depths. Garbage fails as a database, the foreign file is a valid
    // database of the wrong kind, and the half save still has an intact header, so it is found out
    // only as corrupt.
    const std::vector<Case> cases = {
        {"garbage bytes", [&](const std::string& f) { WriteBytes(f, garbage); },
         "is not a SQLite database"},
        {"one byte", [&](const std::string& f) { WriteBytes(f, "x"); }, "is not a SQLite database"},
        {"an empty file", [&](const std::string& f) { WriteBytes(f, ""); },
         "is not a SQLite database"},
        {"a foreign SQLite database",
         [&](const std::string& f) {
             Sql(f, "CREATE TABLE notes(text); INSERT INTO notes VALUES('not a save');");
         },
         "another application"},
        {"a save cut short",
         [&](const std::string& f) { WriteBytes(f, goodBytes.substr(0, goodBytes.size() / 2)); },
         "corrupt"},
        {"a save of a newer game",
         [&](const std::string& f) {
             // Starts from the bytes of a good save and raises nothing but the version, so the
             // refusal can rest on that number alone.
             WriteBytes(f, goodBytes);
             Sql(f, "PRAGMA user_version=2");
         },
         "made by a newer version of Liftoff Isle"},
        {"a folder", [&](const std::string& f) { fs::create_directory(f); }, "is a folder"},
        {"nothing at all", [](const std::string&) {}, "does not exist"},
    };
    // Made once, outside the loop: the same save has to survive all the refused imports in turn.
    MakeSave(save_, 2);
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        const std::string source = dir_.File("import" + std::to_string(i));
        cases[i].make(source);
        // Taken after the source is made, so the comparison covers the source, the save and any
        // stray temporary file together.
        const auto before = Snapshot(dir_.File(""));
        platform::Log::ClearHistory();

        const platform::TransferReport imported = platform::ImportSave(save_, source);
        EXPECT_FALSE(imported.ok);
        EXPECT_NE(imported.reason.find(cases[i].reasonPart), std::string::npos) << imported.reason;
        // Must be an ASSERT, because the next line indexes the first entry. Exactly one line means
        // a refusal is neither silent nor reported twice.
        ASSERT_EQ(ErrorLines().size(), 1u);
        EXPECT_NE(ErrorLines()[0].find(source), std::string::npos) << ErrorLines()[0];
        EXPECT_TRUE(Snapshot(dir_.File("")) == before)
            << "files changed; now " << Names(Snapshot(dir_.File(""))).size() << " files, were "
            << Names(before).size();
        // Comes after the snapshot comparison, since opening the save may itself touch files. The
        // next round takes a fresh snapshot.
        EXPECT_EQ(GameLvOf(save_), 2);
    }
}

TEST_F(SaveTransferTest, ExportNeverWritesOverAFileNorCopiesWhatIsNotASave) {
    MakeSave(save_, 5);
    const std::string taken = dir_.File("taken.db");
    WriteBytes(taken, "someone's file");
    const std::string bad = dir_.File("bad.db");
    WriteBytes(bad, "not a save at all, just words");
    const std::string foreign = dir_.File("foreign.db");
    // WAL mode is stored in the database file, so it still applies when the export opens this file
    // later.
    Sql(foreign, "PRAGMA journal_mode=WAL; CREATE TABLE notes(text);");
    // The side files went when the connection closed, so one found after the export could only be
    // the export's own.
    ASSERT_FALSE(fs::exists(foreign + "-wal"));
    fs::create_directory(dir_.File("folder"));
    // Only the side files exist; the names the export is asked to write, walonly.db and
    // shmonly.db, are themselves free.
    WriteBytes(dir_.File("walonly.db-wal"), "a log of some other file");
    WriteBytes(dir_.File("shmonly.db-shm"), "an index of some other file");
    struct Case {
        const char* what;
        std::string save, target, reasonPart;
    };
    // Sources that must be refused each get an unused target name, so the reason can only come
    // from the source. The cases that test the target use the good save.
    const Case cases[] = {
        {"onto an existing file", save_, taken, "already exists"},
        {"from a file that is not a save", bad, dir_.File("out1.db"), "is not a SQLite database"},
        {"from no save", dir_.File("missing.db"), dir_.File("out2.db"), "does not exist"},
        // A WAL database: the look at it makes a -wal and a -shm, which must go again.
        {"from another application's database", foreign, dir_.File("out3.db"),
         "another application"},
        {"from a folder", dir_.File("folder"), dir_.File("out4.db"), "is a folder"},
        // A -wal or -shm left by some other file of that name would be replayed into the copy.
        {"onto a name with a -wal beside it", save_, dir_.File("walonly.db"), "already exists"},
        {"onto a name with a -shm beside it", save_, dir_.File("shmonly.db"), "already exists"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto before = Snapshot(dir_.File(""));
        platform::Log::ClearHistory();
        const platform::TransferReport exported = platform::ExportSave(c.save, c.target);
        EXPECT_FALSE(exported.ok);
        EXPECT_NE(exported.reason.find(c.reasonPart), std::string::npos) << exported.reason;
        EXPECT_EQ(ErrorLines().size(), 1u);
        // Covers both sides at once: no target was created, not even in part, and nothing beside
        // the source was left or altered.
        EXPECT_TRUE(Snapshot(dir_.File("")) == before) << "export changed a file";
    }
}

// The import's own checks, each shown by what goes wrong without it.
TEST_F(SaveTransferTest, ImportBringsTheFramesStillInTheSourcesWal) {
    const std::string source = dir_.File("source.db");
    MakeSave(source, 3);
    // A game killed after this commit: the frame is in the -wal alone.
    sqlite3* db = nullptr;
    // Uses SQLite directly because the log has to outlive the connection, as it would after a
    // kill.
    ASSERT_EQ(sqlite3_open(source.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "UPDATE prefs SET value = 8 WHERE key = 'GAMELV'", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    // SQLite normally folds the log into the main file and deletes it when the last connection
    // closes. Without this switch the -wal would be gone and the test would prove nothing.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close(db);
    ASSERT_GT(fs::file_size(source + "-wal"), 0u);
    // At this point the main file still says 3 and the log says 8. An import that copied only the
    // main file would give 3.
    const std::string sourceBytes = ReadBytes(source), walBytes = ReadBytes(source + "-wal");

    ASSERT_TRUE(platform::ImportSave(save_, source).ok);
    EXPECT_EQ(GameLvOf(save_), 8) << "the import lost the frame in the source's -wal";
    EXPECT_TRUE(ReadBytes(source) == sourceBytes && ReadBytes(source + "-wal") == walBytes)
        << "the import changed the file it was given";
}

TEST_F(SaveTransferTest, ImportRefusesTheSaveItselfUnderAnotherName) {
    MakeSave(save_, 4);
    const std::string alias = dir_.File("alias.db");
    // The two paths differ as text but lead to the same file, so comparing the strings would not
    // be enough to notice.
    fs::create_symlink(save_, alias);
    const auto before = Snapshot(dir_.File(""));
    const platform::TransferReport imported = platform::ImportSave(save_, alias);
    EXPECT_FALSE(imported.ok);
    EXPECT_NE(imported.reason.find("is the save itself"), std::string::npos) << imported.reason;
    EXPECT_TRUE(Snapshot(dir_.File("")) == before) << "the save was moved or replaced";
    EXPECT_EQ(GameLvOf(save_), 4);
}

TEST_F(SaveTransferTest, ImportRefusesADatabaseThatHoldsNoSave) {
    MakeSave(save_, 5);
    // A database and nothing in it: what a game killed before its first commit leaves, a new
    // game at open but nothing to replace a save with.
    const std::string empty = dir_.File("empty.db");
    // Switching to WAL makes SQLite write the header page, and switching back leaves a single
    // file: a valid database without tables. A file of zero bytes would be refused earlier, as no
    // database at all.
    Sql(empty, "PRAGMA journal_mode=WAL; PRAGMA journal_mode=DELETE;");
    ASSERT_TRUE(fs::file_size(empty) > 0);
    const auto before = Snapshot(dir_.File(""));
    const platform::TransferReport imported = platform::ImportSave(save_, empty);
    EXPECT_FALSE(imported.ok);
    EXPECT_NE(imported.reason.find("holds no save"), std::string::npos) << imported.reason;
    EXPECT_TRUE(Snapshot(dir_.File("")) == before);
    EXPECT_EQ(GameLvOf(save_), 5);
}

// A game running on the save would go on writing into the file the import keeps aside.
TEST_F(SaveTransferTest, ImportIsRefusedWhileAGameRunsOnTheSave) {
    MakeSave(save_, 6);
    const std::string source = dir_.File("source.db");
    MakeSave(source, 9);
    platform::OpenReport report;
    // Holding the store open stands for the running game; resetting it further down is the game
    // ending.
    auto running = platform::OpenSqliteStore(save_, report);
    ASSERT_TRUE(running);
    const platform::TransferReport imported = platform::ImportSave(save_, source);
    EXPECT_FALSE(imported.ok);
    EXPECT_NE(imported.reason.find("the game is already running on it"), std::string::npos)
        << imported.reason;
    // Writing after the refusal shows that the running store was left in working order and still
    // writes to the save in place.
    running->SetInt("GAMELV", 7);
    running.reset();
    EXPECT_EQ(GameLvOf(save_), 7);
    // The same call with the same files now succeeds, so the open store was the only reason for
    // the refusal.
    ASSERT_TRUE(platform::ImportSave(save_, source).ok) << "refused once the game had ended";
    EXPECT_EQ(GameLvOf(save_), 9);
}

// A save the player may only read (another user's, a read-only copy) can still be copied out,
// and the copy out leaves nothing beside it. Root reads and writes everything, so the save is
// looked at as an ordinary user would, in a child process.
TEST_F(SaveTransferTest, AReadOnlySaveIsCopiedOutButNeverOpenedForPlay) {
    MakeSave(save_, 8);
    // The child may run as another user, who needs write access to the folder to create copy.db.
    // It also means the folder's own permissions would not stop stray side files from appearing.
    fs::permissions(dir_.File(""), fs::perms::all);
    fs::permissions(save_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const std::string before = ReadBytes(save_);
    // The child leaves through _exit() on each path, with a code for the step that failed.
    // Returning would run the rest of the test, and its cleanup, a second time in a copy of the
    // process.
    const pid_t child = fork();
    if (child == 0) {
        alarm(60);  // a child that hangs is ended, so the wait below is bounded
        // The group is changed before the user, because a process that has given up root may no
        // longer change its group.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(10);
        // A temporary folder inside a private one is out of an ordinary user's reach.
        if (access(save_.c_str(), R_OK) != 0) _exit(20);
        platform::Log::SetStderr(false);
        platform::OpenReport report;
        auto store = platform::OpenSqliteStore(save_, report);
        // Both halves are needed: no store may come back, and the reason must name the cause, so a
        // refusal on other grounds does not pass.
        if (store || report.reason.find("read-only") == std::string::npos) _exit(11);
        if (fs::exists(save_ + "-wal") || fs::exists(save_ + "-shm")) _exit(12);
        if (!platform::ExportSave(save_, dir_.File("copy.db")).ok) _exit(13);
        if (fs::exists(save_ + "-wal") || fs::exists(save_ + "-shm")) _exit(14);
        _exit(0);
    }
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child ended by a signal, the alarm included, has no exit code to read, so that is ruled
    // out first.
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 20) GTEST_SKIP() << "the temporary folder is out of reach";
    EXPECT_EQ(WEXITSTATUS(status), 0)
        << "10 no user to drop to, 11 opened for play, 12 open left files, 13 no copy, 14 copy "
           "left files";
    EXPECT_TRUE(ReadBytes(save_) == before);
    fs::permissions(save_, fs::perms::owner_write, fs::perm_options::add);
    // Where the test runs as an ordinary user, this also shows that the copy did not inherit the
    // read-only mode, since a save that cannot be written is not opened.
    EXPECT_EQ(GameLvOf(dir_.File("copy.db")), 8);
}

}  // namespace
