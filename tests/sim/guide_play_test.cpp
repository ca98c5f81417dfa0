// SPDX-License-Identifier: MIT
// The tutorial guide played from a fresh save the way a player does it: the build button, the
// guided cell's button found on screen, the crew left to work, eight times over; then the
// congratulation and the offers strip it reveals.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "sim/PlaySession.h"

namespace {

constexpr const char* kBuild = "Win_MainWindow/Root/Bottom/CRAFT AND BUILD/entity";
constexpr const char* kToast = "Win_MainWindow/Root/Z";
constexpr const char* kCongratulation =
    "Congratulations!\nThe tutorial is over!Now you can play on your own.Build the boats to leave "
    "the island and win";

class GuidePlayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string tmpl = ::testing::TempDir() + "liftoff-guide-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }
    std::string Path(const std::string& name) const { return dir_ + "/" + name; }

    // Finds the cell titled `title` in the open craft list, scrolling down with the wheel while
    // it is out of view, and presses the button labelled `label` in that cell.
    static bool PressInCell(PlaySession& s, const std::string& title, const std::string& label) {
        for (int scrolls = 0; scrolls < 12; ++scrolls) {
            std::vector<nlohmann::json> titles = s.TextItems(title);
            if (!titles.empty()) {
                const double top = titles[0]["rect"][1].get<double>();
                // A cell is 250 units tall, its title 46: the screen's scale from the title.
                const double cell = 250 * titles[0]["rect"][3].get<double>() / 46;
                const nlohmann::json* best = nullptr;
                const std::vector<nlohmann::json> buttons = s.TextItems(label);
                for (const nlohmann::json& b : buttons) {
                    double below = top - b["rect"][1].get<double>();
                    if (below > 0 &&
                        (best == nullptr || below < top - (*best)["rect"][1].get<double>()))
                        best = &b;
                }
                // The cell's button must be in view too, not only its title.
                if (best != nullptr && top - (*best)["rect"][1].get<double>() < cell) {
                    nlohmann::json button = *best;
                    s.TapItem(button);
                    return true;
                }
            }
            s.Do("scrollscreen 540 960 264");
        }
        return false;
    }

    std::string dir_;
};

struct GuideStep {
    int32_t function;
    const char* title;
    const char* button;
    const char* stage;
};

// Axe, Wood Storage, Workbench, Watchtower, Pickaxe, House, Backpack, then the Watchtower's
// first upgrade.
const GuideStep kSteps[] = {
    {0, "Axe", "CRAFT", "Craft"},       {1, "Wood Storage", "CRAFT", "Craft"},
    {2, "Workbench", "CRAFT", "Craft"}, {3, "Watchtower", "CRAFT", "Craft"},
    {4, "Pickaxe", "CRAFT", "Craft"},   {5, "House", "CRAFT", "Craft"},
    {6, "Backpack", "CRAFT", "Craft"},  {3, "Watchtower", "UPGRADE", "Upgrade"},
};

TEST_F(GuidePlayTest, AFreshSaveIsLedThroughEightStepsToTheCongratulationAndTheOffers) {
    // Ten frames a second: the crew's walks and crafts need minutes of game time.
    PlaySession s({"--fps", "10", "--ads", "auto"}, Path("err"));
    s.Do("frames 1");
    EXPECT_FALSE(s.Shown("Win_MainWindow/Root/Mid/ADS01"));
    EXPECT_FALSE(s.Shown("Win_MainWindow/Root/Mid/ADS02"));

    for (int32_t i = 0; i < 8; ++i) {
        const GuideStep& step = kSteps[i];
        SCOPED_TRACE(std::string("step ") + std::to_string(i) + " " + step.title);
        nlohmann::json guide = s.Guide();
        ASSERT_EQ(guide["BuildGuideNum"], i) << guide;
        EXPECT_EQ(guide["GetGuideNum"], step.function);
        EXPECT_EQ(guide["Guide"], step.stage);

        // The build button is back once the last craft is done and its advert is over.
        ASSERT_GE(s.RunUntil(
                      [&] {
                          return s.Shown(kBuild) &&
                                 s.Windows() == std::vector<std::string>{"MainWindow"};
                      },
                      120),
                  0)
            << s.Ask("dump windows");
        s.Do(std::string("tap \"") + kBuild + "\"");
        s.Do("frames 2");  // the list goes to its top a frame after it opens
        ASSERT_TRUE(s.WindowOpen("CraftAndBuildWindow"));

        if (i == 0) {
            // Each locked entry names the one before it; the next one carries the guide's tip
            // on both text layers.
            for (const char* lock :
                 {"Craft the Axe", "Craft the Wood Storage", "Craft the Workbench"})
                EXPECT_EQ(s.TextItems(lock).size(), 1u) << lock;
            EXPECT_EQ(s.TextItems("Craft the Axe above: the logs on the ground are enough.").size(),
                      2u);
            // While the guide runs the list cannot be closed: the guided entry must be picked.
            s.Do("tap Win_CraftAndBuildWindow/Root/BG/buttonclose");
            s.Do("frames 1");
            EXPECT_TRUE(s.WindowOpen("CraftAndBuildWindow"));
        }
        if (i == 1) {
            // The Axe's upgrade lies under the guide's lock: pressing it changes nothing.
            ASSERT_TRUE(PressInCell(s, "Axe", "UPGRADE"));
            s.Do("frames 1");
            EXPECT_TRUE(s.WindowOpen("CraftAndBuildWindow"));
            EXPECT_EQ(s.Guide()["BuildGuideNum"], 1);
        }

        ASSERT_TRUE(PressInCell(s, step.title, step.button))
            << "no " << step.button << " on screen";
        s.Do("frames 1");
        EXPECT_FALSE(s.WindowOpen("CraftAndBuildWindow")) << "the press was not taken";

        // Generous: the crew fetches every material of the recipe, then crafts it.
        double took =
            s.RunUntil([&] { return s.Guide()["BuildGuideNum"] == i + 1; }, 900, i == 7 ? 0.1 : 2);
        ASSERT_GE(took, 0) << "the craft never finished";
        // The first Axe and the first Pickaxe are announced; the player takes them.
        if (i == 0 || i == 4) {
            const std::string tool = i == 0 ? "axe" : "pickaxe";
            ASSERT_GE(s.RunUntil([&] { return s.WindowOpen("GetWindow"); }, 5, 0.1), 0);
            EXPECT_EQ(s.Text("Win_GetWindow/Root/BG/bg/title"), tool);
            EXPECT_EQ(s.Text("Win_GetWindow/Root/BG/bg/Introduction"),
                      "Congratulations you got the " + tool);
            s.Do("run 0.5");  // the opening animation
            s.Do("tap Win_GetWindow/Root/BG/bg/button");
            s.Do("frames 1");
            EXPECT_FALSE(s.WindowOpen("GetWindow"));
        }
        EXPECT_EQ(s.CheckFailures(), "");
    }

    // The last level-up ended the guide and showed the congratulation at once.
    nlohmann::json guide = s.Guide();
    EXPECT_EQ(guide["Guide"], "None");
    EXPECT_EQ(guide["BuildGuideNum"], 8);
    EXPECT_TRUE(guide["GetGuideNum"].is_null());
    EXPECT_TRUE(s.Shown(kToast));
    EXPECT_EQ(s.Text("Win_MainWindow/Root/Z/ToolTip/ToolTipText"), kCongratulation);
    EXPECT_EQ(s.Text("Win_MainWindow/Root/Z/ToolTip/ToolTipText/ContentText"), kCongratulation);

    // The offers strip is shown from the congratulation on, with both labels.
    EXPECT_TRUE(s.Shown("Win_MainWindow/Root/Mid/ADS01"));
    EXPECT_TRUE(s.Shown("Win_MainWindow/Root/Mid/ADS02"));
    EXPECT_EQ(s.Text("Win_MainWindow/Root/Mid/ADS01/Text"), "INVITE");
    EXPECT_EQ(s.Text("Win_MainWindow/Root/Mid/ADS02/Text"), "SPEED");
    EXPECT_EQ(s.Store()["MIDSHOW"]["value"], 1);

    // The toast stays five seconds (the step above found it within a frame of its showing).
    s.Do("run 4.8");
    EXPECT_TRUE(s.Shown(kToast));
    s.Do("run 0.3");
    EXPECT_FALSE(s.Shown(kToast));

    // After the guide the list closes again and gives the bottom buttons back.
    s.Do(std::string("tap \"") + kBuild + "\"");
    s.Do("frames 2");
    ASSERT_TRUE(s.WindowOpen("CraftAndBuildWindow"));
    s.Do("tap Win_CraftAndBuildWindow/Root/BG/buttonclose");
    s.Do("frames 1");
    EXPECT_FALSE(s.WindowOpen("CraftAndBuildWindow"));
    EXPECT_TRUE(s.Shown(kBuild));
    EXPECT_EQ(s.CheckFailures(), "");

    EXPECT_EQ(s.Finish(), 0) << s.Err();
    EXPECT_EQ(s.Err().find("[error]"), std::string::npos) << s.Err();
}

}  // namespace
