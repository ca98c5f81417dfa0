// SPDX-License-Identifier: MIT
// A craft on screen in the desktop game: the Forge's recipe half delivered, its panel with the
// three rows over the site and the stock counters left clear above it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "desktop/DesktopTestSupport.h"
#include "platform/store/SqliteStore.h"

namespace fs = std::filesystem;

namespace {

using namespace desktop_test;

using CraftScreenshotTest = DesktopTest;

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

TEST_F(CraftScreenshotTest, TheCraftBeingDeliveredShowsItsPanelBelowTheCounters) {
    if (!OnPath("Xvfb")) GTEST_SKIP() << "Xvfb not installed: desktop screenshot test skipped";
    const fs::path& dir = dir_;
    const fs::path save = dir / "save.db";
    {
        auto store = platform::OpenSqliteStore(save.string());
        for (const auto& [key, value] : ForgeHalfDelivered()) store->SetInt(key, value);
    }
    VirtualDisplay x;
    std::string error;
    ASSERT_TRUE(x.Start(error)) << error;
    std::printf("screenshot: %s\n", (dir / "craft.png").c_str());
    const GameRun run = RunGame(
        OnDisplayEnv(x.display(), dir),
        "--save " + Quote(save.string()) + " --size 540x960 --screenshot craft.png --frames 10",
        dir);
    ASSERT_EQ(run.exitCode, 0) << "the game failed: " << run.err;

    const Picture shot(dir / "craft.png");
    ASSERT_FALSE(shot.rgb.empty()) << "no readable craft.png";
    const int w = shot.width, h = shot.height;
    const unsigned char* px = shot.rgb.data();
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
    // A bar is a long run of it: rows with only a few such pixels (a leaf on the food counter's
    // picture) are no bar.
    constexpr int kBarRow = 20;
    int top = h, bottom = -1, hits = 0;
    for (int y = 0; y < h / 2; ++y) {
        int row = 0;
        for (int x = 150; x < 400; ++x)
            if (green(x, y)) ++row;
        if (row < kBarRow) continue;
        top = std::min(top, y);
        bottom = std::max(bottom, y);
        hits += row;
    }
    EXPECT_GT(hits, 100) << "no filled bar on the panel";
    // The counters fill the top 70 pixels (0.72 pixels a unit): the panel begins below them.
    EXPECT_GT(top, 75) << "the panel covers the stock counters";
    EXPECT_LT(bottom - top, 20) << "more than the one filled row";
}

}  // namespace
