// SPDX-License-Identifier: MIT
// Saves and tables edited by hand: every value the economy reads is brought back into the
// range a run of the game can produce, with one error line, and no arithmetic on it overflows.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "economy/BuildMgr.h"
#include "economy/CulMgr.h"
#include "economy/EconomyTestSupport.h"
#include "economy/UpgradeMgr.h"
#include "economy/functions/FunctionMgr.h"
#include "economy/functions/FunctionView.h"
#include "foundation/refdata/D2TableMgr.h"
#include "foundation/scene/ObjectPool.h"

using platform::LogLevel;

namespace {

// Feeds the economy's managers numbers that normal play would not give them, then checks three
// things: the value read, the value written back to the store, and the exact log lines. A case
// puts its number into the store or a table first and calls Init afterwards, since the correction
// happens while the managers start. Managers, store and log history are shared by the whole
// process, so a loop over several cases has to reset them before each one.
constexpr int32_t kIntMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();

// Both counts cover the whole log history, not the last call. An expectation of exactly one error
// therefore holds only if the case began with an empty history, either after Fresh() or after
// Log::ClearHistory().
class DamagedEconomyTest : public EconomyTest {
  protected:
    static int ErrorCount() { return static_cast<int>(Lines(LogLevel::Error).size()); }
    static int WarningCount() { return static_cast<int>(Lines(LogLevel::Warning).size()); }
    // A fresh process and an empty store for the next case of a table.
    void Fresh() {
        // The reset comes first, so that the set-up builds on clean managers. The set-up is called
        // by name because the framework runs it once per test, not once per case of a loop.
        ResetProcessState();
        EconomyTest::SetUp();
    }
};

// A saved value, what it reads as and whether that took an error line.
struct SavedCase {
    int32_t stored;
    int32_t read;
    // False marks a value inside the range, which must be taken over without any error line.
    bool logged;
};

TEST_F(DamagedEconomyTest, StocksBelowNothingReadAsEmptyAndAboveCapacityStay) {
    // Only the lower side is corrected. A stock above the capacity is kept as it is, up to the
    // largest int.
    const SavedCase cases[] = {{kIntMin, 0, true},
                               {-1, 0, true},
                               {0, 0, false},
                               {12, 12, false},
                               {kIntMax, kIntMax, false}};
    for (const SavedCase& c : cases) {
        SCOPED_TRACE(c.stored);
        ResetProcessState();
        GameTest::SetUp();
        LevelMgr::Instance().SetGameLv(1);
        // The number has to be in the store before Init, which reads it from there.
        Store().SetInt("NUM0", c.stored);
        CurrencyMgr::Instance().Init();
        MatNum& wood = *CurrencyMgr::Instance().GetMatNum(PickCdt::Wood);
        EXPECT_EQ(wood.Num(), c.read);
        // The fallback 7 is none of the expected values, so a key that was not written back cannot
        // pass by accident.
        EXPECT_EQ(Store().GetInt("NUM0", 7), c.read);
        EXPECT_EQ(ErrorCount(), c.logged ? 1 : 0);
        if (c.logged) {
            EXPECT_TRUE(Logged(LogLevel::Error,
                               "NUM0 holds stock " + std::to_string(c.stored) + ", read as 0"));
        }
        // With a capacity of 0 the room left is 0 minus the stock: a stock of 12 gives -12, and
        // the largest int gives -2147483647, which still fits.
        wood.SetMaxNum(0);
        EXPECT_EQ(wood.UseNum, -c.read);
    }
    // The room left is counted in 64 bits and kept at the limits of an int.
    MatNum& wood = *CurrencyMgr::Instance().GetMatNum(PickCdt::Wood);
    // Works on the state the last loop case left behind. 0 - (-2147483648) is 2147483648, one more
    // than an int can hold, so the room stops at kIntMax.
    wood.SetNum(kIntMin);
    wood.SetMaxNum(0);
    EXPECT_EQ(wood.UseNum, kIntMax);
    wood.SetNum(1);
    // The opposite end: -2147483648 - 1 is one below the smallest int, so the room stops at
    // kIntMin.
    wood.SetMaxNum(kIntMin);
    EXPECT_EQ(wood.UseNum, kIntMin);
}

TEST_F(DamagedEconomyTest, StockAndClaimsStopAtTheLimitsOfAnInt) {
    Store().SetInt("NUM1", kIntMax);
    CurrencyMgr::Instance().Init();
    CurrencyMgr& stock = CurrencyMgr::Instance();
    // DecreaseMatNum adds its argument to the stock, whatever its name suggests. Five more on a
    // full int must leave both the stock and its saved copy at kIntMax instead of wrapping to a
    // negative number.
    stock.DecreaseMatNum(PickCdt::Stone, 5);
    EXPECT_EQ(stock.GetMat(PickCdt::Stone), kIntMax);
    EXPECT_EQ(Store().GetInt("NUM1", 0), kIntMax);

    MatNum& ore = *stock.GetMatNum(PickCdt::Ore);
    // With no ore in stock the room is already kIntMax, so the negative claim below, which adds 10
    // to it, has nowhere to go.
    ore.SetMaxNum(kIntMax);
    stock.UseMatToDecrease(PickCdt::Ore, -10);  // handing back more room than there could be
    EXPECT_EQ(ore.UseNum, kIntMax);
    ore.SetMaxNum(0);
    // From a room of 0 the first claim leads to -2147483647. The second would lead to -4294967294
    // and is stopped at kIntMin.
    stock.UseMatToDecrease(PickCdt::Ore, kIntMax);
    stock.UseMatToDecrease(PickCdt::Ore, kIntMax);
    EXPECT_EQ(ore.UseNum, kIntMin);
}

// Choosing the twelfth function raises the count to 13, one past the last entry.
TEST_F(DamagedEconomyTest, TheUnlockCountStaysWithinOnePastTheTwelveFunctions) {
    // Both ends of the range, 1 and 13, appear as stored values that log nothing, next to 0 and
    // 14, the nearest values that are corrected.
    const SavedCase cases[] = {{-1, 1, true},         {0, 1, true},      {1, 1, false},
                               {12, 12, false},       {13, 13, false},   {14, 13, true},
                               {999999999, 13, true}, {kIntMin, 1, true}};
    for (const SavedCase& c : cases) {
        SCOPED_TRACE(c.stored);
        Fresh();
        // The count and the table rows both have to be in place before Init and ChangeState work
        // with them.
        Store().SetInt("BUILDNUM1", c.stored);
        FillBuildTable();
        BuildMgr::Instance().Init();
        BuildMgr::Instance().ChangeState();
        EXPECT_EQ(BuildMgr::Instance().BuildNum(), c.read);
        // The corrected count replaces the stored one. Since 1 and 13 are themselves valid, the
        // next start from this save has nothing left to report.
        EXPECT_EQ(Store().GetInt("BUILDNUM1", 0), c.read);
        EXPECT_EQ(ErrorCount(), c.logged ? 1 : 0);
        if (c.logged) {
            EXPECT_TRUE(Logged(LogLevel::Error, "BUILDNUM1 holds unlocked entries " +
                                                    std::to_string(c.stored) + ", read as " +
                                                    std::to_string(c.read)));
        }
        // The Axe is always there to be built or shown.
        EXPECT_EQ(BuildMgr::Instance().GetBuildData(FunctionCdt::Axe)->buildState,
                  BuildState::Show);
    }
}

TEST_F(DamagedEconomyTest, SkillLevelsStopWhereThePriceStopsFitting) {
    // The limit is asked for, not written down as a number, so these cases move with the price
    // formula.
    const int32_t last = UpgradeData::MaxLevel();
    // The last level is the first whose price saturates; the one before still has a price.
    EXPECT_EQ(UpgradeData::CostForLevel(last), std::numeric_limits<int>::max());
    EXPECT_LT(UpgradeData::CostForLevel(last - 1), std::numeric_limits<int>::max());
    // Level 20 still costs only 126, so the limit must lie well above it; a lower one would cut
    // off levels that have an ordinary price.
    EXPECT_GT(last, 20);

    // The limit is inclusive: last itself is kept without a line, and last + 1 is the smallest
    // level that is pulled back.
    const SavedCase cases[] = {
        {kIntMax, last, true}, {last + 1, last, true}, {last, last, false}, {kIntMin, 0, true}};
    for (const SavedCase& c : cases) {
        SCOPED_TRACE(c.stored);
        Fresh();
        Store().SetInt("UPGRADELV4", c.stored);
        FillUpgradeTable();
        UpgradeMgr::Instance().Init();
        // Craft is the skill with ItemID 4, which is why its level is saved under UPGRADELV4.
        UpgradeData& craft = *UpgradeMgr::Instance().GetUpgradeData(UpgradeCdt::Craft);
        EXPECT_EQ(craft.UpgradeLv(), c.read);
        EXPECT_EQ(Store().GetInt("UPGRADELV4", -1), c.read);
        // The tuning value must follow the corrected level. Taking the stored one would hand
        // kIntMax to the code that uses CraftSpeed.
        EXPECT_EQ(CulMgr::Instance().CraftSpeed, c.read);
        EXPECT_EQ(ErrorCount(), c.logged ? 1 : 0);
    }
    // At the last level a level-up leaves the level where it is.
    UpgradeData& craft = *UpgradeMgr::Instance().GetUpgradeData(UpgradeCdt::Craft);
    craft.SetUpgradeLv(last);
    // The last loop case logged an error of its own. Without clearing it, the count below would be
    // 2 and would say nothing about LevelUp.
    platform::Log::ClearHistory();
    craft.LevelUp();
    EXPECT_EQ(craft.UpgradeLv(), last);
    EXPECT_EQ(Store().GetInt("UPGRADELV4", -1), last);
    EXPECT_EQ(ErrorCount(), 1);
    // One step below the limit a level-up still works, and it reaches the limit itself.
    craft.SetUpgradeLv(last - 1);
    craft.LevelUp();
    EXPECT_EQ(craft.UpgradeLv(), last);
}

TEST_F(DamagedEconomyTest, FunctionStatesOutsideTheirFourReadAsTheNearest) {
    // The states run from None = 0 through Lock = 1 and Upgrade = 2 to Show = 3, so 4 is the first
    // number above the range and -1 the first below it.
    const struct {
        int32_t stored;
        FunctionState read;
        bool logged;
    } cases[] = {{99, FunctionState::Show, true},
                 {4, FunctionState::Show, true},
                 {-1, FunctionState::None, true},
                 {kIntMin, FunctionState::None, true},
                 {2, FunctionState::Upgrade, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        Fresh();
        FillBuildTable();
        Store().SetInt("FUNCTIONSTATEForge", c.stored);
        // The ring around a function has two places for each player, so the number is set before
        // the functions are built. One player keeps the rings at two places.
        CulMgr::Instance().MaxPlayerNum = 1;
        ObjectPool::Instance().Init();
        // The catalogue starts before the functions because a function's view takes its level from
        // there.
        BuildMgr::Instance().Init();
        FunctionMgr::Instance().Init();
        const FunctionView& forge = *FunctionMgr::Instance().GetView(FunctionCdt::Forge);
        EXPECT_EQ(forge.functionState(), c.read);
        // The fallback -9 is no state, so a missing key cannot look like a corrected one.
        EXPECT_EQ(Store().GetInt("FUNCTIONSTATEForge", -9), ToInt(c.read));
        EXPECT_EQ(ErrorCount(), c.logged ? 1 : 0);
        if (c.logged) {
            EXPECT_TRUE(Logged(LogLevel::Error, "FUNCTIONSTATEForge holds state " +
                                                    std::to_string(c.stored) + ", read as " +
                                                    std::to_string(ToInt(c.read))));
        }
    }
}

// Building rows as an edited table can have them.
TEST_F(DamagedEconomyTest, ACatalogueRowWithAnExtremeItemNumberIsReportedAndStillPlaced) {
    FillBuildTable();
    // The row keeps its place under key 110, the eleventh from 100, but carries the smallest int
    // as its ItemId. Plain subtraction of the first row's number from it would overflow.
    RefBuild::cacheMap().Set(110, BuildRow(kIntMin, 5, 4, 1, 2, 1));
    BuildMgr::Instance().Init();
    BuildMgr::Instance().ChangeState();
    const BuildData& forge = *BuildMgr::Instance().GetBuildData(FunctionCdt::Forge);
    EXPECT_EQ(forge.buildState, BuildState::Show);  // far below every unlocked number
    EXPECT_EQ(ErrorCount(), 1);
    EXPECT_TRUE(Logged(LogLevel::Error,
                       "table build: row 11 (Forge) has ItemId -2147483648, 110 expected; rows "
                       "must list the functions in order, Axe first (1 row is out of place)"));
}

TEST_F(DamagedEconomyTest, RecipeAmountsBeyondWhatLevelTenCanCostAreCappedWithTheirLine) {
    // 3^11 is 177147, and 12122 times that is 2147375934, just below the largest int. 12123 would
    // already give 2147553081.
    const float most = 12122;  // times 3^11 still a whole number of 32 bits
    FillBuildTable();
    // 3e38 is still a finite float, but multiplied by 177147 in float it would become infinity.
    // The second amount sits exactly on the limit and must pass without a line.
    RefBuild::cacheMap().Set(111, BuildRow(111, 3e38f, most, 1, 12000, 1));
    BuildMgr::Instance().Init();
    BuildData& platform = *BuildMgr::Instance().GetBuildData(FunctionCdt::Platform);
    // The costs belong to a level, so RefreshData has to follow SetBuildLv before the list is
    // read.
    platform.SetBuildLv(10);
    platform.RefreshData();
    for (double cost : platform.GetMaterialList()) {
        EXPECT_TRUE(std::isfinite(cost));
        EXPECT_LE(cost, 2147483647.0);
    }
    EXPECT_EQ(Lines(LogLevel::Error),
              std::vector<std::string>{
                  "table build: the Platform row (ItemId 111) has Num1 3e+38, read as 12122"});
}

TEST_F(DamagedEconomyTest, ARowMissingFromTheMiddleIsOneErrorLine) {
    // Leaves out ItemId 102. Rows are matched to functions by position, so 103 lands in third
    // place and the nine rows from 103 to 111 are all one place too early. The error names the
    // first of them and only counts the rest.
    for (int32_t k = 0; k < 12; ++k)
        if (k != 2) RefBuild::cacheMap().Set(100 + k, BuildRow(100 + k, 1, 1, 1, 1, 1));
    BuildMgr::Instance().Init();
    EXPECT_EQ(Lines(LogLevel::Error),
              std::vector<std::string>{
                  "table build: row 3 (Workbench) has ItemId 103, 102 expected; rows must list "
                  "the functions in order, Axe first (9 rows are out of place)"});
    // Eleven rows fill the first eleven places, so it is the last function, Platform, that goes
    // without an entry, not the one whose row was removed.
    EXPECT_EQ(Lines(LogLevel::Warning),
              std::vector<std::string>{
                  "table build has 11 of its 12 rows: Platform has no catalogue entry"});
}

TEST_F(DamagedEconomyTest, NegativeRecipeAmountsAreReportedAndCostNothing) {
    FillBuildTable();
    RefBuild::cacheMap().Set(102, BuildRow(102, -4, 2, 2, -1.5f, 3));
    BuildMgr::Instance().Init();
    BuildData& workbench = *BuildMgr::Instance().GetBuildData(FunctionCdt::Workbench);
    workbench.SetBuildLv(2);
    workbench.RefreshData();
    // At level 2 an amount is multiplied by 3^3 = 27. The amounts are read as 0, 2 and 0, which
    // gives 0, 54 and 0.
    EXPECT_EQ(workbench.GetMaterialList(), (std::vector<double>{0, 54, 0}));
    // Amounts are reported one by one, two lines for this row, unlike rows out of order, which
    // share a single line.
    EXPECT_EQ(Lines(LogLevel::Error),
              (std::vector<std::string>{
                  "table build: the Workbench row (ItemId 102) has Num1 -4, read as 0",
                  "table build: the Workbench row (ItemId 102) has Num3 -1.5, read as 0"}));
    EXPECT_FLOAT_EQ(RefBuild::cacheMap().Find(102)->Num1, -4.0f);  // the table stays as loaded
}

TEST_F(DamagedEconomyTest, TablesWithoutRowsSayTheGameHasNothingToBuildOrLearn) {
    // No text at all, heading lines without a row below them, and nothing but line ends in
    // different mixtures.
    const char* texts[] = {"", "Functions\nItemId\tName\tNum1\n", "\r\n\r\n\r", "\r"};
    for (const char* text : texts) {
        // PrintToString shows the line ends as escapes; printed raw, they would make these cases
        // impossible to tell apart in a failure message.
        SCOPED_TRACE(testing::PrintToString(std::string(text)));
        Fresh();
        D2TableMgr::LoadByTable(RefBuild::cacheMap(),
                                D2TableMgr::LoadTableByText("build", text, 2, 3));
        D2TableMgr::LoadByTable(RefUpgrade::cacheMap(),
                                D2TableMgr::LoadTableByText("upgrade", text, 2, 3));
        // Taken before the managers start. The loader may complain about a text in its own words,
        // and only the two lines added after that are fixed here.
        const std::vector<std::string> loaderLines = Lines(LogLevel::Error);
        BuildMgr::Instance().Init();
        UpgradeMgr::Instance().Init();
        EXPECT_TRUE(BuildMgr::Instance().GetDataList().empty());
        std::vector<std::string> expected = loaderLines;  // the loader's own lines come first
        expected.push_back("table build has no rows: the game has no building catalogue");
        expected.push_back("table upgrade has no rows: the crew has no skills to learn");
        EXPECT_EQ(Lines(LogLevel::Error), expected);
        // Even a text without rows is loaded to the end and reported with a count of 0.
        EXPECT_TRUE(Logged(LogLevel::Info, "LoadTable:<build> end !!! cnt:0"));
    }
}

TEST_F(DamagedEconomyTest, ShortTablesWarnWhichEntriesAreMissing) {
    for (int32_t k = 0; k < 3; ++k)
        RefBuild::cacheMap().Set(100 + k, BuildRow(100 + k, 1, 1, 1, 1, 1));
    RefUpgrade row;
    row.ItemID = 1;
    RefUpgrade::cacheMap().Set(1, row);
    BuildMgr::Instance().Init();
    UpgradeMgr::Instance().Init();
    // The three rows are in the right order, and a table that merely ends early is worth a
    // warning, not an error.
    EXPECT_EQ(ErrorCount(), 0);
    EXPECT_EQ(Lines(LogLevel::Warning),
              (std::vector<std::string>{
                  "table build has 3 of its 12 rows: Tower to Platform have no catalogue entry",
                  "table upgrade has 1 of its 6 rows: Wood to Metal have no entry"}));

    // The counter-check: complete tables must start without a single warning or error.
    Fresh();
    FillBuildTable();
    FillUpgradeTable();
    BuildMgr::Instance().Init();
    UpgradeMgr::Instance().Init();
    EXPECT_EQ(ErrorCount() + WarningCount(), 0);
}

}  // namespace
