// SPDX-License-Identifier: MIT
// The sim's pointer commands on the real game: a drag over the craft list scrolls it without
// pressing the button it began on, the wheel scrolls it back, a short drag is a click, and
// Escape obeys the close button's own rule (the list stays open while the tutorial runs).
#include <gtest/gtest.h>

#include <string>

#include "support/SimProcess.h"

namespace {

using SimPointerTest = SimProcessTest;

TEST_F(SimPointerTest, TheCraftListScrollsByDragAndWheelAndOnlyAShortDragPresses) {
    // The Axe's craft button stands at (842, 574) once the list is open.
    const std::string script = R"(run 1
tap "Win_MainWindow/Root/Bottom/CRAFT AND BUILD/entity"
run 1
where "Win_CraftAndBuildWindow/Root/BG/BG/Scroll/BuildCell/buttonCRART"
# up 100 pixels, begun on the button
drag 842 574 842 474
where "Win_CraftAndBuildWindow/Root/BG/BG/Scroll/BuildCell/buttonCRART"
dump craft
# refused: the tutorial runs
escape
dump windows
# one notch back towards the top
wheel 540 900 1
where "Win_CraftAndBuildWindow/Root/BG/BG/Scroll/BuildCell/buttonCRART"
# within the slop: a click
drag 842 574 846 579
dump craft
dump windows
# only the main window is left, and it has no close
escape
)";
    const SimRun run = Script(script);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto out = run.jsonLines();
    ASSERT_EQ(out.size(), 10u);
    const double top = out[0]["rect"][1];
    // The content follows the pointer pixel for pixel, and the button did not run.
    EXPECT_NEAR(out[1]["rect"][1].get<double>(), top - 100, 0.5);
    EXPECT_EQ(out[2]["craft"]["craftingCdt"], "None");
    EXPECT_EQ(out[3]["escape"]["window"], "CraftAndBuildWindow");
    EXPECT_EQ(out[3]["escape"]["pressed"], true);
    EXPECT_EQ(out[4]["windows"].back()["name"], "CraftAndBuildWindow");
    // A notch is more than the 100 pixels dragged: the list is back at its top.
    EXPECT_EQ(out[5]["wheel"]["list"], true);
    EXPECT_NEAR(out[6]["rect"][1].get<double>(), top, 0.5);
    // The short drag pressed the Axe's craft: its recipe is out and the list closed.
    EXPECT_EQ(out[7]["craft"]["craftingCdt"], "Schedule");
    EXPECT_EQ(out[8]["windows"].size(), 1u);
    EXPECT_EQ(out[9]["escape"]["window"], "MainWindow");
    EXPECT_EQ(out[9]["escape"]["button"], nullptr);
    EXPECT_EQ(out[9]["escape"]["pressed"], false);
}

TEST_F(SimPointerTest, BadPointerCommandsStopTheScriptWithTwo) {
    for (const char* line : {"drag 1 2 3", "wheel 1 2", "scroll Win_MainWindow 10",
                             "where No/Such/Widget", "escape now"}) {
        SCOPED_TRACE(line);
        SimRun run = Script(std::string("run 1\n") + line + "\n");
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(std::string(line).substr(0, std::string(line).find(' '))),
                  std::string::npos)
            << run.err;
    }
}

}  // namespace
