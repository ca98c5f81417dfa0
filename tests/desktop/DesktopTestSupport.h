// SPDX-License-Identifier: MIT
#pragma once
// What the desktop tests share: the game's binary next to theirs, a folder of each test's own,
// a run of the game through the shell (under a private X server or with no display at all)
// and the PNG screenshots it writes, read back.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/VirtualDisplay.h"

namespace desktop_test {

namespace fs = std::filesystem;

// The test binary lives in <build>/tests/, the game in <build>/apps/desktop/.
inline fs::path BuildDir() {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return self.parent_path().parent_path();
}

inline fs::path GameBinary() {
    const fs::path build = BuildDir();
    return build.empty() ? fs::path() : build / "apps" / "desktop" / "liftoff";
}

inline std::string Quote(const std::string& s) {
    return "'" + s + "'";
}

inline std::string ReadAll(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

struct GameRun {
    int exitCode = -1;
    std::string out, err;
};

// Runs the game with `args` in `dir`, under `env` (shell assignments), capturing both streams.
// A game that never ends is stopped after four minutes (exit code 124), so the test fails.
inline GameRun RunGame(const std::string& env, const std::string& args, const fs::path& dir) {
    fs::path out = dir / "stdout.txt", err = dir / "stderr.txt";
    std::string cmd = "cd " + Quote(dir.string()) + " && timeout -k 10 240 env " + env + " " +
                      Quote(GameBinary().string()) + " " + args + " >" + Quote(out.string()) +
                      " 2>" + Quote(err.string());
    int status = std::system(cmd.c_str());
    GameRun r;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = ReadAll(out);
    r.err = ReadAll(err);
    return r;
}

// The environment for a game drawn on `display` with software GL, its save kept in `dir` and
// its log, analytics and window place in `dir`/state.
// Under the sanitizers the GL driver and the desktop bus leave allocations behind in libraries
// already unloaded at exit, which cannot be told apart from ours; our own code is leak-checked
// by the in-process tests.
inline std::string OnDisplayEnv(const std::string& display, const fs::path& dir) {
    return "-u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=" + display +
           " LIBGL_ALWAYS_SOFTWARE=1 XDG_DATA_HOME=" + Quote(dir.string()) +
           " XDG_STATE_HOME=" + Quote((dir / "state").string()) +
           " ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\"";
}

// A picture's pixels, rows from the top, three bytes each; empty when the file did not read.
struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;

    Picture() = default;
    explicit Picture(const fs::path& png) { Load(png); }

    bool Load(const fs::path& png) {
        int n = 0;
        unsigned char* px = stbi_load(png.c_str(), &width, &height, &n, 3);
        if (px == nullptr) {
            width = height = 0;
            rgb.clear();
            return false;
        }
        rgb.assign(px, px + static_cast<size_t>(width) * height * 3);
        stbi_image_free(px);
        return true;
    }
};

// A test with the game built and a fresh folder of its own; the folder is kept to look at
// when the test failed.
class DesktopTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!fs::exists(GameBinary()))
            GTEST_SKIP() << "liftoff not built (expected at " << GameBinary()
                         << "); configure with -DLIFTOFF_DESKTOP=ON";
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() / ("liftoff-desktop-" + std::to_string(getpid()) + "-" +
                                            test->test_suite_name() + "-" + test->name());
        std::error_code ec;
        fs::remove_all(dir_, ec);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        if (!dir_.empty() && !HasFailure()) fs::remove_all(dir_, ec);
    }

    fs::path dir_;
};

}  // namespace desktop_test
