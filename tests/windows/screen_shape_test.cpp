// SPDX-License-Identifier: MIT
// Desktop windows of every shape show every dialog whole: on a screen wider than the
// interface's portrait column the interface keeps that column, centred, and the island fills
// the rest.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "WindowsTestSupport.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiSpace.h"
#include "windows/CraftAndBuildWindow.h"
#include "windows/GameOverWindow.h"
#include "windows/GetWindow.h"
#include "windows/SpaceSheepWindow.h"
#include "windows/UpgradePeopleWindow.h"
#include "windows/UpgradeWindow.h"

namespace {

using platform::UiSpace;

// Checks the interface's portrait column on many screen shapes, first as numbers and then with
// real dialogs. The first test resizes the screen and compares the column's edges and the point
// mapping with worked values. The second boots a new game for each pair of shape and dialog, opens
// the dialog, and requires what is visible of it to lie within the screen. A boot has to come
// before a dialog is opened, and the process state is reset before each boot.
struct Shape {
    int w, h;
};
constexpr Shape kShapes[] = {{540, 960},   {1080, 1920}, {1280, 720}, {1920, 1080},
                             {2560, 1440}, {960, 960},   {800, 960},  {1024, 768}};

struct Dialog {
    const char* root;  // the window's template
    std::function<void()> open;
};

// The calls are wrapped in functions because this table is built before any game runs; they are
// made only after BootAt.
const Dialog kDialogs[] = {
    {"Win_CraftAndBuildWindow", [] { CraftAndBuildWindow::OpenThis(); }},
    {"Win_UpgradePeopleWindow", [] { UpgradePeopleWindow::OpenThis(); }},
    {"Win_UpgradeWindow",
     [] {
         // SetData chooses the function the window is about, so it goes before OpenThis.
         UpgradeWindow::SetData(FunctionCdt::Workbench);
         UpgradeWindow::OpenThis();
     }},
    {"Win_GetWindow", [] { GetWindow::OpenThis(GetCdt::Axe); }},
    {"Win_SpaceSheepWindow", [] { SpaceSheepWindow::OpenThis(ADCdt::Cow); }},
    {"Win_GameOverWindow", [] { GameOverWindow::OpenThis(); }},
    {"Win_MainWindow", [] {}},
};

class ScreenShapeTest : public GameTest {
  protected:
    // Starts on an empty store in memory, so no saved game affects what the dialogs show.
    static void BootAt(Shape s) {
        GameOptions options;
        options.screenWidth = s.w;
        options.screenHeight = s.h;
        GameApp::Boot(options, std::make_unique<platform::MemoryStore>());
        RunFrames(1);
        RunSeconds(0.5f);  // every manager in place
    }
    // Climbs from the object itself through its parents, so the window's root counts as part of
    // its own dialog.
    static bool Under(const platform::GameObject* o, const std::string& root) {
        for (; o != nullptr; o = o->parent())
            if (o->name == root) return true;
        return false;
    }
};

TEST_F(ScreenShapeTest, TheInterfaceKeepsItsColumnAndTheScreenPointsMapBothWays) {
    const struct {
        // The column is three quarters of the height wide, or the whole screen if that is
        // narrower: 1280x720 gives 540, with (1280 - 540) / 2 = 370 to its left. The left edge
        // falls on a whole pixel, rounded down: at 721x960 half a pixel is left over and becomes
        // 0.
        Shape screen;
        float left, width;
    } cases[] = {
        {{540, 960}, 0, 540},      {{720, 960}, 0, 720},     {{721, 960}, 0, 720},
        {{1280, 720}, 370, 540},   {{1920, 1080}, 555, 810}, {{960, 960}, 120, 720},
        {{2560, 1440}, 740, 1080}, {{1, 1}, 0, 0.75f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.screen.w) + "x" + std::to_string(c.screen.h));
        platform::Screen::SetSize(c.screen.w, c.screen.h);
        EXPECT_FLOAT_EQ(UiSpace::ColumnLeft(), c.left);
        EXPECT_FLOAT_EQ(UiSpace::ColumnWidth(), c.width);
        EXPECT_FLOAT_EQ(UiSpace::PixelsPerUnit() * UiSpace::kReferenceWidth, c.width);
        // The column's edges are the interface's edges, and a point goes there and back.
        EXPECT_NEAR(UiSpace::ScreenToUi({c.left, 0}).x, -UiSpace::kReferenceWidth / 2, 1e-3);
        // The point lies off the edge and has different x and y, so a swapped axis or a lost
        // column offset would show.
        const platform::Vec2 back = UiSpace::UiToScreen(UiSpace::ScreenToUi({c.left + 7, 11}));
        EXPECT_NEAR(back.x, c.left + 7, 1e-3);
        EXPECT_NEAR(back.y, 11, 1e-3);
        EXPECT_NEAR(UiSpace::ReferenceHeight() * UiSpace::PixelsPerUnit(), c.screen.h, 1e-2);
    }
}

TEST_F(ScreenShapeTest, EveryDialogLiesWholeOnEveryScreen) {
    for (const Shape& s : kShapes) {
        for (const Dialog& d : kDialogs) {
            SCOPED_TRACE(std::string(d.root) + " at " + std::to_string(s.w) + "x" +
                         std::to_string(s.h));
            ResetProcessState();
            BootAt(s);
            d.open();
            RunSeconds(1.0f);  // past the opening animation
            int widgets = 0;
            for (const platform::UiNode& n : platform::UiLayout::Build()) {
                // Skips the other windows on screen, such as the main window behind a dialog, and
                // widgets that are fully transparent.
                if (!Under(n.object, d.root) || n.alpha <= 0) continue;
                // Rows of a scroll list beyond its viewport are clipped, not off screen.
                const platform::UiRect r = n.clip ? n.screen.Intersect(n.clipRect) : n.screen;
                // Nothing is left of a row clipped away entirely, so it neither fails the bounds
                // nor counts as shown.
                if (r.w <= 0 || r.h <= 0) continue;
                ++widgets;
                // Half a pixel of slack on each side allows for rounding in the layout.
                EXPECT_GE(r.x, -0.5f) << n.object->name;
                EXPECT_GE(r.y, -0.5f) << n.object->name;
                EXPECT_LE(r.x + r.w, s.w + 0.5f) << n.object->name;
                EXPECT_LE(r.y + r.h, s.h + 0.5f) << n.object->name;
            }
            // Without this count a dialog that never opened would pass, since the loop would have
            // nothing to check.
            EXPECT_GT(widgets, 0) << "the dialog showed nothing";
        }
    }
}

}  // namespace
