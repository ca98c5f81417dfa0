// SPDX-License-Identifier: MIT
#include "economy/BuildMgr.h"
#include "economy/CulMgr.h"
#include "economy/EconomyTestSupport.h"
#include "economy/functions/FunctionMgr.h"
#include "economy/functions/FunctionView.h"
#include "foundation/scene/ObjectPool.h"
#include "game/GameApp.h"
#include "platform/store/MemoryStore.h"

using platform::LogLevel;

// Checks the catalogue of twelve functions: prices, unlock states, saved levels and the effects of
// a level-up. Rows go into the RefBuild table and saved values into the store first, then Init
// builds the entries from both. A BuildDataUp message carrying a function number raises that
// entry, which saves its level, passes the effect on to CulMgr and the stock, and reprices itself.
// Item numbers are 100 plus the function number, and store keys end in the game level, so
// BUILDLV1051 is item 105 on game level 1.
class BuildTest : public EconomyTest {
  protected:
    BuildMgr& catalogue() { return BuildMgr::Instance(); }
    // Dereferences the catalogue's pointer unchecked, so the table must hold a row for f and Init
    // must have run.
    BuildData& entry(FunctionCdt f) { return *catalogue().GetBuildData(f); }
    // The table is filled before Init because the entries are made from its rows. Values a test
    // wants resumed must be in the store before this call.
    void StartCatalogue() {
        FillBuildTable();
        catalogue().Init();
    }
    // Reports a finished craft the way the game does, over the message bus, so the listeners are
    // tested along with the level change.
    static void Finish(FunctionCdt f) { Send::SendMsg(SendType::BuildDataUp, {ToInt(f)}); }
    static int AnalyticsLines(const std::string& event) {
        int n = 0;
        // Only whole-line matches count; each comparison adds 0 or 1.
        for (const auto& line : Lines(LogLevel::Info)) n += line == "analytics event " + event;
        return n;
    }
};

struct CostCase {
    Mat mat;
    float base;
    int level;
    int discount;
    double expected;
};

// The price is base x 3^(level + 1), less 5% per discount level. Wood with base 2 at level 1 costs
// 2 x 9 = 18, and discount 2 makes it 18 x 0.9 = 16.2. Metal with base 0.5 at level 3 costs 0.5 x
// 81 = 40.5, and discount 4 makes it 32.4.
TEST_F(BuildTest, NextLevelCostsThreeTimesTheLastLessTheDiscount) {
    const CostCase cases[] = {
        {Mat::Wood, 2, 0, 0, 6.0},  {Mat::Wood, 2, 1, 0, 18.0},     {Mat::Wood, 2, 1, 2, 16.2},
        {Mat::Stone, 1, 1, 2, 8.1}, {Mat::Metal, 0.5f, 3, 0, 40.5}, {Mat::Metal, 0.5f, 3, 4, 32.4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(EnumName(c.mat) + " level " + std::to_string(c.level));
        RefBuild::cacheMap().clear();
        // Both start levels are 1, so all three materials belong to the recipe from the first
        // build on.
        RefBuild::cacheMap().Set(100, BuildRow(100, c.base, c.base, 1, c.base, 1));
        catalogue().Init();
        entry(FunctionCdt::Axe).SetBuildLv(c.level);
        // Metal has its own discount, while wood and stone share one. The other is set to 0, which
        // also clears what the previous case left.
        CulMgr::Instance().WoodAndStoneConsume = c.mat == Mat::Metal ? 0 : c.discount;
        CulMgr::Instance().MetalConsume = c.mat == Mat::Metal ? c.discount : 0;
        EXPECT_DOUBLE_EQ(entry(FunctionCdt::Axe).GetMaterialNum(c.mat), c.expected);
    }
    // A value outside the three materials costs nothing.
    EXPECT_EQ(entry(FunctionCdt::Axe).GetMaterialNum(static_cast<Mat>(7)), 0.0);
}

// A material joins once the level being built reaches its start level: stone from 2, metal from 3.
// At level 1 the next level is 2, so the recipe is wood 2 x 9 = 18 and stone 1 x 9 = 9. At level 2
// metal joins with 0.5 x 27 = 13.5.
TEST_F(BuildTest, RecipeGrowsFromWoodToAllThreeMaterials) {
    RefBuild::cacheMap().Set(100, BuildRow(100, 2, 1, 2, 0.5f, 3));
    catalogue().Init();
    BuildData& axe = entry(FunctionCdt::Axe);
    const std::pair<int, std::vector<double>> cases[] = {
        {0, {6}}, {1, {18, 9}}, {2, {54, 27, 13.5}}, {5, {1458, 729, 364.5}}};
    for (const auto& [level, recipe] : cases) {
        SCOPED_TRACE("level " + std::to_string(level));
        axe.SetBuildLv(level);
        axe.RefreshData();
        EXPECT_EQ(axe.GetMaterialHaveNum(), static_cast<int>(recipe.size()));
        EXPECT_EQ(axe.GetMaterialList(), recipe);
    }
}

TEST_F(BuildTest, FreshGameUnlocksTheAxeAndShowsTheWoodstorageNext) {
    StartCatalogue();
    catalogue().SetView();
    EXPECT_EQ(Store().GetInt("BUILDNUM1", -1), 1);
    const auto list = catalogue().GetDataList();
    ASSERT_EQ(list.size(), 12u);
    for (size_t k = 0; k < list.size(); ++k) {
        SCOPED_TRACE(k);
        // With an unlock count of 1, index 0 is shown, the index equal to the count is next and
        // the later ones are locked.
        const BuildState expected = k == 0   ? BuildState::Show
                                    : k == 1 ? BuildState::Next
                                             : BuildState::Lock;
        EXPECT_EQ(list[k]->buildState, expected);
        EXPECT_EQ(list[k]->functionCdt, static_cast<FunctionCdt>(k));
        EXPECT_EQ(Store().GetInt("BUILDLV" + std::to_string(100 + k) + "1", -1), 0);
        EXPECT_EQ(list[k]->BuildLv(), 0);
    }
}

TEST_F(BuildTest, SavedLevelsAndUnlocksResume) {
    // Four unlocked functions cover numbers 0 to 3, up to the Tower; the Pickaxe, number 4, is
    // next.
    Store().SetInt("BUILDNUM1", 4);
    Store().SetInt("BUILDLV1051", 3);
    Store().SetInt("BUILDLV1011", 2);
    StartCatalogue();
    catalogue().SetView();
    EXPECT_EQ(catalogue().GetBuildLv(FunctionCdt::House), 3);
    // House level 3 gives 3 x 20 food and Woodstorage level 2 gives 2 x 7 wood. The House is still
    // locked here, so a saved level takes effect whatever the unlock state is.
    EXPECT_EQ(CulMgr::Instance().FoodCapacity, 60);
    EXPECT_EQ(CulMgr::Instance().WoodCapacity, 14);
    EXPECT_EQ(entry(FunctionCdt::Tower).buildState, BuildState::Show);
    EXPECT_EQ(entry(FunctionCdt::Pickaxe).buildState, BuildState::Next);
    EXPECT_EQ(entry(FunctionCdt::House).buildState, BuildState::Lock);
}

TEST_F(BuildTest, GameLevelIsPartOfTheKeys) {
    // Must come before the catalogue starts, as the keys are built from the game level at that
    // point.
    LevelMgr::Instance().SetGameLv(3);
    StartCatalogue();
    EXPECT_EQ(catalogue().BUILDNUM, "BUILDNUM3");
    EXPECT_EQ(entry(FunctionCdt::Axe).BUILDLV, "BUILDLV1003");
}

TEST_F(BuildTest, AFinishedCraftLevelsUpItsFunctionOnly) {
    StartCatalogue();
    // Listening starts after the catalogue does, so messages sent during start-up are not
    // recorded.
    BusRecorder bus;
    bus.Listen();
    Finish(FunctionCdt::House);
    for (BuildData* data : catalogue().GetDataList())
        EXPECT_EQ(data->BuildLv(), data->functionCdt == FunctionCdt::House ? 1 : 0);
    EXPECT_EQ(Store().GetInt("BUILDLV1051", -1), 1);
    EXPECT_EQ(CulMgr::Instance().FoodCapacity, 20);
    EXPECT_EQ(CurrencyMgr::Instance().GetMatNum(PickCdt::Food)->NumMax, 20);
    EXPECT_EQ(bus.messages, std::vector<std::string>{"MainTopView"});
    EXPECT_DOUBLE_EQ(entry(FunctionCdt::House).MatNum[0], 18.0);  // repriced for level 2
}

// At the limit of 10 a finished craft leaves the level and its saved value alone, yet the effect
// is still applied, as OnceCutDown shows. The setter refuses 11 in the same way.
TEST_F(BuildTest, LevelStopsAtTenButTheLevelUpStillRuns) {
    Store().SetInt("BUILDLV1001", 10);
    StartCatalogue();
    Finish(FunctionCdt::Axe);
    EXPECT_EQ(entry(FunctionCdt::Axe).BuildLv(), 10);
    EXPECT_EQ(Store().GetInt("BUILDLV1001", -1), 10);
    EXPECT_EQ(CulMgr::Instance().OnceCutDown, 10);
    entry(FunctionCdt::Axe).SetBuildLv(11);
    EXPECT_EQ(entry(FunctionCdt::Axe).BuildLv(), 10);
}

// Guards the boundary: 10 itself must be reachable, both through a finished craft and through the
// setter directly.
TEST_F(BuildTest, AFunctionCanBeLevelledFromNineToTen) {
    Store().SetInt("BUILDLV1041", 9);
    FillBuildTable();
    catalogue().Init();
    Send::SendMsg(SendType::BuildDataUp, {ToInt(FunctionCdt::Pickaxe)});
    EXPECT_EQ(catalogue().GetBuildLv(FunctionCdt::Pickaxe), 10);
    EXPECT_EQ(Store().GetInt("BUILDLV1041", -1), 10);
    EXPECT_EQ(CulMgr::Instance().OnceMine, 10);
    BuildData& pickaxe = *catalogue().GetBuildData(FunctionCdt::Pickaxe);
    pickaxe.SetBuildLv(9);
    pickaxe.SetBuildLv(10);
    EXPECT_EQ(pickaxe.BuildLv(), 10);
}

// Rebuilds the catalogue from inside a delivery, as a restart from a handler would.
struct Rebuilder {
    int calls = 0;
    void On(const MsgArgs&) {
        ++calls;
        BuildMgr::Instance().Init();
    }
};

TEST_F(BuildTest, EntriesFreedDuringADeliveryAreSkippedNotCalled) {
    FillBuildTable();
    Rebuilder rebuilder;
    // Registered before the entries, so it is called ahead of them in the same delivery. When On
    // runs Init, the old entries still waiting for their turn are freed, and the bus must skip
    // them.
    Send::RegisterMsg(SendType::BuildDataRefresh,
                      BroadcastCallBack::Bind<&Rebuilder::On>(&rebuilder));
    catalogue().Init();  // twelve entries now listen after the rebuilder
    Send::SendMsg(SendType::BuildDataRefresh);
    // A single call shows that rebuilding inside the delivery does not start it over.
    EXPECT_EQ(rebuilder.calls, 1);
    ASSERT_EQ(catalogue().GetDataList().size(), 12u);
    EXPECT_DOUBLE_EQ(entry(FunctionCdt::Axe).MatNum[0], 6.0);
    // The new entries listen from the next message on, once each.
    Send::UnregisterMsg(SendType::BuildDataRefresh,
                        BroadcastCallBack::Bind<&Rebuilder::On>(&rebuilder));
    // Twelve listeners, not twenty-four: the freed entries took their registrations with them.
    EXPECT_EQ(Send::Instance().broadcastTable.at(SendType::BuildDataRefresh).size(), 12u);
}

TEST_F(BuildTest, OnlyTheFirstBuildIsReported) {
    StartCatalogue();
    Finish(FunctionCdt::Axe);
    Finish(FunctionCdt::Axe);
    Finish(FunctionCdt::Tower);
    EXPECT_EQ(entry(FunctionCdt::Axe).BuildLv(), 2);
    // The event carries the function number in four digits. The Axe's second level adds no line,
    // so the count stays 1.
    EXPECT_EQ(AnalyticsLines("BuildUnlock:Number_0000"), 1);
    EXPECT_EQ(AnalyticsLines("BuildUnlock:Number_0003"), 1);
}

TEST_F(BuildTest, WorkbenchAndForgeLevelsRepriceEveryEntry) {
    StartCatalogue();
    entry(FunctionCdt::Axe).SetBuildLv(1);
    entry(FunctionCdt::Workbench).SetBuildLv(2);
    entry(FunctionCdt::Forge).SetBuildLv(1);
    BusRecorder bus;
    bus.Listen();
    // Prices do not need a further level-up: the two discount levels set above are applied to the
    // other entries here, by message.
    catalogue().RefreshFunction();
    EXPECT_EQ(bus.messages,
              (std::vector<std::string>{"BuildDataRefresh", "BuildDataRefresh", "MainTopView"}));
    // Workbench level 2 takes 10% off wood and stone, 18 to 16.2 and 9 to 8.1. Forge level 1 takes
    // 5% off metal, 4.5 to 4.275. MatNum[2] is priced even though metal is not yet in the Axe's
    // recipe at this level.
    EXPECT_DOUBLE_EQ(entry(FunctionCdt::Axe).MatNum[0], 16.2);
    EXPECT_DOUBLE_EQ(entry(FunctionCdt::Axe).MatNum[1], 8.1);
    EXPECT_DOUBLE_EQ(entry(FunctionCdt::Axe).MatNum[2], 0.95 * 4.5);
}

TEST_F(BuildTest, UnlockCountIsSavedAndReordersTheList) {
    StartCatalogue();
    catalogue().SetBuildNum(2);
    catalogue().ChangeState();
    EXPECT_EQ(Store().GetInt("BUILDNUM1", -1), 2);
    EXPECT_EQ(entry(FunctionCdt::Woodstorage).buildState, BuildState::Show);
    EXPECT_EQ(entry(FunctionCdt::Workbench).buildState, BuildState::Next);
}

TEST_F(BuildTest, BadDataIsLoggedAndNeutralised) {
    Store().SetInt("BUILDLV1001", 15);
    Store().SetInt("BUILDLV1011", -2);
    FillBuildTable();
    // Item 112 is one past the last function, so it gets no entry.
    RefBuild::cacheMap().Set(112, BuildRow(112, 1, 1, 1, 1, 1));
    catalogue().Init();
    EXPECT_EQ(catalogue().GetDataList().size(), 12u);
    EXPECT_EQ(entry(FunctionCdt::Axe).BuildLv(), 10);
    EXPECT_EQ(entry(FunctionCdt::Woodstorage).BuildLv(), 0);
    EXPECT_EQ(Store().GetInt("BUILDLV1001", -1), 10);
    // One error each for the level above 10, the level below 0 and the row without a function. The
    // level of 15 is also corrected in the store.
    EXPECT_EQ(Lines(LogLevel::Error).size(), 3u);

    // Clearing the history makes sure the error looked for below comes from these two messages:
    // one with no argument, one with text where a number belongs.
    platform::Log::ClearHistory();
    Send::SendMsg(SendType::BuildDataUp);
    Send::SendMsg(SendType::BuildDataUp, {std::string("Woodstorage")});
    EXPECT_EQ(entry(FunctionCdt::Woodstorage).BuildLv(), 0);
    EXPECT_TRUE(Logged(LogLevel::Error, "BuildDataUp without a function number"));
}

TEST_F(BuildTest, MissingEntryAnswersLevelZero) {
    // A single row leaves the catalogue without the other eleven entries, so asking for one of
    // them must log and answer 0.
    RefBuild::cacheMap().Set(100, BuildRow(100, 2, 1, 2, 0.5f, 3));
    catalogue().Init();
    EXPECT_EQ(catalogue().GetBuildLv(FunctionCdt::Platform), 0);
    EXPECT_TRUE(Logged(LogLevel::Error, "BuildMgr has no entry for Platform"));
}

TEST_F(BuildTest, ALevelUpRedrawsTheFunctionInTheWorld) {
    FillBuildTable();
    Store().SetInt("BUILDLV1001", 1);
    Store().SetInt("FUNCTIONSTATEAxe", ToInt(FunctionState::Show));
    ObjectPool::Instance().Init();
    catalogue().Init();
    FunctionMgr::Instance().Init();
    FunctionMgr::Instance().SetView();
    // The reference is kept across the level-up, so the same view must switch its models. The
    // model index is the level minus 1: level 1 shows model 0, level 2 shows model 1.
    const FunctionView& axe = *FunctionMgr::Instance().GetView(FunctionCdt::Axe);
    ASSERT_EQ(axe.GradeModel.size(), 4u);
    EXPECT_TRUE(axe.GradeModel[0]->activeSelf());
    EXPECT_FALSE(axe.GradeModel[1]->activeSelf());
    Finish(FunctionCdt::Axe);
    EXPECT_TRUE(axe.GradeModel[1]->activeSelf());
    EXPECT_FALSE(axe.GradeModel[2]->activeSelf());
}

TEST_F(BuildTest, LevelStartReplaysSavedLevelsIntoTheStock) {
    FillBuildTable();
    auto store = std::make_unique<platform::MemoryStore>();
    // The store is handed over to Boot, so the saved values must be in place first: Woodstorage 2,
    // Workbench 1 and 9 wood.
    store->SetInt("BUILDLV1011", 2);
    store->SetInt("BUILDLV1021", 1);
    store->SetInt("NUM0", 9);
    GameApp::Boot(GameOptions{}, std::move(store));
    RunFrames(1);
    const MatNum& wood = *CurrencyMgr::Instance().GetMatNum(PickCdt::Wood);
    EXPECT_EQ(wood.NumMax, 14);
    // Storage level 2 gives 14, and 14 - 9 leaves 5 units of room.
    EXPECT_EQ(wood.NumMax - wood.Num(), 5);
    // The one worker, planned in that same frame, has already claimed a unit of the room.
    EXPECT_EQ(wood.UseNum, 4);
    EXPECT_EQ(CulMgr::Instance().WoodAndStoneConsume, 1);
    EXPECT_DOUBLE_EQ(entry(FunctionCdt::Axe).MatNum[0], 0.95 * 6);
    // Food would be asked for first, but with no House its maximum is 0, so wood is the one with
    // room.
    EXPECT_EQ(CurrencyMgr::Instance().JudgeHaveMat(), PickCdt::Wood);
}
