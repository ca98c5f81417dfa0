// SPDX-License-Identifier: MIT
// The prepared saves under examples/: each opens without an error line and shows the busy
// island it promises, and the game's rules hold on it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kExamples = fs::path(LIFTOFF_TEST_FIXTURES) / "../../examples";

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

struct Opened {
    int status = -1;
    std::string err;
    nlohmann::json state, check;
};

class ExamplesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string tmpl = ::testing::TempDir() + "liftoff-examples-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Opens a copy of the example, as the README says to, and looks at it after one frame.
    Opened Open(const std::string& name) const {
        const fs::path save = dir_ / name;
        fs::copy_file(kExamples / name, save);
        std::ofstream(dir_ / "in") << "frames 1\ndump state\ncheck\n";
        pid_t pid = fork();
        if (pid == 0) {
            Redirect(dir_ / "in", STDIN_FILENO, O_RDONLY);
            Redirect(dir_ / "out", STDOUT_FILENO, O_WRONLY | O_CREAT | O_TRUNC);
            Redirect(dir_ / "err", STDERR_FILENO, O_WRONLY | O_CREAT | O_TRUNC);
            execl(LIFTOFF_SIM_BINARY, LIFTOFF_SIM_BINARY, "--save", save.c_str(), "--script", "-",
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        int wstatus = 0;
        waitpid(pid, &wstatus, 0);
        Opened opened;
        opened.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
        opened.err = ReadAll(dir_ / "err");
        std::istringstream out(ReadAll(dir_ / "out"));
        std::string line;
        if (std::getline(out, line)) opened.state = nlohmann::json::parse(line, nullptr, false);
        if (std::getline(out, line)) opened.check = nlohmann::json::parse(line, nullptr, false);
        return opened;
    }

  private:
    static void Redirect(const fs::path& file, int fd, int flags) {
        int f = open(file.c_str(), flags, 0644);
        dup2(f, fd);
        close(f);
    }
    fs::path dir_;
};

int FunctionsBuilt(const nlohmann::json& state) {
    int built = 0;
    for (const auto& entry : state["catalogue"]) built += entry["level"].get<int>() > 0;
    return built;
}

TEST_F(ExamplesTest, EachOpensWithoutAnErrorOnABusyIslandWhoseRulesHold) {
    const struct {
        const char* save;
        int functions;  // built, of twelve
        int crew;
        const char* rocket;
        bool roomLeft;  // a storage still filling (the late game's crew has filled them all)
    } cases[] = {
        {"mid-game.db", 8, 4, "None", true},
        {"late-game.db", 12, 11, "Lock", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.save);
        Opened opened = Open(c.save);
        ASSERT_EQ(opened.status, 0) << opened.err;
        EXPECT_EQ(opened.err.find("[error]"), std::string::npos) << opened.err;
        // A save the game had to put aside would open as a new game.
        EXPECT_EQ(opened.err.find("new game"), std::string::npos) << opened.err;
        EXPECT_EQ(opened.check["check"]["ok"], true) << opened.check.dump();

        const nlohmann::json& state = opened.state["state"];
        ASSERT_TRUE(state.is_object()) << opened.state.dump();
        EXPECT_EQ(FunctionsBuilt(state), c.functions);
        // As a player's list leaves it: the tutorial over, and no function built yet locked.
        EXPECT_EQ(state["guide"]["Guide"], "None") << state["guide"].dump();
        for (const auto& entry : state["catalogue"])
            if (entry["level"].get<int>() > 0) {
                EXPECT_NE(entry["state"], "Lock") << entry.dump();
            }
        EXPECT_EQ(state["roster"]["PlayerNum"], c.crew);
        EXPECT_EQ(state["roster"]["NewFriendNum"], 0);
        EXPECT_EQ(state["rocket"]["ToShow"], c.rocket);
        // Storages with something in them, and in the mid game room left in one.
        int stored = 0;
        bool room = false;
        for (const auto& stock : state["stock"]) {
            stored += stock["Num"].get<int>();
            room |= stock["Num"].get<int>() < stock["NumMax"].get<int>();
        }
        EXPECT_GT(stored, 0) << state["stock"].dump();
        if (c.roomLeft) {
            EXPECT_TRUE(room) << state["stock"].dump();
        }
    }
}

}  // namespace
