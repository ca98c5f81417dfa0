// SPDX-License-Identifier: MIT
#pragma once
// Runs the headless game as its real binary, in a folder of its own: standard input from a
// string, standard output and error kept, the exit status as a shell would report it.
// Header-only: the binary's path is known to each test executable, not to the support library.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

struct SimRun {
    int status = -1;
    std::string out, err;
    // Standard output, a line each.
    std::vector<std::string> outLines() const {
        std::vector<std::string> lines;
        std::istringstream in(out);
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        return lines;
    }
    // Standard output's JSON lines (a line that is not JSON reads as discarded).
    std::vector<nlohmann::json> jsonLines() const {
        std::vector<nlohmann::json> docs;
        for (const std::string& l : outLines())
            docs.push_back(nlohmann::json::parse(l, nullptr, false));
        return docs;
    }
};

// Where a run starts: its working folder (the test's own when empty) and the variables set,
// or cleared when without a value, in its environment.
struct SimStart {
    std::string folder;
    std::vector<std::pair<std::string, std::optional<std::string>>> env{};
};

inline std::string ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A test with a fresh folder, and the sim run inside it.
class SimProcessTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string tmpl = ::testing::TempDir() + "liftoff-sim-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = std::filesystem::absolute(tmpl).string();  // still valid once a run changes folder
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string Path(const std::string& name) const { return dir_ + "/" + name; }

    // Runs the sim with `args`, feeding `input` on standard input, and waits for its end.
    SimRun Run(const std::vector<std::string>& args, const std::string& input = "",
               const SimStart& start = {}) const {
        std::ofstream(Path("in")) << input;
        pid_t pid = fork();
        if (pid == 0) {
            if (!start.folder.empty() && chdir(start.folder.c_str()) != 0) _exit(126);
            for (const auto& [name, value] : start.env) {
                if (value) {
                    setenv(name.c_str(), value->c_str(), 1);
                } else {
                    unsetenv(name.c_str());
                }
            }
            Redirect(Path("in"), STDIN_FILENO, O_RDONLY);
            Redirect(Path("out"), STDOUT_FILENO, O_WRONLY | O_CREAT | O_TRUNC);
            Redirect(Path("err"), STDERR_FILENO, O_WRONLY | O_CREAT | O_TRUNC);
            std::vector<char*> argv{const_cast<char*>(LIFTOFF_SIM_BINARY)};
            for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(LIFTOFF_SIM_BINARY, argv.data());
            _exit(127);
        }
        SimRun run;
        int wstatus = 0;
        waitpid(pid, &wstatus, 0);
        run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
        run.out = ReadFileBytes(Path("out"));
        run.err = ReadFileBytes(Path("err"));
        return run;
    }

    // Runs `script` given on standard input, with the extra `args`.
    SimRun Script(const std::string& script, std::vector<std::string> args = {}) const {
        args.insert(args.begin(), {"--script", "-"});
        return Run(args, script);
    }

  private:
    static void Redirect(const std::string& file, int fd, int flags) {
        int f = open(file.c_str(), flags, 0644);
        dup2(f, fd);
        close(f);
    }
    std::string dir_;
};
