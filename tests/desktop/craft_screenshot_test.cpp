// A craft on screen in the desktop game: the Forge's recipe half delivered, its panel with the
// three rows over the site and the stock counters left clear above it.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <gtest/gtest.h>
#include <signal.h>
#include <stb/stb_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include "platform/store/SqliteStore.h"

namespace fs = std::filesystem;

namespace {

fs::path GameBinary() {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return self.parent_path().parent_path() / "apps" / "desktop" / "liftoff";
}

bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path != nullptr ? path : "");
    for (std::string d; std::getline(dirs, d, ':');)
        if (!d.empty() && access((fs::path(d) / program).c_str(), X_OK) == 0) return true;
    return false;
}

// A private X server on a display it picks itself, as the other desktop tests start it.
class Display {
  public:
    bool Start() {
        int fds[2];
        if (pipe(fds) != 0) return false;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1080x1920x24",
                   "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        std::string number;
        char c = 0;
        while (pid_ > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (number.empty()) return false;
        name_ = ":" + number;
        return true;
    }
    ~Display() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    const std::string& name() const { return name_; }

  private:
    pid_t pid_ = -1;
    std::string name_;
};

// Every function up to the Smelter built, the Forge chosen: 9 of its 14 wood delivered, the
// stone and the ore still to come.
std::map<std::string, int> ForgeHalfDelivered() {
    static const char* kNames[] = {"Axe",   "Woodstorage", "Workbench",    "Tower",      "Pickaxe",
                                   "House", "Backpack",    "Stonestorage", "Orestorage", "Smelter"};
    std::map<std::string, int> keys{{"GAMELV", 1},
                                    {"BUILDNUM1", 12},
                                    {"GUIDE", 2},
                                    {"BUILDGUIDENUM", 8},
                                    {"PLAYERNUM", 2},
                                    {"CANMETAL", 1},
                                    {"FUNCTIONSTATEForge", 1},
                                    {"FUNCTIONCDT", 10},
                                    {"CRAFTINGCDT", 1},
                                    {"LISTNUM", 3},
                                    {"LISTNUM1", 5},
                                    {"LISTNUM1MAX", 14},
                                    {"LISTNUM2", 11},
                                    {"LISTNUM2MAX", 11},
                                    {"LISTNUM3", 6},
                                    {"LISTNUM3MAX", 6},
                                    {"NUM0", 5},
                                    {"NUM1", 11},
                                    {"NUM3", 6}};
    for (int k = 0; k < 10; ++k) {
        keys[std::string("FUNCTIONSTATE") + kNames[k]] = 3;
        keys["BUILDLV" + std::to_string(100 + k) + "1"] = 1;
    }
    keys["BUILDLV1011"] = 2;
    return keys;
}

TEST(CraftScreenshotTest, TheCraftBeingDeliveredShowsItsPanelBelowTheCounters) {
    if (!fs::exists(GameBinary())) GTEST_SKIP() << "liftoff not built";
    if (!OnPath("Xvfb")) GTEST_SKIP() << "Xvfb not installed: desktop screenshot test skipped";
    const fs::path dir =
        fs::temp_directory_path() / ("liftoff-craft-shot-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const fs::path save = dir / "save.db";
    {
        auto store = platform::OpenSqliteStore(save.string());
        for (const auto& [key, value] : ForgeHalfDelivered()) store->SetInt(key, value);
    }
    Display x;
    ASSERT_TRUE(x.Start()) << "Xvfb did not start";
    std::printf("screenshot: %s\n", (dir / "craft.png").c_str());
    const std::string cmd =
        "cd '" + dir.string() +
        "' && env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=" + x.name() +
        " LIBGL_ALWAYS_SOFTWARE=1 XDG_DATA_HOME='" + dir.string() +
        "' ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" '" + GameBinary().string() + "' --save '" +
        save.string() + "' --size 540x960 --screenshot craft.png --frames 10 >out.txt 2>err.txt";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the game failed";

    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load((dir / "craft.png").c_str(), &w, &h, &n, 3);
    ASSERT_NE(px, nullptr) << "no readable craft.png";
    ASSERT_EQ(w, 540);
    ASSERT_EQ(h, 960);
    // In the middle of the upper screen, over the Forge, the panel's filled bars are the only
    // bright green with more blue than red in it (grass has less, pines are darker; the apple
    // trees stand further left): the wood row (9 of 14) has one, the stone
    // and ore rows none yet.
    auto green = [&](int x, int y) {
        const unsigned char* p = px + (y * w + x) * 3;
        return p[1] > 180 && p[2] > p[0] && p[1] > p[0] + 80;
    };
    int top = h, bottom = -1, hits = 0;
    for (int y = 0; y < h / 2; ++y)
        for (int x = 150; x < 400; ++x)
            if (green(x, y)) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                ++hits;
            }
    stbi_image_free(px);
    EXPECT_GT(hits, 100) << "no filled bar on the panel";
    // The counters fill the top 70 pixels (0.72 pixels a unit): the panel begins below them.
    EXPECT_GT(top, 75) << "the panel covers the stock counters";
    EXPECT_LT(bottom - top, 20) << "more than the one filled row";
    std::error_code ec;
    if (!HasFailure()) fs::remove_all(dir, ec);  // kept to look at when it failed
}

}  // namespace
