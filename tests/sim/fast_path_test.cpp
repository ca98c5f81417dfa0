// The engine's short cuts (callback lists, type lists, the interface laid out only when
// something it reads changed) against its plain passes (LIFTOFF_ENGINE_SLOW_PATH=1): the same
// long script on the same save, with a crew at work, taps and several game minutes, prints
// byte for byte the same dumps and leaves the same save.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/store/SqliteStore.h"

namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

struct SimEnd {
    int status = -1;
    std::string out, err;
};

// Storages, house and tools built, a crew of eight, empty storages: they go straight to work.
const std::map<std::string, int>& BusySave() {
    static const std::map<std::string, int> keys = {
        {"BUILDLV1011", 5}, {"BUILDLV1001", 3}, {"BUILDLV1061", 1}, {"BUILDLV1051", 1},
        {"BUILDLV1071", 3}, {"BUILDLV1081", 3}, {"PLAYERNUM", 8},
    };
    return keys;
}

// Taps on the main window's buttons and on open ground, dumps between long runs; the last
// dumps read everything the game keeps.
const char* kScript =
    "frames 1\n"
    "dump state\n"
    "tapscreen 277 1770\n"
    "run 2\n"
    "dump windows\n"
    "tapscreen 540 1500\n"
    "run 30\n"
    "dump state\n"
    "tapscreen 200 300\n"
    "tapscreen 900 1700\n"
    "run 45.5\n"
    "dump ui\n"
    "craft Axe\n"
    "deliver Wood 6\n"
    "arrive\n"
    "run 60\n"
    "dump craft\n"
    "dump state\n"
    "tapscreen 277 1770\n"
    "frames 7\n"
    "dump ui\n"
    "run 180\n"
    "dump state\n"
    "dump ui\n"
    "dump store\n"
    "dump log\n";

class FastPathTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string tmpl = ::testing::TempDir() + "liftoff-fast-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }

    // A fresh folder per run holding the same save under the same name, so that even the
    // log's line naming the save file matches.
    std::string PrepareRun(const std::string& name) const {
        const std::string run = dir_ + "/" + name;
        EXPECT_EQ(mkdir(run.c_str(), 0755), 0);
        {
            auto store = platform::OpenSqliteStore(run + "/save.db");
            for (const auto& [key, value] : BusySave()) store->SetInt(key, value);
            store->EndFrame();
        }
        std::ofstream(run + "/script") << kScript;
        return run;
    }

    static SimEnd Sim(const std::string& run, int fps, bool slow) {
        pid_t pid = fork();
        if (pid == 0) {
            if (chdir(run.c_str()) != 0) _exit(126);
            if (slow) {
                setenv("LIFTOFF_ENGINE_SLOW_PATH", "1", 1);
            } else {
                unsetenv("LIFTOFF_ENGINE_SLOW_PATH");
            }
            Redirect("out", STDOUT_FILENO, O_WRONLY | O_CREAT | O_TRUNC);
            Redirect("err", STDERR_FILENO, O_WRONLY | O_CREAT | O_TRUNC);
            const std::string fpsText = std::to_string(fps);
            std::vector<const char*> argv{LIFTOFF_SIM_BINARY, "--save", "save.db", "--fps",
                                          fpsText.c_str(), "--script", "script", nullptr};
            execv(LIFTOFF_SIM_BINARY, const_cast<char* const*>(argv.data()));
            _exit(127);
        }
        int wstatus = 0;
        waitpid(pid, &wstatus, 0);
        SimEnd end;
        end.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
        end.out = ReadAll(run + "/out");
        end.err = ReadAll(run + "/err");
        return end;
    }

    // The save as the sim dumps it after the run.
    static std::string SavedKeys(const std::string& run) {
        pid_t pid = fork();
        if (pid == 0) {
            if (chdir(run.c_str()) != 0) _exit(126);
            std::ofstream("dump") << "dump store\nkill\n";
            Redirect("saved", STDOUT_FILENO, O_WRONLY | O_CREAT | O_TRUNC);
            Redirect("/dev/null", STDERR_FILENO, O_WRONLY);
            // Loaded and dumped before any frame runs: the keys as the run left them.
            std::vector<const char*> argv{LIFTOFF_SIM_BINARY, "--save", "save.db", "--script",
                                          "dump", nullptr};
            execv(LIFTOFF_SIM_BINARY, const_cast<char* const*>(argv.data()));
            _exit(127);
        }
        int wstatus = 0;
        waitpid(pid, &wstatus, 0);
        return ReadAll(run + "/saved");
    }

  private:
    static void Redirect(const std::string& file, int fd, int flags) {
        int f = open(file.c_str(), flags, 0644);
        dup2(f, fd);
        close(f);
    }
    std::string dir_;
};

// Splits a run's output into lines, so that a failure names the first dump that differs.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

TEST_F(FastPathTest, TheShortCutsChangeNoDumpLineAndNoSavedKey) {
    // 60 frames a second, and the longest frames the engine allows (many physics steps each).
    for (int fps : {60, 3}) {
        SCOPED_TRACE("fps " + std::to_string(fps));
        const std::string fastRun = PrepareRun("fast" + std::to_string(fps));
        const std::string slowRun = PrepareRun("slow" + std::to_string(fps));
        SimEnd fast = Sim(fastRun, fps, false);
        SimEnd slow = Sim(slowRun, fps, true);
        ASSERT_EQ(slow.status, 0) << slow.err;
        ASSERT_EQ(fast.status, 0) << fast.err;
        const std::vector<std::string> fastLines = Lines(fast.out), slowLines = Lines(slow.out);
        ASSERT_EQ(fastLines.size(), 11u);  // every dump of the script printed its line
        ASSERT_EQ(slowLines.size(), fastLines.size());
        for (size_t i = 0; i < fastLines.size(); ++i)
            EXPECT_EQ(fastLines[i], slowLines[i]) << "dump line " << i + 1;
        EXPECT_EQ(fast.err, slow.err);
        const std::string fastSave = SavedKeys(fastRun), slowSave = SavedKeys(slowRun);
        EXPECT_NE(fastSave.find("\"store\""), std::string::npos) << fastSave;
        EXPECT_EQ(fastSave, slowSave);
    }
}

// The run above must have had the crew at work, or it compares two idle islands.
TEST_F(FastPathTest, TheComparedRunHasTheCrewWalking) {
    const std::string run = PrepareRun("crew");
    std::ofstream(run + "/script") << "run 5\ndump state\n";
    SimEnd end = Sim(run, 60, false);
    ASSERT_EQ(end.status, 0) << end.err;
    EXPECT_NE(end.out.find("\"moving\":true"), std::string::npos) << end.out.substr(0, 2000);
}

}  // namespace
