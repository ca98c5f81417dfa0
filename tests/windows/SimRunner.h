#pragma once
// Runs the headless game as its real binary on a script, in a folder of its own.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

struct SimResult {
    int status = -1;
    std::string out, err;
    // Standard output's JSON lines.
    std::vector<nlohmann::json> lines() const {
        std::vector<nlohmann::json> docs;
        std::istringstream in(out);
        for (std::string l; std::getline(in, l);)
            docs.push_back(nlohmann::json::parse(l, nullptr, false));
        return docs;
    }
};

class SimRunnerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string tmpl = ::testing::TempDir() + "liftoff-sim-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }
    std::string Path(const std::string& name) const { return dir_ + "/" + name; }

    // The script on standard input, then `args`.
    SimResult Script(const std::string& script, const std::vector<std::string>& args = {}) const {
        std::ofstream(Path("in")) << script;
        pid_t pid = fork();
        if (pid == 0) {
            Redirect(Path("in"), STDIN_FILENO, O_RDONLY);
            Redirect(Path("out"), STDOUT_FILENO, O_WRONLY | O_CREAT | O_TRUNC);
            Redirect(Path("err"), STDERR_FILENO, O_WRONLY | O_CREAT | O_TRUNC);
            std::vector<std::string> all{LIFTOFF_SIM_BINARY, "--script", "-"};
            all.insert(all.end(), args.begin(), args.end());
            std::vector<char*> argv;
            for (std::string& a : all) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(LIFTOFF_SIM_BINARY, argv.data());
            _exit(127);
        }
        SimResult r;
        int wstatus = 0;
        waitpid(pid, &wstatus, 0);
        r.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
        r.out = ReadAll(Path("out"));
        r.err = ReadAll(Path("err"));
        return r;
    }
    static std::string ReadAll(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

  private:
    static void Redirect(const std::string& file, int fd, int flags) {
        int f = open(file.c_str(), flags, 0644);
        dup2(f, fd);
        close(f);
    }
    std::string dir_;
};
