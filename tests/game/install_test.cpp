// SPDX-License-Identifier: MIT
// The installed game: `cmake --install` of this build into a folder of its own, then the
// installed programs run from elsewhere, finding their assets beside themselves.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/resources/AssetsLocation.h"

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

struct Ran {
    int status = -1;
    std::string out, err;
};

class InstallTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string tmpl = ::testing::TempDir() + "liftoff-install-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        fs::create_directories(dir_ / "elsewhere");
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Runs `args` in the folder `cwd`, standard input empty.
    Ran Run(const std::vector<std::string>& args, const fs::path& cwd) const {
        pid_t pid = fork();
        if (pid == 0) {
            if (chdir(cwd.c_str()) != 0) _exit(126);
            Redirect("/dev/null", STDIN_FILENO, O_RDONLY);
            Redirect(dir_ / "out", STDOUT_FILENO, O_WRONLY | O_CREAT | O_TRUNC);
            Redirect(dir_ / "err", STDERR_FILENO, O_WRONLY | O_CREAT | O_TRUNC);
            std::vector<char*> argv;
            for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        Ran ran;
        int wstatus = 0;
        waitpid(pid, &wstatus, 0);
        ran.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
        ran.out = ReadAll(dir_ / "out");
        ran.err = ReadAll(dir_ / "err");
        return ran;
    }

    Ran Install(const fs::path& prefix) const {
        return Run(
            {LIFTOFF_CMAKE_COMMAND, "--install", LIFTOFF_BUILD_DIR, "--prefix", prefix.string()},
            dir_);
    }

    // The installed sim, from a folder that holds nothing of the game but a short script.
    Ran RunInstalledSim(const fs::path& prefix, const std::vector<std::string>& args) const {
        std::ofstream(dir_ / "elsewhere/script") << "frames 1\ndump ads\n";
        std::vector<std::string> all{(prefix / "bin/liftoff-sim").string()};
        all.insert(all.end(), args.begin(), args.end());
        return Run(all, dir_ / "elsewhere");
    }

    fs::path dir_;

  private:
    static void Redirect(const fs::path& file, int fd, int flags) {
        int f = open(file.c_str(), flags, 0644);
        dup2(f, fd);
        close(f);
    }
};

nlohmann::json Json(const std::string& line) {
    return nlohmann::json::parse(line, nullptr, false);
}

TEST_F(InstallTest, PutsTheGameItsAssetsAMenuEntryAndAnIconWhereADesktopLooks) {
    const fs::path prefix = dir_ / "prefix";
    Ran install = Install(prefix);
    ASSERT_EQ(install.status, 0) << install.out << install.err;

    EXPECT_TRUE(fs::is_regular_file(prefix / "bin/liftoff-sim"));
    if (fs::exists(fs::path(LIFTOFF_BUILD_DIR) / "apps/desktop/liftoff")) {
        EXPECT_TRUE(fs::is_regular_file(prefix / "bin/liftoff"));
    }
    for (const char* asset : {"scenes/Start.json", "refdata/build.txt", "ads.json"})
        EXPECT_TRUE(fs::is_regular_file(prefix / "share/liftoff-isle/assets" / asset)) << asset;

    // One application id names the menu entry, its icon, the window's class and the metainfo.
    const std::string id = "org.liftoffisle.LiftoffIsle";
    const std::string entry = ReadAll(prefix / "share/applications" / (id + ".desktop"));
    EXPECT_EQ(entry.rfind("[Desktop Entry]\n", 0), 0u) << entry;
    EXPECT_NE(entry.find("\nExec=" + (prefix / "bin/liftoff").string() + "\n"), std::string::npos)
        << entry;
    EXPECT_NE(entry.find("\nIcon=" + id + "\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nStartupWMClass=" + id + "\n"), std::string::npos) << entry;
    const std::string metainfo = ReadAll(prefix / "share/metainfo" / (id + ".metainfo.xml"));
    EXPECT_NE(metainfo.find("<id>" + id + "</id>"), std::string::npos) << metainfo;
    EXPECT_NE(metainfo.find("<launchable type=\"desktop-id\">" + id + ".desktop</launchable>"),
              std::string::npos)
        << metainfo;
    EXPECT_NE(metainfo.find("<release version=\"" LIFTOFF_VERSION "\""), std::string::npos)
        << metainfo;
    for (const char* doc : {"LICENSE", "NOTICE", "CHANGELOG.md"})
        EXPECT_TRUE(fs::is_regular_file(prefix / "share/doc/LiftoffIsle" / doc)) << doc;
    if (fs::exists(fs::path(LIFTOFF_BUILD_DIR) / "man/liftoff-sim.6")) {
        const std::string page = ReadAll(prefix / "share/man/man6/liftoff-sim.6");
        EXPECT_NE(page.find("\\-\\-script"), std::string::npos) << "the page holds the options";
    }

    // A 256x256 PNG: the signature, then the header chunk's width and height.
    const std::string icon = ReadAll(prefix / "share/icons/hicolor/256x256/apps" / (id + ".png"));
    ASSERT_GE(icon.size(), 24u);
    EXPECT_EQ(icon.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(icon.substr(16, 8), std::string("\0\0\1\0\0\0\1\0", 8));
}

// The installed assets carry a mark the source tree's do not: an advert interval of 77 s.
void MarkInstalledAssets(const fs::path& prefix) {
    std::ofstream(prefix / "share/liftoff-isle/assets/ads.json")
        << R"({"rewardedSeconds": 5, "interstitialSeconds": 3, "interstitialInterval": 77})";
}

TEST_F(InstallTest, TheInstalledSimBootsOnItsOwnAssetsEvenWhenTheTreeIsMoved) {
    const fs::path prefix = dir_ / "prefix";
    ASSERT_EQ(Install(prefix).status, 0);

    Ran run = RunInstalledSim(prefix, {"--seconds", "1"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err.find("Failed to load the start scene"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("[error]"), std::string::npos) << run.err;
    EXPECT_EQ(Json(run.out)["summary"]["errors"], 0) << run.out;
    EXPECT_EQ(Json(run.out)["summary"]["frames"], 60) << run.out;

    // The installed tree holds everything it reads: moved as a whole, it still reads its own.
    MarkInstalledAssets(prefix);
    const fs::path moved = dir_ / "moved";
    fs::rename(prefix, moved);
    Ran again = RunInstalledSim(moved, {"--script", "script"});
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(Json(again.out)["ads"]["interstitialInterval"], 77) << again.out;
}

TEST_F(InstallTest, OnlyAProgramInTheBuildTreeReadsTheSourceTreesAssets) {
    const fs::path tree = dir_ / "tree";
    const fs::path bin = tree / "bin";
    const fs::path assets = tree / "share/liftoff-isle/assets";
    fs::create_directories(bin);
    const std::string program = (bin / "liftoff").string();
    const std::string builtIn = LIFTOFF_DEFAULT_ASSETS;

    // A broken install (no share/ beside bin/, then one without the start scene) names where
    // its assets belong, for the error; it never falls back to the source tree.
    EXPECT_EQ(platform::AssetsDirFor(program), assets.string());
    fs::create_directories(assets / "scenes");
    EXPECT_EQ(platform::AssetsDirFor(program), assets.string());
    EXPECT_EQ(platform::AssetsDirFor(""), "");

    std::ofstream(assets / "scenes/Start.json") << "{}";
    EXPECT_EQ(platform::AssetsDirFor(program), assets.string());

    // The build tree names its source assets in a file above its programs, not in them.
    fs::remove_all(tree / "share");
    std::ofstream(tree / platform::kBuildTreeAssetsFile) << builtIn << "\n";
    EXPECT_EQ(platform::AssetsDirFor(program), builtIn);
    // This test program itself lives in the build tree.
    EXPECT_EQ(platform::DefaultAssetsDir(), builtIn);
    EXPECT_TRUE(platform::IsBuildTreeRun());
}

}  // namespace
