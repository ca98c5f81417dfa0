// SPDX-License-Identifier: MIT
// Whole crafts played by the crew, without a window, from saves as a player's game leaves them:
// a function in Lock or Upgrade with its recipe queued. The crew fetches the materials (ore
// through the Smelter), delivers them, gathers at the site, crafts for the recipe's time and the
// function goes one level up. A restart in the middle of any phase, orderly or not, resumes and
// still finishes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "crafting/TaskMgr.h"
#include "economy/functions/FunctionMgr.h"
#include "economy/functions/FunctionView.h"
#include "foundation/core/Send.h"
#include "sim/PlayDriver.h"
#include "support/SaveRules.h"
#include "workers/WorkersTestSupport.h"

namespace {

namespace fs = std::filesystem;
using play::Keys;

// Every function built before the crafting order reaches `upTo` (catalogue entries 0..upTo-1),
// each in Show at level 1, with the tutorial over. Each craft chosen in the catalogue unlocks one
// more entry, from the one unlocked at the start.
Keys BuiltBefore(int upTo) {
    static const char* kNames[] = {"Axe",        "Woodstorage", "Workbench", "Tower",
                                   "Pickaxe",    "House",       "Backpack",  "Stonestorage",
                                   "Orestorage", "Smelter",     "Forge",     "Platform"};
    Keys keys{{"GAMELV", 1}, {"BUILDNUM1", upTo + 1}, {"GUIDE", 2}, {"BUILDGUIDENUM", 8}};
    for (int k = 0; k < upTo; ++k) {
        keys[std::string("FUNCTIONSTATE") + kNames[k]] = 3;
        keys["BUILDLV" + std::to_string(100 + k) + "1"] = 1;
    }
    return keys;
}

Keys Queued(Keys keys, const char* state, int stateValue, int function,
            const std::vector<int>& recipe) {
    keys[std::string("FUNCTIONSTATE") + state] = stateValue;
    keys["FUNCTIONCDT"] = function;
    keys["CRAFTINGCDT"] = 1;  // Schedule: being delivered
    keys["LISTNUM"] = static_cast<int>(recipe.size());
    for (int k = 1; k <= 3; ++k) {
        const int amount = k <= static_cast<int>(recipe.size()) ? recipe[k - 1] : 0;
        keys["LISTNUM" + std::to_string(k)] = amount;
        keys["LISTNUM" + std::to_string(k) + "MAX"] = amount;
    }
    return keys;
}

struct Recipe {
    const char* name;
    Keys save;
    const char* levelKey;  // "BUILDLV" + ItemID + level of the function crafted
    const char* stateKey;  // its "FUNCTIONSTATE" key
    int levelBefore;
    std::vector<int> totals;  // wood, stone, metal as ore
    float craftSeconds;       // 0.5 s a unit, no craft skill
    // Game seconds the whole craft may take: every unit may need a trip of its own, and a trip
    // (fetch, walk to the site, hand over) takes under 8 s on this island at the base speed,
    // ore 4 s more at the Smelter; then the crew gathers and crafts. Bounds are that, doubled.
    int maxSeconds;
};

std::vector<Recipe> Recipes() {
    std::vector<Recipe> recipes;
    {
        // The first craft of the game: the Axe from the logs on the ground (two wood a level,
        // three times that at level 1), no storage yet, one member, the tutorial under way.
        Keys keys = Queued({{"GAMELV", 1}, {"BUILDNUM1", 2}}, "Axe", 1, 0, {6});
        recipes.push_back({"OneMaterialAxe",
                           keys,
                           "BUILDLV1001",
                           "FUNCTIONSTATEAxe",
                           0,
                           {6},
                           3.0f,
                           2 * (6 * 8 + 3 + 10)});
    }
    {
        // The Axe's upgrade to level 2: wood and stone (stone from level 2 on), nine times the
        // base less the Workbench's 5 %: 18 x 0.95 = 17.1 and 9 x 0.95 = 8.55, rounded.
        Keys keys = Queued(BuiltBefore(8), "Axe", 2, 0, {17, 9});
        keys["BUILDLV1011"] = 3;  // room for 21 wood
        keys["PLAYERNUM"] = 2;    // the Watchtower's friend has joined
        keys["NUM0"] = 17;
        keys["NUM1"] = 9;
        recipes.push_back({"TwoMaterialAxeUpgrade",
                           keys,
                           "BUILDLV1001",
                           "FUNCTIONSTATEAxe",
                           1,
                           {17, 9},
                           13.0f,
                           2 * (26 * 8 + 13 + 10)});
    }
    {
        // The Forge: wood, stone and metal from its first level, metal carried as ore through
        // the Smelter: 15, 12 (less 5 %: 14.25, 11.4) and 6.
        Keys keys = Queued(BuiltBefore(10), "Forge", 1, 10, {14, 11, 6});
        keys["BUILDNUM1"] = 12;  // the Forge chosen too
        keys["CANMETAL"] = 1;
        keys["BUILDLV1011"] = 2;  // room for 14 wood
        keys["PLAYERNUM"] = 2;
        keys["NUM0"] = 14;
        keys["NUM1"] = 11;
        keys["NUM3"] = 6;
        recipes.push_back({"ThreeMaterialForge",
                           keys,
                           "BUILDLV1101",
                           "FUNCTIONSTATEForge",
                           0,
                           {14, 11, 6},
                           15.5f,
                           2 * (31 * 8 + 6 * 4 + 16 + 10)});
    }
    return recipes;
}

const Recipe& RecipeNamed(const std::string& name) {
    static const std::vector<Recipe> recipes = Recipes();
    for (const Recipe& r : recipes)
        if (name == r.name) return r;
    return recipes.front();
}

// The phases a restart may fall into, judged from `dump craft`.
enum class Phase { Fetching, Delivering, Crafting };

int Remaining(const nlohmann::json& craft) {
    int sum = 0;
    for (const auto& list : craft["craft"]["lists"]) sum += list["remaining"].get<int>();
    return sum;
}

int Total(const nlohmann::json& craft) {
    int sum = 0;
    for (const auto& list : craft["craft"]["lists"]) sum += list["total"].get<int>();
    return sum;
}

int Unhanded(const nlohmann::json& craft) {
    int sum = 0;
    for (const auto& list : craft["craft"]["lists"]) sum += list["unhanded"].get<int>();
    return sum;
}

bool In(Phase phase, const nlohmann::json& craft) {
    const auto& c = craft["craft"];
    const bool schedule = c["craftingCdt"] == "Schedule";
    switch (phase) {
        case Phase::Fetching:  // units handed out, none delivered yet
            return schedule && Remaining(craft) == Total(craft) && Unhanded(craft) < Total(craft);
        case Phase::Delivering:
            return schedule && Remaining(craft) > 0 && Remaining(craft) < Total(craft);
        case Phase::Crafting:
            return c["craftingCdt"] == "Crafting" && c["timer"]["running"].get<bool>() &&
                   c["timer"]["now"].get<double>() > 0.5;
    }
    return false;
}

// The craft is over: the site no longer shows it and no timer runs.
bool Finished(const nlohmann::json& craft) {
    const auto& c = craft["craft"];
    return c["site"].is_null() && c["craftingCdt"] == "Crafting" &&
           !c["timer"]["running"].get<bool>();
}

class CraftPlayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "liftoff-craftplay-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        save_ = dir_ + "/save.db";
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // Plays on until the craft is over or `budget` game seconds are spent; answers the seconds
    // played, with the last `dump craft` in `last` and the craft timer's length seen.
    int PlayToEnd(play::SimRun& sim, int budget, nlohmann::json& last, double& craftMax) {
        for (int s = 1; s <= budget; ++s) {
            last = sim.Step();
            if (last.is_null()) return budget + 1;
            if (last["craft"]["timer"]["running"].get<bool>())
                craftMax = last["craft"]["timer"]["max"].get<double>();
            if (Finished(last)) return s;
        }
        return budget + 1;
    }

    // What a finished craft leaves: the function one level up and shown, the queue spent, the
    // crew back to the storages, and the save saying the same.
    void ExpectLevelledUp(play::SimRun& sim, const Recipe& r, double craftMax) {
        EXPECT_FLOAT_EQ(static_cast<float>(craftMax), r.craftSeconds);
        sim.Step();  // the released crew plans its next work
        const nlohmann::json state = sim.Ask("dump state");
        EXPECT_EQ(state["state"]["roster"]["workThings"], "None");
        for (const auto& w : state["state"]["workers"])
            EXPECT_FALSE(w["sched"] == "Work" && w["things"] == "Craft") << w.dump();
        EXPECT_EQ(sim.End("quit"), 0);
        EXPECT_EQ(sim.violations(), 0);
        const auto save = play::ReadSave(save_);
        EXPECT_EQ(play::IntKey(save, r.levelKey), r.levelBefore + 1);
        EXPECT_EQ(play::IntKey(save, r.stateKey), 3);     // Show
        EXPECT_EQ(play::IntKey(save, "CRAFTINGCDT"), 2);  // stays Crafting until the next craft
        EXPECT_EQ(play::IntKey(save, "LISTNUM"), static_cast<int>(r.totals.size()));
        for (size_t k = 0; k < 3; ++k) {
            const std::string key = "LISTNUM" + std::to_string(k + 1);
            const int total = k < r.totals.size() ? r.totals[k] : 0;
            EXPECT_LE(play::IntKey(save, key), 0) << key;
            EXPECT_EQ(play::IntKey(save, key + "MAX"), total) << key;
        }
        const std::vector<std::string> broken = CheckSaveFile(save_);
        EXPECT_TRUE(broken.empty()) << broken.front();
    }

    std::string dir_, save_;
};

class WholeCraft : public CraftPlayTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(WholeCraft, TheCrewBringsTheRecipeCraftsItAndTheFunctionGoesUp) {
    const Recipe& r = RecipeNamed(GetParam());
    play::WriteSave(save_, r.save);
    play::SimRun sim(save_, 10);
    nlohmann::json first = sim.Step();
    ASSERT_FALSE(first.is_null());
    EXPECT_EQ(first["craft"]["ListNum"], static_cast<int>(r.totals.size()));
    EXPECT_EQ(first["craft"]["panelShown"], true);
    EXPECT_EQ(Total(first), r.totals[0] + (r.totals.size() > 1 ? r.totals[1] : 0) +
                                (r.totals.size() > 2 ? r.totals[2] : 0));
    nlohmann::json last;
    double craftMax = 0;
    const int played = PlayToEnd(sim, r.maxSeconds, last, craftMax);
    ASSERT_LE(played, r.maxSeconds) << "not finished: " << last.dump();
    std::printf("%s: finished in %d game seconds\n", r.name, played);
    ExpectLevelledUp(sim, r, craftMax);
}

INSTANTIATE_TEST_SUITE_P(Recipes, WholeCraft,
                         ::testing::Values("OneMaterialAxe", "TwoMaterialAxeUpgrade",
                                           "ThreeMaterialForge"),
                         [](const auto& info) { return std::string(info.param); });

// Every source of the craft's ore spent: each lump picked, each deposit in view felled and
// regrowing. The crew waits at the fire with nothing to fetch, and nothing but the deposits'
// regrowth can wake it; that regrowth must, and the craft must still finish.
TEST_F(CraftPlayTest, ACraftWhoseOreSourcesAreAllSpentWaitsForTheRegrowthAndFinishes) {
    const Recipe& r = RecipeNamed("ThreeMaterialForge");
    Keys keys = r.save;
    constexpr int kLumps = 4, kDeposits = 9;
    for (int n = 0; n < kLumps; ++n) keys["ISUSEOre" + std::to_string(n) + "1"] = 1;
    for (int n = 0; n < kDeposits; ++n) {
        keys["ISEXHAUSTOre" + std::to_string(n) + "1"] = 1;
        keys["HPOre" + std::to_string(n) + "1"] = 0;
    }
    keys["EXHAUSTNUMOre"] = kDeposits;
    keys["NUM3"] = 0;      // none in the ore storage either
    keys["LISTNUM1"] = 0;  // the wood and the stone are already at the site: ore is all it wants
    keys["LISTNUM2"] = 0;
    play::WriteSave(save_, keys);
    play::SimRun sim(save_, 10);
    // A deposit regrows after 5 + 45 x 0.95 = 47.75 s; until then no ore can be handed out.
    nlohmann::json craft;
    for (int s = 1; s <= 40; ++s) craft = sim.Step();
    ASSERT_FALSE(craft.is_null());
    const auto& ore = craft["craft"]["lists"][2];
    EXPECT_EQ(ore["remaining"], ore["total"]);
    EXPECT_EQ(ore["unhanded"], ore["total"]) << "no source, so nothing handed out";
    const nlohmann::json state = sim.Ask("dump state");
    for (const auto& w : state["state"]["workers"]) {
        if (w["show"] == "Enable") {
            EXPECT_EQ(w["sched"], "Wait") << w.dump();
        }
    }
    double craftMax = 0;
    const int played = PlayToEnd(sim, r.maxSeconds + 60, craft, craftMax);
    ASSERT_LE(played, r.maxSeconds + 60) << "the crew was never woken: " << craft.dump();
    ExpectLevelledUp(sim, r, craftMax);
}

// A restart in the middle of a phase: the first run stops there (quit, or kill: the frame under
// way is lost), the save still agrees with itself, and the next run finishes the craft. A craft
// stopped while crafting is gathered for and crafted again in full.
struct Restart {
    const char* recipe;
    Phase phase;
    const char* how;  // "quit" or "kill"
};

class RestartedCraft : public CraftPlayTest, public ::testing::WithParamInterface<Restart> {};

TEST_P(RestartedCraft, ResumesAndStillFinishes) {
    const Restart& p = GetParam();
    const Recipe& r = RecipeNamed(p.recipe);
    play::WriteSave(save_, r.save);
    {
        play::SimRun sim(save_, 10);
        bool reached = false;
        for (int s = 0; s < r.maxSeconds && !reached; ++s) {
            const nlohmann::json craft = sim.Step(0.5);
            ASSERT_FALSE(craft.is_null());
            reached = In(p.phase, craft);
        }
        ASSERT_TRUE(reached) << "the phase never came";
        EXPECT_EQ(sim.End(p.how), 0);
        EXPECT_EQ(sim.violations(), 0);
    }
    const std::vector<std::string> broken = CheckSaveFile(save_);
    ASSERT_TRUE(broken.empty()) << broken.front();
    const auto between = play::ReadSave(save_);
    EXPECT_EQ(play::IntKey(between, r.levelKey, 0), r.levelBefore);

    play::SimRun sim(save_, 10);
    nlohmann::json last;
    double craftMax = 0;
    const int played = PlayToEnd(sim, r.maxSeconds, last, craftMax);
    ASSERT_LE(played, r.maxSeconds) << "not finished after the restart: " << last.dump();
    ExpectLevelledUp(sim, r, craftMax);
}

std::vector<Restart> Restarts() {
    std::vector<Restart> out;
    for (const char* recipe : {"OneMaterialAxe", "TwoMaterialAxeUpgrade", "ThreeMaterialForge"})
        for (Phase phase : {Phase::Fetching, Phase::Delivering, Phase::Crafting})
            for (const char* how : {"quit", "kill"}) out.push_back({recipe, phase, how});
    return out;
}

std::string RestartName(const ::testing::TestParamInfo<Restart>& info) {
    static const char* const kPhase[] = {"Fetching", "Delivering", "Crafting"};
    return std::string(info.param.recipe) + "_" + kPhase[static_cast<int>(info.param.phase)] + "_" +
           info.param.how;
}

INSTANTIATE_TEST_SUITE_P(EveryPhase, RestartedCraft, ::testing::ValuesIn(Restarts()), RestartName);

}  // namespace

// The Forge stands near the top of the first view: its panel, shown while the recipe is being
// delivered, stays whole below the stock counters instead of covering them.
TEST_F(CraftPlayTest, APanelOverASiteNearTheTopStaysBelowTheCounters) {
    Keys keys = RecipeNamed("ThreeMaterialForge").save;
    keys["LISTNUM1"] = 5;  // 9 of 14 wood delivered
    keys["NUM0"] = 5;
    play::WriteSave(save_, keys);
    play::SimRun sim(save_, 10, "540x960");
    sim.Send("frames 2");
    const nlohmann::json ui = sim.Ask("dump ui");
    ASSERT_FALSE(ui.is_null());
    // Rects are [x, y, w, h] in pixels from the bottom-left corner.
    double countersBottom = 1e9, panelTop = -1;
    int rows = 0;
    for (const auto& item : ui["ui"]) {
        if (item["kind"] != "text") continue;
        const std::string text = item["text"];
        const auto& r = item["rect"];
        if (text == "5/14" || text == "11/12" || text == "6/10")  // wood, stone, ore stock
            countersBottom = std::min(countersBottom, r[1].get<double>());
        if (text == "9/14" || text == "0/11" || text == "0/6") {  // the panel's rows
            ++rows;
            panelTop = std::max(panelTop, r[1].get<double>() + r[3].get<double>());
        }
    }
    ASSERT_EQ(rows, 3);
    ASSERT_LT(countersBottom, 1e9);
    EXPECT_LT(panelTop, countersBottom);
}

// The main window carries the crafting panel: hidden while no craft is shown (a fresh game, or
// the rocket's time after the last craft), shown with the craft a save holds.
TEST_F(CraftPlayTest, TheWindowsCraftingPanelShowsOnlyWithACraft) {
    const std::string panel = "\"Win_MainWindow/Root/Bottom/crafting\"";
    struct Case {
        const char* what;
        Keys save;
        bool shown;
    };
    Keys over = RecipeNamed("ThreeMaterialForge").save;
    over["FUNCTIONSTATEForge"] = 3;
    over["CRAFTINGCDT"] = 2;
    const Case cases[] = {
        {"a fresh game", {{"GAMELV", 1}}, false},
        {"the last craft over", over, false},
        {"a craft being delivered", RecipeNamed("ThreeMaterialForge").save, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        play::WriteSave(save_, c.save);
        play::SimRun sim(save_, 10);
        sim.Send("frames 2");
        const nlohmann::json answer = sim.Ask("shown " + panel);
        ASSERT_FALSE(answer.is_null());
        EXPECT_EQ(answer["shown"].get<bool>(), c.shown);
    }
}

// The hand-out rule on the real crew: sound while the crew fetches and delivers a recipe, and
// naming the list whose handed-out units nobody carries.
namespace {

class HandOutRuleTest : public CrewTest {
  protected:
    static std::vector<std::string> HandOutViolations() {
        std::vector<std::string> out;
        for (const std::string& line : Invariants::Evaluate())
            if (line.rfind("craft hand-out: ", 0) == 0) out.push_back(line);
        return out;
    }
    // Three stone wanted at the Workbench, three in the stone storage, the crew sent for it.
    static void StartStoneCraft() {
        SaveKeys keys;
        keys.ints = {{"NUM1", 3}, {"BUILDLV1071", 1}};
        Boot(keys);
        TaskMgr& queue = TaskMgr::Instance();
        queue.ChangeData({0, 3, 0});
        queue.SetCraftingCdt(CraftingCdt::Schedule);
        queue.functionView = FunctionMgr::Instance().GetView(FunctionCdt::Workbench);
        Send::SendMsg(SendType::AddWork, MsgArgs{WorkThings::Craft});
        RunFrames(1);
    }
};

TEST_F(HandOutRuleTest, HoldsWhileTheCrewBringsTheRecipe) {
    StartStoneCraft();
    const TaskMgr& queue = TaskMgr::Instance();
    ASSERT_TRUE(RunUntil([&] { return queue.List(2).unhanded < queue.List(2).remaining; }, 60 * 5))
        << "nothing handed out";
    for (int i = 0; i < 60 * 60 && queue.List(2).remaining > 0; ++i) {
        RunFrames(1);
        ASSERT_EQ(HandOutViolations(), std::vector<std::string>{});
    }
    EXPECT_LE(queue.List(2).remaining, 0);
}

TEST_F(HandOutRuleTest, NamesUnitsHandedOutThatNobodyCarries) {
    StartStoneCraft();
    TaskMgr& queue = TaskMgr::Instance();
    ASSERT_EQ(HandOutViolations(), std::vector<std::string>{});
    // Two more stone handed out with no worker sent: lost, as a dropped trip would lose them.
    queue.UseMatToDecrease(PickCdt::Stone, 2);
    const int out = queue.List(2).remaining - queue.List(2).unhanded;
    const std::vector<std::string> broken = HandOutViolations();
    ASSERT_EQ(broken.size(), 1u);
    EXPECT_EQ(broken[0], "craft hand-out: list 2 (Stone) has " + std::to_string(out) +
                             " handed out, the crew holds " + std::to_string(out - 2));
}

}  // namespace
