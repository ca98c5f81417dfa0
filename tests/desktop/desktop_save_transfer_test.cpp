// SPDX-License-Identifier: MIT
// liftoff --export / --import: no window, the default save (or --save), exit 0 when done and 2
// with an error line when not.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "platform/core/Log.h"
#include "platform/store/SqliteStore.h"

namespace {

namespace fs = std::filesystem;

fs::path DesktopBinary() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : self.parent_path().parent_path() / "apps" / "desktop" / "liftoff";
}

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class DesktopSaveTransferTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!fs::exists(DesktopBinary())) GTEST_SKIP() << "liftoff not built";
        platform::Log::SetStderr(false);
        // mkdtemp needs the six trailing X characters and writes the chosen name over them, so
        // pattern must be a mutable string and is read back afterwards.
        std::string pattern = (fs::temp_directory_path() / "liftoff-desktop-io-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        save_ = dir_ / "liftoff-isle" / "save.db";
    }
    void TearDown() override {
        std::error_code ec;
        // TearDown runs even after a skip in SetUp, when dir_ is still empty. The error code
        // overload keeps a failed removal from throwing.
        if (!dir_.empty()) fs::remove_all(dir_, ec);
    }

    // Without a display, with the default save under our own XDG_DATA_HOME.
    int Game(const std::string& args, std::string& err) const {
        const fs::path errFile = dir_ / "stderr.txt";
        // A game that never ends is stopped after two minutes (status 124): a failure, not a hang.
        const std::string cmd = "cd '" + dir_.string() + "' && timeout -k 5 120 env -u DISPLAY" +
                                " -u WAYLAND_DISPLAY" + " XDG_DATA_HOME='" + dir_.string() + "' '" +
                                DesktopBinary().string() + "' " + args + " >/dev/null 2>'" +
                                errFile.string() + "'";
        const int status = std::system(cmd.c_str());
        err = ReadAll(errFile);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    void MakeSave(const fs::path& path, int32_t gameLv) const {
        fs::create_directories(path.parent_path());
        platform::OpenReport report;
        // The store is a temporary, released at the end of this statement. It must be closed
        // before the game starts, since a save held open is refused as already in play.
        platform::OpenSqliteStore(path.string(), report)->SetInt("GAMELV", gameLv);
    }
    // Opens the save in the test's own process, so no other store may hold it at that moment. A
    // result of -1 means the key is missing.
    int32_t GameLvOf(const fs::path& path) const {
        platform::OpenReport report;
        return platform::OpenSqliteStore(path.string(), report)->GetInt("GAMELV", -1);
    }

    fs::path dir_, save_;
};

TEST_F(DesktopSaveTransferTest, ExportAndImportActOnTheDefaultSaveWithoutAWindow) {
    MakeSave(save_, 6);
    std::string err;
    ASSERT_EQ(Game("--export copy.db", err), 0) << err;
    EXPECT_EQ(GameLvOf(dir_ / "copy.db"), 6);

    // The temporary stream closes at the end of the statement, so all 3000 bytes are on disk
    // before the game reads them.
    std::ofstream(dir_ / "garbage", std::ios::binary) << std::string(3000, 'g');
    // These bytes serve twice: the failed import must leave the save equal to them, and the later
    // good import must keep a copy equal to them.
    const std::string before = ReadAll(save_);
    EXPECT_EQ(Game("--import garbage", err), 2);
    EXPECT_NE(err.find("[error]"), std::string::npos) << err;
    EXPECT_NE(err.find("is not a SQLite database"), std::string::npos) << err;
    // Comparing inside EXPECT_TRUE prints the short message on failure instead of two binary
    // files.
    EXPECT_TRUE(ReadAll(save_) == before) << "a bad import changed the save";

    // A different level, 8 against 6, shows that the imported save really took the place of the
    // old one.
    MakeSave(dir_ / "other" / "save.db", 8);
    ASSERT_EQ(Game("--import other/save.db", err), 0) << err;
    EXPECT_EQ(GameLvOf(save_), 8);
    int kept = 0;
    // The copy's name has a changing tail, so it is matched by prefix: rfind with position 0 can
    // match at the start alone. One copy is expected in total, so the failed import before must
    // not have left one.
    for (const auto& e : fs::directory_iterator(save_.parent_path()))
        if (e.path().filename().string().rfind("save.db.before-import-", 0) == 0) {
            ++kept;
            EXPECT_TRUE(ReadAll(e.path()) == before) << "the replaced save was not kept whole";
        }
    EXPECT_EQ(kept, 1);
}

TEST_F(DesktopSaveTransferTest, ExportOrImportWithoutAFileIsAUsageError) {
    std::string err;
    // No save is made in this test, so both refusals must come from reading the arguments.
    EXPECT_EQ(Game("--export", err), 2);
    EXPECT_NE(err.find("--export needs a value"), std::string::npos) << err;
    EXPECT_EQ(Game("--export a.db --import b.db", err), 2);
    EXPECT_NE(err.find("one at a time"), std::string::npos) << err;
}

// A save the game cannot use now stops it before any window: the player is told why (a message
// box; here, with no display, standard error), the exit status is 2 and the save is untouched.
TEST_F(DesktopSaveTransferTest, ASaveThatCannotBeUsedStopsTheGameAndIsLeftAlone) {
    // The default save is a good one. The assets case passes no --save and so runs against it,
    // which leaves the missing assets as the reason to stop.
    MakeSave(save_, 5);
    MakeSave(dir_ / "newer.db", 6);
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((dir_ / "newer.db").c_str(), &db), SQLITE_OK);
        // A raw connection raises the schema number in an otherwise valid save, which is what
        // makes the game call it newer. The connection is closed before the game opens the file.
        ASSERT_EQ(sqlite3_exec(db, "PRAGMA user_version=2", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    std::ofstream(dir_ / "plain") << "a file, not a folder";
    fs::create_directory(dir_ / "folder");
    struct Case {
        const char* what;
        std::string args;
        const char* says;
    };
    const Case cases[] = {
        {"a save whose folder is a file", "--save plain/s.db", "'plain' is not a folder"},
        {"a folder for a save", "--save folder", "is a folder, not a save file"},
        {"a newer game's save", "--save newer.db", "was made by a newer version of Liftoff Isle"},
        {"assets that are missing", "--assets /nonexistent", "assets are not in '/nonexistent'"},
    };
    // Maps each path under dir_ to its contents, so a file added, removed or changed makes two
    // snapshots differ. The two names left out are stderr.txt, rewritten by each run, and
    // liftoff.log. Folders get a fixed text because they have no bytes to read.
    auto files = [&] {
        std::map<std::string, std::string> all;
        for (const auto& e : fs::recursive_directory_iterator(dir_))
            if (e.path().filename() != "stderr.txt" && e.path().filename() != "liftoff.log")
                all[e.path().string()] = e.is_directory() ? "(folder)" : ReadAll(e.path());
        return all;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto before = files();
        std::string err;
        EXPECT_EQ(Game(c.args, err), 2) << err;
        EXPECT_NE(err.find("liftoff: "), std::string::npos) << err;
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
        // These saves are refused for reasons other than damage, so the message must not call them
        // corrupt.
        EXPECT_EQ(err.find("corrupt"), std::string::npos) << err;
        EXPECT_TRUE(files() == before) << "a file changed";
    }
    EXPECT_EQ(GameLvOf(save_), 5);
}

// One game per save: a second game on a save in play says so, exits 2 and touches nothing.
TEST_F(DesktopSaveTransferTest, ASecondGameOnTheSameSaveSaysTheGameIsAlreadyRunning) {
    MakeSave(save_, 5);
    platform::OpenReport report;
    // Holding the store open here plays the part of the first game; the child process then meets a
    // save already in use.
    auto running = platform::OpenSqliteStore(save_.string(), report);
    ASSERT_TRUE(running);
    const std::string before = ReadAll(save_);
    std::string err;
    EXPECT_EQ(Game("", err), 2) << err;
    EXPECT_NE(err.find("the game is already running on it"), std::string::npos) << err;
    EXPECT_TRUE(ReadAll(save_) == before);
    // The file to import is valid, so the refusal that follows can only be about the save in play.
    MakeSave(dir_ / "other.db", 7);
    EXPECT_EQ(Game("--import other.db", err), 2);
    EXPECT_NE(err.find("the game is already running on it"), std::string::npos) << err;
    EXPECT_TRUE(ReadAll(save_) == before);
    // The holder must let go first, because GameLvOf opens the same save again.
    running.reset();
    EXPECT_EQ(GameLvOf(save_), 5);
}

}  // namespace
