// SPDX-License-Identifier: MIT
// What the sim prints of the crafting queue and the rocket: in process, and through the real
// binary playing a craft and a rocket from a script.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "crafting/CraftingDump.h"
#include "crafting/CraftingTestSupport.h"

using nlohmann::json;

namespace {

// Checks the JSON that describes the crafting queue and the rocket in two ways. The fixture tests
// bring the level into a known state and call the dump function directly. The sim tests write a
// script to a file, run the real binary on it and parse each printed line, so they also cover the
// script commands and the way from delivery through crafting to the saved level.
class CraftDumpTest : public CraftingTest {};

TEST_F(CraftDumpTest, DeliveringCraftShowsListsMarkerAndPanel) {
    ChooseCraft(FunctionCdt::Axe);
    // Handing out and delivering are counted apart. Of 6 wood, 4 handed out leave 2 unhanded, and
    // 2 delivered leave 4 remaining.
    task().UseMatToDecrease(PickCdt::Wood, 4);
    task().DecreaseMatNum(PickCdt::Wood, 2);
    const json craft = DumpCrafting()["craft"];
    EXPECT_EQ(craft["ListNum"], 1);
    EXPECT_EQ(craft["lists"][0], (json{{"remaining", 4}, {"total", 6}, {"unhanded", 2}}));
    EXPECT_EQ(craft["lists"][1], (json{{"remaining", 0}, {"total", 0}, {"unhanded", 0}}));
    EXPECT_EQ(craft["craftingCdt"], "Schedule");
    EXPECT_EQ(craft["functionCdt"], "Axe");
    EXPECT_EQ(craft["timer"], (json{{"running", false}, {"now", 0.0}, {"max", 0.0}}));
    EXPECT_EQ(craft["prebuildStage"], 1);
    EXPECT_EQ(craft["prebuildShown"], true);
    EXPECT_EQ(craft["CanMetal"], false);
    EXPECT_EQ(craft["panelShown"], true);
    EXPECT_EQ(craft["site"], "Axe");
}

TEST_F(CraftDumpTest, CraftingShowsTheRunningTimer) {
    ChooseCraft(FunctionCdt::Axe);
    DeliverAll();
    task().JudgeToCraft();
    RunFrames(4, 0.25f);
    const json timer = DumpCrafting()["craft"]["timer"];
    EXPECT_EQ(timer["running"], true);
    EXPECT_FLOAT_EQ(timer["now"].get<float>(), 1.0f);
    EXPECT_FLOAT_EQ(timer["max"].get<float>(), task().GetCraftTime());
}

TEST_F(CraftDumpTest, RocketShowsStateCountsAndItsCrafting) {
    rocket().ShowThis();
    rocket().BuildThis();
    // Counts are listed in the order wood, stone, ore, so 12 stone appear in the middle.
    rocket().DecreaseMatNum(PickCdt::Stone, 12);
    const json r = DumpCrafting()["rocket"];
    EXPECT_EQ(r["ToShow"], "Building");
    EXPECT_EQ(r["delivered"], (json{0, 12, 0}));
    EXPECT_EQ(r["needs"], (json{75, 90, 60}));
    EXPECT_EQ(r["crafting"], false);
    EXPECT_EQ(r["flying"], false);
    EXPECT_EQ(r["IsBuildRocket"], true);
}

TEST(CraftDumpEmpty, BeforeTheLevelStartsTheDumpIsEmptyNotBroken) {
    // Clears any level an earlier test left in this process, since the dump must meet a game that
    // has not booted. That is also why the booting fixture is not used.
    ResetProcessState();
    const json dump = DumpCrafting();
    EXPECT_EQ(dump["craft"]["ListNum"], 0);
    EXPECT_EQ(dump["craft"]["panelShown"], false);
    EXPECT_TRUE(dump["rocket"].is_null());
    ResetProcessState();
}

// The sim binary, fed a script on a file; answers its standard output's JSON lines.
std::vector<json> RunSim(const std::string& script) {
    const std::string dir = ::testing::TempDir();
    // ctest may run the tests side by side: each its own script file.
    const std::string path =
        dir + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".script";
    // The stream is a temporary, so the script is flushed and closed at the end of this statement,
    // before the binary opens it.
    std::ofstream(path) << script;
    const std::string cmd =
        std::string("'") + LIFTOFF_SIM_BINARY + "' --script '" + path + "' 2>/dev/null";
    std::vector<json> lines;
    FILE* out = popen(cmd.c_str(), "r");
    // An empty answer makes the caller's check on the number of lines fail.
    if (out == nullptr) return lines;
    std::string text;
    char buf[4096];
    // Reads until the pipe ends before closing it, so the sim can write all its output. A result
    // of 0 from pclose then means that it exited with success.
    for (size_t n; (n = fread(buf, 1, sizeof buf, out)) > 0;) text.append(buf, n);
    EXPECT_EQ(pclose(out), 0);
    std::istringstream in(text);
    // With exceptions turned off, a line that is not JSON becomes a discarded value. It still
    // counts as a line, so the caller's size check notices stray output.
    for (std::string l; std::getline(in, l);) lines.push_back(json::parse(l, nullptr, false));
    return lines;
}

TEST(CraftSim, AScriptCraftsTheAxeAndItLevelsUp) {
    // The dumps catch the Axe with its 6 wood delivered, then crafting once the workers arrive,
    // then finished after 4 seconds, and last the saved state and level.
    const auto lines = RunSim(
        "frames 2\n"
        "craft Axe\n"
        "deliver Wood 6\n"
        "dump craft\n"
        "arrive\n"
        "dump craft\n"
        "run 4\n"
        "dump craft\n"
        "dump store\n");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["craft"]["lists"][0]["remaining"], 0);
    EXPECT_EQ(lines[0]["craft"]["prebuildStage"], 1);
    EXPECT_EQ(lines[1]["craft"]["craftingCdt"], "Crafting");
    EXPECT_EQ(lines[1]["craft"]["timer"]["running"], true);
    EXPECT_EQ(lines[2]["craft"]["timer"]["running"], false);
    EXPECT_EQ(lines[2]["craft"]["panelShown"], false);
    EXPECT_EQ(lines[3]["store"]["FUNCTIONSTATEAxe"]["value"], ToInt(FunctionState::Show));
    EXPECT_EQ(lines[3]["store"]["BUILDLV1001"]["value"], 1);
}

TEST(CraftSim, AScriptBuildsAndLaunchesTheRocket) {
    // The 80 wood are more than the 75 needed. The first dump finds the rocket in flight, and 6
    // seconds later it is locked again with no build under way.
    const auto lines = RunSim(
        "frames 2\n"
        "rocket offer\n"
        "rocket build\n"
        "rocket deliver Wood 80\n"
        "rocket deliver Stone 90\n"
        "rocket deliver Ore 60\n"
        "rocket arrive\n"
        "run 121\n"
        "dump craft\n"
        "run 6\n"
        "dump craft\n");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["rocket"]["ToShow"], "End");
    EXPECT_EQ(lines[0]["rocket"]["flying"], true);
    // What the script delivered, and perhaps a unit more that a worker was carrying already.
    const json needs = json{75, 90, 60};
    for (size_t k = 0; k < 3; ++k)
        EXPECT_GE(lines[0]["rocket"]["delivered"][k].get<int>(), needs[k].get<int>()) << k;
    EXPECT_EQ(lines[1]["rocket"]["ToShow"], "Lock");
    EXPECT_EQ(lines[1]["rocket"]["IsBuildRocket"], false);
}

}  // namespace
