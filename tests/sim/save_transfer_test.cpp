// SPDX-License-Identifier: MIT
// --export and --import on the sim's command line: they act on the --save file, play nothing,
// and a transfer that cannot be done exits with 2 and changes no file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/SqliteStore.h"

namespace {

namespace fs = std::filesystem;

// The status is the exit code, or 128 plus the signal number when the sim was killed; -1 stands
// until a run has filled it in.
struct SimEnd {
    int status = -1;
    std::string err;
};

// Binary mode keeps the bytes exact for comparing saves; a file that cannot be opened reads as an
// empty string.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SimSaveTransferTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::Log::SetStderr(false);
        // mkdtemp writes the unique name over the X's in place, so it needs a writable buffer, and
        // `dir_` is set only after it has succeeded.
        std::string pattern = (fs::temp_directory_path() / "liftoff-transfer-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        // The error_code overload keeps a failed clean-up from throwing out of TearDown.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    std::string Path(const std::string& name) const { return dir_ + "/" + name; }

    // The sim with `args`, standard input empty, standard error kept.
    SimEnd Sim(const std::vector<std::string>& args) const {
        const std::string err = Path("stderr");
        const pid_t pid = fork();
        if (pid == 0) {
            const int in = open("/dev/null", O_RDONLY);
            // O_TRUNC starts each run with an empty file, so `err` holds the words of that run
            // alone.
            const int out = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(in, STDIN_FILENO);
            dup2(out, STDERR_FILENO);
            // execv wants non-const pointers but leaves the strings alone. They point into `args`,
            // which lives until the child is replaced, and the list must end in a null.
            std::vector<char*> argv{const_cast<char*>(LIFTOFF_SIM_BINARY)};
            for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(LIFTOFF_SIM_BINARY, argv.data());
            // Reached only if execv fails. _exit skips the exit handlers and stdio buffers the
            // child copied from the test process, and 127 cannot pass for the expected 0 or 2.
            _exit(127);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        // A crash stays distinct from a refusal: SIGABRT, signal 6, gives 134 and not 2.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), ReadAll(err)};
    }

    // Reads the level straight from the file, without the sim; -1 means the save has no such key.
    int32_t GameLvOf(const std::string& save) const {
        platform::OpenReport report;
        auto store = platform::OpenSqliteStore(save, report);
        return store->GetInt("GAMELV", -1);
    }
    // A played save, with a level number of our own choosing so that copies can be told apart.
    void MakeSave(const std::string& save, int32_t gameLv) const {
        ASSERT_EQ(Sim({"--save", save, "--seconds", "1"}).status, 0);
        platform::OpenReport report;
        // The store is a temporary, gone at the end of this statement, so this process no longer
        // holds the save when the next sim run opens it.
        platform::OpenSqliteStore(save, report)->SetInt("GAMELV", gameLv);
    }
    // A snapshot of names and bytes: comparing two of them shows a file added, removed or altered.
    // "stderr" is left out because each run rewrites it, and a folder counts only by being there,
    // as its contents are not read.
    std::map<std::string, std::string> Files() const {
        std::map<std::string, std::string> files;
        for (const auto& e : fs::directory_iterator(dir_))
            if (e.path().filename() != "stderr")
                files[e.path().string()] = e.is_directory() ? "(folder)" : ReadAll(e.path());
        return files;
    }

    std::string dir_;
};

TEST_F(SimSaveTransferTest, ExportThenImportCarriesTheSaveAndKeepsTheReplacedOne) {
    MakeSave(Path("a.db"), 3);
    MakeSave(Path("b.db"), 5);
    // Taken before the import, which puts other contents under this name.
    const std::string bBytes = ReadAll(Path("b.db"));

    SimEnd exported = Sim({"--save", Path("a.db"), "--export", Path("copy.db")});
    ASSERT_EQ(exported.status, 0) << exported.err;
    SimEnd imported = Sim({"--save", Path("b.db"), "--import", Path("copy.db")});
    ASSERT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(GameLvOf(Path("b.db")), 3);

    // The end of the kept file's name is not fixed here, so it is found by its prefix; there must
    // be exactly one.
    std::vector<std::string> kept;
    for (const auto& [path, bytes] : Files())
        if (path.find("b.db.before-import-") != std::string::npos) kept.push_back(path);
    ASSERT_EQ(kept.size(), 1u);
    // Compared inside EXPECT_TRUE so that a mismatch does not print whole binary files.
    EXPECT_TRUE(ReadAll(kept[0]) == bBytes) << "the replaced save was not kept byte for byte";
    EXPECT_NE(imported.err.find(kept[0]), std::string::npos) << imported.err;
}

TEST_F(SimSaveTransferTest, WhatCannotBeDoneExitsWithTwoAndChangesNoFile) {
    MakeSave(Path("save.db"), 4);
    std::ofstream(Path("garbage"), std::ios::binary) << std::string(5000, '\x7f');
    std::ofstream(Path("taken.db")) << "someone's file";
    fs::create_directory(Path("savefolder"));
    {
        // The inner scope closes the stream, so the half file is fully on disk before any run or
        // snapshot reads it.
        std::ofstream cut(Path("cut.db"), std::ios::binary);
        const std::string bytes = ReadAll(Path("save.db"));
        // The first half keeps the SQLite header, so the file is recognised as a database and
        // fails for its lost pages, a different message from that for the garbage.
        cut << bytes.substr(0, bytes.size() / 2);
    }
    struct Case {
        const char* what;
        std::vector<std::string> args;
        const char* says;
    };
    const Case cases[] = {
        {"importing garbage",
         {"--save", Path("save.db"), "--import", Path("garbage")},
         "is not a SQLite database"},
        {"importing a truncated save",
         {"--save", Path("save.db"), "--import", Path("cut.db")},
         "corrupt"},
        {"exporting onto a file",
         {"--save", Path("save.db"), "--export", Path("taken.db")},
         "already exists"},
        {"exporting without a save", {"--export", Path("out.db")}, "needs --save"},
        {"both at once",
         {"--save", Path("save.db"), "--export", Path("o.db"), "--import", Path("cut.db")},
         "one at a time"},
        // A folder given as the save is neither kept aside nor replaced by the import.
        {"importing onto a folder",
         {"--save", Path("savefolder"), "--import", Path("save.db")},
         "is a folder, not a save file"},
        {"exporting a folder",
         {"--save", Path("savefolder"), "--export", Path("o.db")},
         "is a folder, not a save file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Taken anew for each case, so a file changed by one case does not fail the ones after it.
        const auto before = Files();
        const SimEnd run = Sim(c.args);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_TRUE(Files() == before) << "a file changed";
    }
    EXPECT_EQ(GameLvOf(Path("save.db")), 4);
}

// A save the run cannot use now is no damaged save: the sim says why in one error line, exits 2
// and leaves every file as it was, so the next run, once the cause has gone, plays the same game.
TEST_F(SimSaveTransferTest, ASaveThatCannotBeUsedNowExitsWithTwoAndChangesNoFile) {
    MakeSave(Path("save.db"), 4);
    MakeSave(Path("newer.db"), 6);
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(Path("newer.db").c_str(), &db), SQLITE_OK);
        // Marks an otherwise sound save with schema number 2, which the sim is expected to refuse
        // as coming from a newer game.
        ASSERT_EQ(sqlite3_exec(db, "PRAGMA user_version=2", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    std::ofstream(Path("plain")) << "a file, not a folder";
    fs::create_directory(Path("folder"));
    fs::create_directory(Path("no-assets"));
    struct Case {
        const char* what;
        std::vector<std::string> args;
        const char* says;
    };
    const Case cases[] = {
        {"a save whose folder is a file", {"--save", Path("plain/s.db")}, "is not a folder"},
        {"a folder for a save", {"--save", Path("folder")}, "is a folder, not a save file"},
        {"a newer game's save",
         {"--save", Path("newer.db")},
         "was made by a newer version of Liftoff Isle"},
        {"assets that are missing",
         {"--save", Path("save.db"), "--assets", Path("no-assets")},
         "assets are not in"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto before = Files();
        std::vector<std::string> args = c.args;
        // With a play time added these are ordinary runs, not transfers, so the refusal has to
        // come from starting the game.
        args.insert(args.end(), {"--seconds", "1"});
        const SimEnd run = Sim(args);
        EXPECT_EQ(run.status, 2) << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        // The cause is outside the save's contents or is its version, so the message must not call
        // the save damaged.
        EXPECT_EQ(run.err.find("corrupt"), std::string::npos) << run.err;
        size_t errors = 0;
        // Each search starts one past the last hit, so every "[error]" is counted once; two lines
        // for one cause would fail.
        for (size_t at = run.err.find("[error]"); at != std::string::npos;
             at = run.err.find("[error]", at + 1))
            ++errors;
        EXPECT_EQ(errors, 1u) << run.err;
        EXPECT_TRUE(Files() == before) << "a file changed";
    }
    EXPECT_EQ(GameLvOf(Path("save.db")), 4);
}

// One game per save: a second run on a save in play is refused, and so is an import onto it.
TEST_F(SimSaveTransferTest, ASecondRunOnASaveInPlayIsRefused) {
    MakeSave(Path("save.db"), 4);
    MakeSave(Path("other.db"), 7);
    platform::OpenReport report;
    // The test process plays the part of the running game by keeping the store open while the sim
    // tries the same file.
    auto running = platform::OpenSqliteStore(Path("save.db"), report);
    ASSERT_TRUE(running);
    // Taken after the store is open, so any file that opening adds is in both snapshots.
    const auto before = Files();
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--save", Path("save.db"), "--seconds", "1"},
          std::vector<std::string>{"--save", Path("save.db"), "--import", Path("other.db")}}) {
        // The third argument, "--seconds" or "--import", tells the two runs apart in a failure.
        SCOPED_TRACE(args[2]);
        const SimEnd run = Sim(args);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find("the game is already running on it"), std::string::npos) << run.err;
        EXPECT_TRUE(Files() == before) << "a file changed";
    }
    // Once the store is let go the same command succeeds, which shows that the refusal came from
    // the open store and left the save usable.
    running.reset();
    EXPECT_EQ(Sim({"--save", Path("save.db"), "--seconds", "1"}).status, 0);
}

}  // namespace
