// The sim's pointer commands on the real game: a drag over the craft list scrolls it without
// pressing the button it began on, the wheel scrolls it back, a short drag is a click, and
// Escape obeys the close button's own rule (the list stays open while the tutorial runs).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Runs `script` on a fresh game (1080 x 1920) and returns its JSON lines; `status` gets the
// exit status.
std::vector<nlohmann::json> RunScript(const std::string& script, int& status) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("liftoff-pointer-" + std::to_string(::getpid()) + ".txt");
    std::ofstream(file) << script;
    const std::string cmd =
        std::string("'") + LIFTOFF_SIM_BINARY + "' --script '" + file.string() + "' 2>/dev/null";
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    status = pclose(p);
    std::filesystem::remove(file);
    std::vector<nlohmann::json> lines;
    std::stringstream ss(out);
    for (std::string line; std::getline(ss, line);)
        lines.push_back(nlohmann::json::parse(line, nullptr, false));
    return lines;
}

TEST(SimPointerTest, TheCraftListScrollsByDragAndWheelAndOnlyAShortDragPresses) {
    int status = -1;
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
    const auto out = RunScript(script, status);
    ASSERT_EQ(status, 0);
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

TEST(SimPointerTest, BadPointerCommandsStopTheScriptWithTwo) {
    for (const char* line : {"drag 1 2 3", "wheel 1 2", "scroll Win_MainWindow 10",
                             "where No/Such/Widget", "escape now"}) {
        SCOPED_TRACE(line);
        int status = -1;
        RunScript(std::string("run 1\n") + line + "\n", status);
        EXPECT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 2);
    }
}

}  // namespace
