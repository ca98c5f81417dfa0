// The headless front end given input no one should give it: each is a message on standard
// error and exit status 2, never a quiet success.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Outcome {
    int status = -1;
    std::string out, err;
};

class DamagedInputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string tmpl = ::testing::TempDir() + "liftoff-damaged-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string Path(const std::string& name) const { return dir_ + "/" + name; }

    // Runs the sim with `args` and `input` on standard input, waiting for it to end.
    Outcome Sim(const std::vector<std::string>& args, const std::string& input = "") const {
        std::ofstream(Path("in")) << input;
        pid_t pid = fork();
        if (pid == 0) {
            Redirect(Path("in"), STDIN_FILENO, O_RDONLY);
            Redirect(Path("out"), STDOUT_FILENO, O_WRONLY | O_CREAT | O_TRUNC);
            Redirect(Path("err"), STDERR_FILENO, O_WRONLY | O_CREAT | O_TRUNC);
            std::vector<char*> argv{const_cast<char*>(LIFTOFF_SIM_BINARY)};
            for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(LIFTOFF_SIM_BINARY, argv.data());
            _exit(127);
        }
        Outcome run;
        int wstatus = 0;
        waitpid(pid, &wstatus, 0);
        run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
        run.out = ReadAll(Path("out"));
        run.err = ReadAll(Path("err"));
        return run;
    }

  private:
    static void Redirect(const std::string& file, int fd, int flags) {
        int f = open(file.c_str(), flags, 0644);
        dup2(f, fd);
        close(f);
    }
    static std::string ReadAll(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    std::string dir_;
};

TEST_F(DamagedInputTest, ARunLongerThanTheFrameCountCanHoldIsRefused) {
    const struct {
        const char* fps;
        const char* script;
    } cases[] = {
        {"60", "run 1e308\n"},
        {"60", "run 2e17\n"},
        {"1", "frames 1\nrun 9.3e18\n"},
        {"1000", "run 1e16\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        Outcome run =
            Sim({"--fps", c.fps, "--script", "-"}, std::string(c.script) + "dump store\n");
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find("more frames than the sim can count"), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");  // the script stopped at the bad line
    }
    // Ordinary runs still go through to the dump.
    Outcome fine = Sim({"--script", "-"}, "run 0\nrun 0.5\ndump store\n");
    EXPECT_EQ(fine.status, 0) << fine.err;
    EXPECT_NE(fine.out.find("\"store\""), std::string::npos);
}

TEST_F(DamagedInputTest, AScriptThatIsAFolderIsRefused) {
    std::filesystem::create_directory(Path("scripts"));
    Outcome run = Sim({"--script", Path("scripts")});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("--script " + Path("scripts") + ": is a folder"), std::string::npos)
        << run.err;
    EXPECT_EQ(run.out, "");
}

TEST_F(DamagedInputTest, ABuildingTableTheGameCannotBePlayedWithIsNamedOnStandardError) {
    const struct {
        const char* fixture;
        const char* line;
    } cases[] = {
        {"missing_build", "[error] table build has no rows: the game has no building catalogue"},
        {"missing_row",
         "[error] table build: row 3 (Workbench) has ItemId 103, 102 expected; rows must list "
         "the functions in order, Axe first (9 rows are out of place)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        const std::string refdata = std::string(LIFTOFF_TEST_FIXTURES) + "/refdata/" + c.fixture;
        Outcome run = Sim({"--refdata", refdata, "--script", "-"}, "frames 1\n");
        EXPECT_EQ(run.status, 0) << run.err;  // the game still starts on what it has
        EXPECT_NE(run.err.find(c.line), std::string::npos) << run.err;
    }
}

}  // namespace
