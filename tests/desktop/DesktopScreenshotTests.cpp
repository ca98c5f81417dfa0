// SPDX-License-Identifier: MIT
// The desktop game run as a program: its command line, its answer when there is no display,
// and a real frame rendered under a virtual X server with software GL.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "desktop/DesktopTestSupport.h"
#include "platform/store/SqliteStore.h"

namespace fs = std::filesystem;

namespace {

using namespace desktop_test;

class DesktopGameTest : public DesktopTest {
  protected:
    // Runs the game with `args` under a private X server, with software GL and its save in
    // the test's folder; skips the test when Xvfb is not installed.
    void RunOnVirtualDisplay(const std::string& args, GameRun& run) {
        if (!OnPath("Xvfb")) GTEST_SKIP() << "Xvfb not installed: desktop screenshot test skipped";
        VirtualDisplay x;
        std::string error;
        ASSERT_TRUE(x.Start(error)) << error;
        run = RunGame(OnDisplayEnv(x.display(), dir_), args, dir_);
    }
};

TEST_F(DesktopGameTest, HelpAndVersionNeedNoDisplay) {
    GameRun help = RunGame("-u DISPLAY -u WAYLAND_DISPLAY", "--help", dir_);
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--screenshot FILE"), std::string::npos);
    GameRun version = RunGame("-u DISPLAY -u WAYLAND_DISPLAY", "--version", dir_);
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out.rfind("liftoff ", 0), 0u) << version.out;
    GameRun bad = RunGame("-u DISPLAY -u WAYLAND_DISPLAY", "--frames zero", dir_);
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.err.find("--frames"), std::string::npos);
}

TEST_F(DesktopGameTest, OnlyTheGamesOwnWindowsCanBeOpenedFromTheCommandLine) {
    GameRun help = RunGame("-u DISPLAY -u WAYLAND_DISPLAY", "--help", dir_);
    EXPECT_NE(help.out.find("--open-window NAME"), std::string::npos);
    for (const char* bad : {"--open-window shop", "--open-window"}) {
        GameRun r = RunGame("-u DISPLAY -u WAYLAND_DISPLAY", bad, dir_);
        EXPECT_EQ(r.exitCode, 2) << bad;
        EXPECT_NE(r.err.find("--open-window"), std::string::npos) << r.err;
    }
}

TEST_F(DesktopGameTest, WithoutADisplayPointsToTheHeadlessGame) {
    GameRun r = RunGame("-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", "--frames 1", dir_);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("./dev sim"), std::string::npos) << r.err;
}

TEST_F(DesktopGameTest, RendersAScreenshotUnderAVirtualDisplay) {
    GameRun r;
    RunOnVirtualDisplay("--test-scene --size 540x960 --screenshot out.png --frames 5", r);
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_EQ(r.exitCode, 0) << r.err;

    const Picture shot(dir_ / "out.png");
    ASSERT_FALSE(shot.rgb.empty()) << "no readable out.png; stderr: " << r.err;
    const int w = shot.width, h = shot.height;
    const unsigned char* px = shot.rgb.data();
    EXPECT_EQ(w, 540);
    EXPECT_EQ(h, 960);
    // Sky, sea, island and interface: a real frame has many colours, a failed one a few.
    std::set<uint32_t> colours;
    for (int i = 0; i < w * h; i += 7)
        colours.insert(px[i * 3] << 16 | px[i * 3 + 1] << 8 | px[i * 3 + 2]);
    EXPECT_GT(colours.size(), 100u);
}

TEST_F(DesktopGameTest, AFreshSaveShowsTheIslandFromTheNearestCamera) {
    GameRun r;
    RunOnVirtualDisplay("--size 540x960 --screenshot island.png --frames 5", r);
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(fs::exists(dir_ / "liftoff-isle" / "save.db"));

    const Picture shot(dir_ / "island.png");
    ASSERT_FALSE(shot.rgb.empty()) << "no readable island.png; stderr: " << r.err;
    const int w = shot.width, h = shot.height;
    const unsigned char* px = shot.rgb.data();
    auto at = [&](int col, int row) { return px + (row * w + col) * 3; };
    // The sea lies beyond the island at the top of the view...
    const unsigned char* sea = at(w / 2, 10);
    EXPECT_GT(sea[2], sea[0]);
    EXPECT_GT(sea[2], sea[1]);
    // ...and the island's grass fills most of the picture.
    int green = 0, total = 0;
    for (int row = 0; row < h; row += 5)
        for (int col = 0; col < w; col += 5, ++total) {
            const unsigned char* p = at(col, row);
            if (p[1] > p[0] && p[1] > p[2]) ++green;
        }
    EXPECT_GT(green * 2, total) << green << " of " << total << " samples green";
}

TEST_F(DesktopGameTest, TheCrewSceneShowsWorkersWithTheirPanelsOverThem) {
    GameRun r;
    RunOnVirtualDisplay("--crew-scene --size 540x960 --screenshot crew.png --frames 20", r);
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err.find("[error]"), std::string::npos) << r.err;

    const Picture shot(dir_ / "crew.png");
    ASSERT_FALSE(shot.rgb.empty()) << "no readable crew.png; stderr: " << r.err;
    const int w = shot.width, h = shot.height;
    const unsigned char* px = shot.rgb.data();
    // Panels are drawn unlit, so their colours reach the screen as authored: the progress
    // rings' green; the dimmed friend's sign and the recruit's smile, yellow shading to pale.
    auto count = [&](auto matches) {
        int found = 0;
        for (int i = 0; i < w * h; ++i)
            if (matches(px + i * 3)) ++found;
        return found;
    };
    EXPECT_GT(count([](const unsigned char* p) {
                  return std::abs(p[0] - 0x6f) + std::abs(p[1] - 0xe0) + std::abs(p[2] - 0x8a) < 12;
              }),
              40)
        << "progress ring";
    EXPECT_GT(count([](const unsigned char* p) {
                  return p[0] > 240 && p[1] > 200 && p[1] < 235 && p[2] > 50 && p[2] < 140;
              }),
              80)
        << "sign and smile";
}

// A save with every storage built and the offers and the upgrade button unlocked: the main
// window shows its four counters, both offers and both bottom buttons.
TEST_F(DesktopGameTest, TheMainWindowShowsCountersOffersAndButtons) {
    fs::create_directories(dir_ / "liftoff-isle");
    {
        auto store = platform::OpenSqliteStore((dir_ / "liftoff-isle" / "save.db").string());
        for (const char* key : {"BUILDLV1011", "BUILDLV1051", "BUILDLV1071", "BUILDLV1081"})
            store->SetInt(key, 1);
        store->SetInt("NUM0", 5);
        store->SetInt("MIDSHOW", 1);
        store->SetInt("SHOWUPGRADE", 1);
    }
    GameRun r;
    RunOnVirtualDisplay("--size 540x960 --screenshot main.png --frames 5", r);
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_EQ(r.exitCode, 0) << r.err;

    const Picture shot(dir_ / "main.png");
    ASSERT_FALSE(shot.rgb.empty()) << "no readable main.png; stderr: " << r.err;
    const int w = shot.width;
    const unsigned char* px = shot.rgb.data();
    ASSERT_EQ(w, 540);
    // Share of a box (pixels from the top left) whose colour passes `test`.
    auto share = [&](int x0, int y0, int x1, int y1, auto test) {
        int hits = 0, total = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x, ++total) {
                const unsigned char* p = px + (y * w + x) * 3;
                if (test(p[0], p[1], p[2])) ++hits;
            }
        return static_cast<double>(hits) / total;
    };
    auto dark = [](int r, int g, int b) { return std::max({r, g, b}) < 90; };
    auto blue = [](int r, int, int b) { return b > r + 60; };
    auto orange = [](int r, int, int b) { return r > b + 100; };
    auto green = [](int r, int g, int b) { return g > r + 30 && g > b + 30; };
    // The 750-unit canvas is 540 pixels wide: 0.72 pixels a unit.
    const int counterX[] = {9, 142, 274, 407};
    for (int x : counterX) EXPECT_GT(share(x, 20, x + 124, 70, dark), 0.5) << "counter at " << x;
    // The offers sit in one row under the counters: invite at the left, speed at the right.
    EXPECT_GT(share(20, 88, 175, 125, blue), 0.5) << "the invite offer";
    EXPECT_GT(share(345, 88, 500, 125, orange), 0.5) << "the speed offer";
    EXPECT_GT(share(30, 855, 250, 915, green), 0.5) << "CRAFT AND BUILD";
    EXPECT_GT(share(290, 855, 510, 915, green), 0.5) << "UPGRADE PEOPLE";
}

}  // namespace
