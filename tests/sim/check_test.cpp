// SPDX-License-Identifier: MIT
// The sim's `check`: the rules of the running game, judged by the real binary, and the rules
// themselves on states no run of the game reaches.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "economy/CurrencyMgr.h"
#include "foundation/core/Invariants.h"
#include "platform/store/SqliteStore.h"
#include "support/SimProcess.h"
#include "world/WorldTestSupport.h"

namespace {

// The whole line a passing `check` prints. Tests compare it as text, so key order and spacing
// count as well as the verdict.
const std::string kSound = R"({"check":{"ok":true,"violations":[]}})";

class CheckCommandTest : public SimProcessTest {};

TEST_F(CheckCommandTest, AGameBreaksNoRuleBeforeItsLevelAtItsStartAndLater) {
    // `frames` and `run` print nothing, so the three checks account for the whole output: one
    // before any frame, one after the first, one after 30 more game seconds.
    SimRun run = Script("check\nframes 1\ncheck\nrun 30\ncheck\n", {"--fps", "20"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.outLines(), (std::vector<std::string>{kSound, kSound, kSound}));
}

TEST_F(CheckCommandTest, CheckTakesNoWordsAndIsListedInTheHelp) {
    SimRun bad = Script("frames 1\ncheck now\n");
    EXPECT_EQ(bad.status, 2);
    // The refused `check now` is the script's second line. The empty output below shows that it
    // gave no verdict before stopping the script.
    EXPECT_NE(bad.err.find("line 2"), std::string::npos) << bad.err;
    EXPECT_EQ(bad.out, "");

    SimRun help = Script("", {"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("check - "), std::string::npos) << help.out;
}

TEST_F(CheckCommandTest, ADamagedChestIsMendedBeforeAnyRuleSeesIt) {
    constexpr int32_t kFull = std::numeric_limits<int32_t>::max();
    {
        // The store handle lives only in this block, so it is gone before the sim opens the same
        // file.
        auto save = platform::OpenSqliteStore(Path("save.db"));
        // Slot 0 holds more than its maximum (50 of 40), slot 1 is below zero, and slot 2 is
        // exactly full at the largest 32-bit value, which is legal and must come through
        // unchanged.
        save->SetInt("TREASURENUM0", 50);
        save->SetInt("TREASURENUMMAX0", 40);
        save->SetInt("TREASURENUM1", -3);
        save->SetInt("TREASURENUMMAX1", 9);
        save->SetInt("TREASURENUM2", kFull);
        save->SetInt("TREASURENUMMAX2", kFull);
    }
    SimRun run = Script("frames 1\ncheck\ndump state\ndump store\n", {"--save", Path("save.db")});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = run.outLines();
    ASSERT_EQ(lines.size(), 3u) << run.out;
    EXPECT_EQ(lines[0], kSound);

    const nlohmann::json chest = nlohmann::json::parse(lines[1])["state"]["chest"];
    // Only the counts are mended, 50 to 40 and -3 to 0; the maxima stay as saved.
    EXPECT_EQ(
        chest,
        (nlohmann::json{
            {"counts", {40, 0, kFull}}, {"max", {40, 9, kFull}}, {"shown", true}, {"layout", 2}}));
    const nlohmann::json store = nlohmann::json::parse(lines[2])["store"];
    EXPECT_EQ(store["TREASURENUM0"]["value"], 40);
    EXPECT_EQ(store["TREASURENUM1"]["value"], 0);
    for (const char* line : {"[error] TREASURENUM0 holds 50, above its maximum 40; read as 40",
                             "[error] TREASURENUM1 holds -3, below 0; read as 0"})
        EXPECT_NE(run.err.find(line), std::string::npos) << line;

    // The mended values were written back: the next start has nothing to say.
    SimRun again = Script("frames 1\ncheck\n", {"--save", Path("save.db")});
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.outLines(), std::vector<std::string>{kSound});
    EXPECT_EQ(again.err.find("[error]"), std::string::npos) << again.err;
}

// The stock's rules, on states only a fault elsewhere could leave.
class StockRulesTest : public IslandTest {
  protected:
    // A reference to the live entry, so a test changes the running game's stock directly. The
    // pointer is not checked: `kind` must have an entry.
    static MatNum& Entry(PickCdt kind) { return *CurrencyMgr::Instance().GetMatNum(kind); }
    static std::vector<std::string> StockViolations() {
        std::vector<std::string> out;
        // Keeps only the two stock rules, in the order they were evaluated, so another rule
        // tripped by the same state cannot disturb a case.
        for (const auto& line : Invariants::Evaluate())
            if (line.rfind("stock: ", 0) == 0 || line.rfind("room: ", 0) == 0) out.push_back(line);
        return out;
    }
};

TEST_F(StockRulesTest, EveryRuleIsRegisteredOnceAtBoot) {
    const std::vector<std::string> names = Invariants::Names();
    // A count of 0 means the rule is missing, 2 that it was registered twice.
    for (const char* name : {"stock", "room", "chest"})
        EXPECT_EQ(std::count(names.begin(), names.end(), name), 1) << name;
    EXPECT_EQ(Invariants::Evaluate(), std::vector<std::string>{});
}

TEST_F(StockRulesTest, NegativeStockAndRoomAboveCapacityAreEachNamed) {
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas may capture nothing; they reach the stock
        // through the static `Entry` and the singleton.
        void (*breakIt)();
        std::vector<std::string> violations;
    } cases[] = {
        {"a sound stock with claims",
         [] {
             Entry(PickCdt::Wood).SetMaxNum(20);
             Entry(PickCdt::Wood).SetNum(5);
             CurrencyMgr::Instance().UseMatToDecrease(PickCdt::Wood, 3);
         },
         {}},
        {"stock below 0", [] { Entry(PickCdt::Wood).SetNum(-2); }, {"stock: Wood holds -2"}},
        {"a claim given back twice",
         [] {
             // An empty stock under a capacity of 20 has room 20; claiming -1 lifts that to 21.
             Entry(PickCdt::Food).SetMaxNum(20);
             CurrencyMgr::Instance().UseMatToDecrease(PickCdt::Food, -1);
         },
         {"room: Food has room 21 above its capacity 20"}},
        {"a capacity set over a negative stock",
         [] {
             // The stock must go negative first: setting the capacity then gives room 10 - (-5) =
             // 15, and both rules report it.
             Entry(PickCdt::Ore).SetNum(-5);
             Entry(PickCdt::Ore).SetMaxNum(10);
         },
         {"stock: Ore holds -5", "room: Ore has room 15 above its capacity 10"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh boot on an empty store; otherwise the Food room of 21
        // would still be reported in the Ore case.
        ResetProcessState();
        Boot(std::make_unique<platform::MemoryStore>());
        c.breakIt();
        // The lists must match in full and in order, so an extra violation fails the case too.
        EXPECT_EQ(StockViolations(), c.violations);
    }
}

}  // namespace
