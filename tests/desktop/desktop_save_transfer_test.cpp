// liftoff --export / --import: no window, the default save (or --save), exit 0 when done and 2
// with an error line when not.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/core/Log.h"
#include "platform/store/SqliteStore.h"

namespace {

namespace fs = std::filesystem;

// Works from the test binary's own location instead of the working directory: a test at /b/tests/t
// resolves to /b/apps/desktop/liftoff. If the link cannot be read the path is empty, which does
// not exist, so SetUp skips.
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
        // mkdtemp overwrites the six X's in place, so it needs a writable string, and dir_ is
        // taken from it only after the call. When SetUp skips before this, dir_ stays empty and
        // TearDown has nothing to remove.
        std::string pattern = (fs::temp_directory_path() / "liftoff-desktop-io-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        save_ = dir_ / "liftoff-isle" / "save.db";
    }
    void TearDown() override {
        std::error_code ec;
        if (!dir_.empty()) fs::remove_all(dir_, ec);
    }

    // Without a display, with the default save under our own XDG_DATA_HOME.
    int Game(const std::string& args, std::string& err) const {
        const fs::path errFile = dir_ / "stderr.txt";
        // The cd lets the tests name files relative to dir_, and args goes in unquoted so that the
        // shell splits it into separate words.
        const std::string cmd = "cd '" + dir_.string() + "' && env -u DISPLAY -u WAYLAND_DISPLAY" +
                                " XDG_DATA_HOME='" + dir_.string() + "' '" +
                                DesktopBinary().string() + "' " + args + " >/dev/null 2>'" +
                                errFile.string() + "'";
        const int status = std::system(cmd.c_str());
        err = ReadAll(errFile);
        // A command that did not exit normally gives -1, which matches neither of the statuses the
        // tests expect.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    void MakeSave(const fs::path& path, int32_t gameLv) const {
        fs::create_directories(path.parent_path());
        platform::OpenReport report;
        // The store is used as a temporary within one statement, so no handle is kept here while
        // the program works on the same file.
        platform::OpenSqliteStore(path.string(), report)->SetInt("GAMELV", gameLv);
    }
    int32_t GameLvOf(const fs::path& path) const {
        platform::OpenReport report;
        // The fallback of -1 tells a missing key from a saved level.
        return platform::OpenSqliteStore(path.string(), report)->GetInt("GAMELV", -1);
    }

    fs::path dir_, save_;
};

TEST_F(DesktopSaveTransferTest, ExportAndImportActOnTheDefaultSaveWithoutAWindow) {
    MakeSave(save_, 6);
    std::string err;
    ASSERT_EQ(Game("--export copy.db", err), 0) << err;
    EXPECT_EQ(GameLvOf(dir_ / "copy.db"), 6);

    // The letters lack the header that begins a SQLite database, so the import has to refuse the
    // file by its content.
    std::ofstream(dir_ / "garbage", std::ios::binary) << std::string(3000, 'g');
    // These bytes serve twice: the refused import must leave them in place, and the later good
    // import must set them aside unaltered.
    const std::string before = ReadAll(save_);
    EXPECT_EQ(Game("--import garbage", err), 2);
    EXPECT_NE(err.find("[error]"), std::string::npos) << err;
    EXPECT_NE(err.find("is not a SQLite database"), std::string::npos) << err;
    EXPECT_TRUE(ReadAll(save_) == before) << "a bad import changed the save";

    MakeSave(dir_ / "other" / "save.db", 8);
    ASSERT_EQ(Game("--import other/save.db", err), 0) << err;
    EXPECT_EQ(GameLvOf(save_), 8);
    int kept = 0;
    for (const auto& e : fs::directory_iterator(save_.parent_path()))
        if (e.path().filename().string().rfind("save.db.before-import-", 0) == 0) {
            ++kept;
            EXPECT_TRUE(ReadAll(e.path()) == before) << "the replaced save was not kept whole";
        }
    // Two imports ran but only the second replaced anything, so exactly one kept copy may exist.
    EXPECT_EQ(kept, 1);
}

// Both cases end with status 2, as a failed transfer does, so the message is what proves the
// arguments themselves were refused.
TEST_F(DesktopSaveTransferTest, ExportOrImportWithoutAFileIsAUsageError) {
    std::string err;
    EXPECT_EQ(Game("--export", err), 2);
    EXPECT_NE(err.find("--export needs a value"), std::string::npos) << err;
    EXPECT_EQ(Game("--export a.db --import b.db", err), 2);
    EXPECT_NE(err.find("one at a time"), std::string::npos) << err;
}

}  // namespace
