// SPDX-License-Identifier: MIT
// The crafting queue: recipes into lists, handing out and delivering, when crafting starts,
// how long it takes, and what survives a restart.
#include <gtest/gtest.h>

#include "crafting/CraftingTestSupport.h"
#include "economy/CulMgr.h"
#include "foundation/core/Invariants.h"

namespace {

struct RoundCase {
    double amount;
    int32_t expected;
};

TEST(CraftAmountRounding, SinglePrecisionThenHalvesToEven) {
    const RoundCase cases[] = {
        {16.5, 16},
        {17.5, 18},
        {0.5, 0},
        {1.5, 2},
        {2.5, 2},
        {6.0, 6},
        {16.2, 16},
        {16.7, 17},
        {0.0, 0},
        {0.49, 0},
        {44.55, 45},
        // 2.5000001 in double is 2.5 once in single precision, so it goes to the even 2.
        {2.50000001, 2},
        // 4.4999999999 is 4.5 in single precision: the even neighbour is 4.
        {4.4999999999, 4},
        // Discounted costs are products like 0.95 x 27: 25.65 in double.
        {0.95 * 27.0, 26},
    };
    for (const RoundCase& c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(TaskMgr::RoundAmount(c.amount), c.expected);
    }
}

TEST(CraftAmountRounding, AmountsThatAreNoCountBecomeZeroWithAnErrorLine) {
    ResetProcessState();
    for (double bad : {-3.0, std::numeric_limits<double>::quiet_NaN(),
                       std::numeric_limits<double>::infinity(), 1e30}) {
        SCOPED_TRACE(bad);
        platform::Log::ClearHistory();
        EXPECT_EQ(TaskMgr::RoundAmount(bad), 0);
        ASSERT_FALSE(platform::Log::History().empty());
        EXPECT_EQ(platform::Log::History().back().level, platform::LogLevel::Error);
    }
    ResetProcessState();
}

struct CraftTimeCase {
    int32_t total;
    int32_t skill;
    float seconds;
};

TEST(CraftTime, GrowsWithTheRecipeAndShrinksWithTheSkillDownToATenth) {
    const CraftTimeCase cases[] = {
        {30, 0, 15.0f}, {30, 10, 8.25f}, {30, 20, 1.5f}, {30, 35, 1.5f},
        {1, 0, 0.5f},   {1, 10, 0.275f}, {0, 5, 0.0f},   {100, 20, 5.0f},
    };
    for (const CraftTimeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.total << " units at skill " << c.skill);
        EXPECT_FLOAT_EQ(TaskMgr::CraftTimeFor(c.total, c.skill, 0.5f), c.seconds);
    }
}

class QueueTest : public CraftingTest {};

TEST_F(QueueTest, FreshSaveHasAnEmptyQueueWithItsKeysWritten) {
    EXPECT_EQ(task().ListNum(), 0);
    EXPECT_EQ(task().craftingCdt(), CraftingCdt::None);
    EXPECT_FALSE(task().CanMetal());
    EXPECT_EQ(task().JudgeHaveMat(), PickCdt::None);
    EXPECT_EQ(task().JudgeMatNum(), 0);
    for (const char* key : {"LISTNUM", "LISTNUM1", "LISTNUM1MAX", "LISTNUM2", "LISTNUM2MAX",
                            "LISTNUM3", "LISTNUM3MAX", "CRAFTINGCDT", "CANMETAL", "FUNCTIONCDT"}) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(Store().HasKey(key));
        EXPECT_EQ(Store().GetInt(key, -1), 0);
    }
}

TEST_F(QueueTest, TwoMaterialRecipeSetsBothListsAndHandsNothingOutYet) {
    task().ChangeData({6.0, 16.2});
    EXPECT_EQ(task().ListNum(), 2);
    EXPECT_EQ(task().ListNum1(), 6);
    EXPECT_EQ(task().ListNum1Max(), 6);
    EXPECT_EQ(task().ListNum2(), 16);
    EXPECT_EQ(task().ListNum2Max(), 16);
    EXPECT_EQ(task().UseListNum1(), 6);
    EXPECT_EQ(task().UseListNum2(), 16);
    EXPECT_EQ(Store().GetInt("LISTNUM", -1), 2);
    EXPECT_EQ(Store().GetInt("LISTNUM1", -1), 6);
    EXPECT_EQ(Store().GetInt("LISTNUM2MAX", -1), 16);
}

// The choice for lists a shorter recipe leaves out: they are cleared, so neither the craft
// time nor the marker's stage nor the scheduler sees an older recipe's leftovers.
TEST_F(QueueTest, ShorterRecipeClearsTheListsItDoesNotUse) {
    task().ChangeData({10, 20, 30});
    task().UseMatToDecrease(PickCdt::Ore, 4);
    task().DecreaseMatNum(PickCdt::Ore, 4);
    task().DecreaseMatNum(PickCdt::Stone, 20);

    task().ChangeData({8});
    EXPECT_EQ(task().ListNum(), 1);
    for (int k = 2; k <= 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(task().List(k).remaining, 0);
        EXPECT_EQ(task().List(k).total, 0);
        EXPECT_EQ(task().List(k).unhanded, 0);
    }
    EXPECT_EQ(Store().GetInt("LISTNUM3MAX", -1), 0);
    EXPECT_EQ(Store().GetInt("LISTNUM2", -1), 0);
    EXPECT_FLOAT_EQ(task().GetCraftTime(), 4.0f);  // only the 8 wood count
    task().DecreaseMatNum(PickCdt::Wood, 1);
    EXPECT_EQ(task().PreBuildStage(), 1);  // no stone counts as delivered
}

TEST_F(QueueTest, RecipeOfMoreThanThreeMaterialsKeepsTheFirstThree) {
    task().ChangeData({1, 2, 3, 4});
    EXPECT_EQ(task().ListNum(), 3);
    EXPECT_EQ(task().ListNum3Max(), 3);
    EXPECT_TRUE(Logged(platform::LogLevel::Error,
                       "TaskMgr: a recipe of 4 materials; only the first three count"));
}

TEST_F(QueueTest, WoodIsWantedFirstThenStoneThenOre) {
    task().ChangeData({6, 4, 2});
    EXPECT_EQ(task().JudgeHaveMat(), PickCdt::Wood);
    EXPECT_EQ(task().JudgeMatNum(), 6);
    task().UseMatToDecrease(PickCdt::Wood, 5);
    EXPECT_EQ(task().JudgeHaveMat(), PickCdt::Wood);
    EXPECT_EQ(task().JudgeMatNum(), 1);
    task().UseMatToDecrease(PickCdt::Wood, 1);
    EXPECT_EQ(task().JudgeHaveMat(), PickCdt::Stone);
    EXPECT_EQ(task().JudgeMatNum(), 4);
    task().UseMatToDecrease(PickCdt::Stone, 4);
    EXPECT_EQ(task().JudgeHaveMat(), PickCdt::Ore);
    EXPECT_EQ(task().JudgeMatNum(), 2);
    task().UseMatToDecrease(PickCdt::Ore, 2);
    EXPECT_EQ(task().JudgeHaveMat(), PickCdt::None);
    EXPECT_EQ(task().JudgeMatNum(), 0);
    // Handing out is not delivering: everything is still to be brought.
    EXPECT_EQ(task().ListNum1(), 6);
    EXPECT_EQ(task().ListNum3(), 2);
}

TEST_F(QueueTest, GivingBackMakesUnitsWantedAgain) {
    task().ChangeData({6});
    task().UseMatToDecrease(PickCdt::Wood, 6);
    ASSERT_EQ(task().JudgeHaveMat(), PickCdt::None);
    task().UseMatToDecrease(PickCdt::Wood, -2);
    EXPECT_EQ(task().JudgeHaveMat(), PickCdt::Wood);
    EXPECT_EQ(task().JudgeMatNum(), 2);
}

TEST_F(QueueTest, FoodAndMetalAreNeverCountedByTheQueue) {
    task().ChangeData({6, 4, 2});
    for (PickCdt other : {PickCdt::Food, PickCdt::Metal, PickCdt::None}) {
        SCOPED_TRACE(EnumName(other));
        task().UseMatToDecrease(other, 3);
        task().DecreaseMatNum(other, 3);
        for (int k = 1; k <= 3; ++k) {
            EXPECT_EQ(task().List(k).remaining, task().List(k).total);
            EXPECT_EQ(task().List(k).unhanded, task().List(k).total);
        }
    }
}

TEST_F(QueueTest, DeliveryLowersWhatIsStillMissingAndSavesIt) {
    task().ChangeData({6, 4, 2});
    task().UseMatToDecrease(PickCdt::Ore, 2);
    task().DecreaseMatNum(PickCdt::Ore, 2);
    EXPECT_EQ(task().ListNum3(), 0);
    EXPECT_EQ(Store().GetInt("LISTNUM3", -1), 0);
    task().UseMatToDecrease(PickCdt::Stone, 3);
    task().DecreaseMatNum(PickCdt::Stone, 3);
    EXPECT_EQ(task().ListNum2(), 1);
    EXPECT_EQ(Store().GetInt("LISTNUM2", -1), 1);
}

TEST_F(QueueTest, AFullBagCanDeliverMoreThanWasStillNeeded) {
    task().ChangeData({3});
    task().UseMatToDecrease(PickCdt::Wood, 3);
    task().DecreaseMatNum(PickCdt::Wood, 4);
    EXPECT_EQ(task().ListNum1(), -1);
    EXPECT_EQ(Store().GetInt("LISTNUM1", 0), -1);
    EXPECT_EQ(task().JudgeHaveMat(), PickCdt::None);
    EXPECT_EQ(task().JudgeMatNum(), 0);
}

// A worker who still carried wood from before the craft delivers it unasked: those units are
// no longer fetched, and what was handed out and is still on its way stays counted.
TEST_F(QueueTest, UnaskedDeliveryIsNotFetchedAgain) {
    task().ChangeData({10});
    task().UseMatToDecrease(PickCdt::Wood, 4);  // four on their way
    task().DecreaseMatNum(PickCdt::Wood, 3);    // three nobody was sent for
    EXPECT_EQ(task().ListNum1(), 7);
    EXPECT_EQ(task().JudgeMatNum(), 6);
    task().DecreaseMatNum(PickCdt::Wood, 5);  // more than was still missing
    EXPECT_EQ(task().ListNum1(), 2);
    EXPECT_EQ(task().JudgeMatNum(), 2);
    task().UseMatToDecrease(PickCdt::Wood, -4);  // the four come back unused
    EXPECT_EQ(task().JudgeMatNum(), 2);          // still only two are missing
}

// The rocket's trips reserve on the queue too; that never makes the queue owe units.
TEST_F(QueueTest, ReservingWithNothingLeftToHandOutKeepsTheCountAtZero) {
    task().ChangeData({2});
    task().UseMatToDecrease(PickCdt::Wood, 5);
    EXPECT_EQ(task().UseListNum1(), 0);
    EXPECT_TRUE(Invariants::Evaluate().empty());
}

TEST_F(QueueTest, CraftingStartsWhenEverythingIsDelivered) {
    ChooseCraft(FunctionCdt::Axe);
    crew().enabled = 3;  // none of them at the site
    DeliverAll();
    ASSERT_EQ(task().craftingCdt(), CraftingCdt::Schedule);
    task().JudgeToCraft();
    EXPECT_EQ(task().craftingCdt(), CraftingCdt::Crafting);
    EXPECT_EQ(Store().GetInt("CRAFTINGCDT", -1), ToInt(CraftingCdt::Crafting));
    EXPECT_EQ(diary.Count("BeginCraft"), 1u);
    EXPECT_TRUE(panel().StartCraft);
}

TEST_F(QueueTest, WithMaterialMissingCraftingWaitsForEveryEnabledWorker) {
    ChooseCraft(FunctionCdt::Axe);
    crew().enabled = 2;
    crew().ready = 1;
    task().JudgeToCraft();
    EXPECT_EQ(task().craftingCdt(), CraftingCdt::Schedule);
    EXPECT_EQ(diary.Count("BeginCraft"), 0u);
    EXPECT_FALSE(panel().StartCraft);

    crew().ready = 2;
    task().JudgeToCraft();
    EXPECT_EQ(task().craftingCdt(), CraftingCdt::Crafting);
    EXPECT_EQ(diary.Count("BeginCraft"), 1u);
    // The crew turns to the marker standing at the site.
    EXPECT_EQ(crew().facedSite, task().transPreBuild->position());
}

TEST_F(QueueTest, WithNoEnabledWorkerCraftingStartsAtOnce) {
    ChooseCraft(FunctionCdt::Axe);
    crew().enabled = 0;
    task().JudgeToCraft();
    EXPECT_EQ(task().craftingCdt(), CraftingCdt::Crafting);
}

TEST_F(QueueTest, CraftTimeReadsTheRecipeAndTheCraftSkill) {
    task().ChangeData({10, 12, 8});
    CulMgr::Instance().CraftSpeed = 0;
    EXPECT_FLOAT_EQ(task().GetCraftTime(), 15.0f);
    CulMgr::Instance().CraftSpeed = 10;
    EXPECT_FLOAT_EQ(task().GetCraftTime(), 8.25f);
    // Deliveries do not shorten it: the totals count.
    DeliverAll();
    EXPECT_FLOAT_EQ(task().GetCraftTime(), 8.25f);
}

TEST_F(QueueTest, ThePanelTimerGetsTheCraftTime) {
    task().ChangeData({10, 12, 8});
    CulMgr::Instance().CraftSpeed = 10;
    task().AllToCraft();
    EXPECT_FLOAT_EQ(panel().maxTime, 8.25f);
    EXPECT_EQ(panel().nowTime, 0.0f);
}

TEST_F(QueueTest, CanMetalIsSavedAndReadBack) {
    task().SetCanMetal(true);
    EXPECT_EQ(Store().GetInt("CANMETAL", 0), 1);
    Restart(false);
    EXPECT_TRUE(task().CanMetal());
}

TEST_F(QueueTest, AfterARestartTheListsSurviveAndNothingCountsAsHandedOut) {
    task().ChangeData({10, 6});
    task().UseMatToDecrease(PickCdt::Wood, 7);
    task().DecreaseMatNum(PickCdt::Wood, 4);
    task().UseMatToDecrease(PickCdt::Stone, 2);
    for (bool orderly : {false, true}) {
        SCOPED_TRACE(orderly ? "quit" : "kill");
        Restart(orderly);
        EXPECT_EQ(task().ListNum(), 2);
        EXPECT_EQ(task().ListNum1(), 6);
        EXPECT_EQ(task().ListNum1Max(), 10);
        EXPECT_EQ(task().ListNum2(), 6);
        EXPECT_EQ(task().UseListNum1(), 6);
        EXPECT_EQ(task().UseListNum2(), 6);
    }
}

TEST_F(QueueTest, DamagedStateReadsAsNoneWithAnErrorLine) {
    Store().SetInt("CRAFTINGCDT", 7);
    Restart(false);
    EXPECT_EQ(task().craftingCdt(), CraftingCdt::None);
    EXPECT_EQ(Store().GetInt("CRAFTINGCDT", -1), 0);
    EXPECT_TRUE(Logged(platform::LogLevel::Error, "CRAFTINGCDT holds 7, not a state"));
}

// A long mixed run of hand-outs, give-backs, deliveries (some unasked, some too big), new
// recipes and restarts never leaves a list owing units or handing out more than is missing.
TEST_F(QueueTest, QueueRuleHoldsThroughAMixedRun) {
    struct Step {
        char op;  // h hand out, g give back, d deliver, r recipe, x restart
        PickCdt m;
        int n;
    };
    const Step steps[] = {
        {'r', PickCdt::None, 0}, {'h', PickCdt::Wood, 3},  {'h', PickCdt::Wood, 4},
        {'d', PickCdt::Wood, 5}, {'g', PickCdt::Wood, -2}, {'d', PickCdt::Stone, 9},
        {'h', PickCdt::Ore, 2},  {'x', PickCdt::None, 0},  {'h', PickCdt::Stone, 1},
        {'d', PickCdt::Wood, 9}, {'g', PickCdt::Ore, -6},  {'h', PickCdt::Ore, 9},
        {'r', PickCdt::None, 0}, {'d', PickCdt::Ore, 1},   {'g', PickCdt::Wood, -1},
    };
    for (const Step& s : steps) {
        switch (s.op) {
            case 'r':
                task().ChangeData({7.4, 5.5, 3});
                break;
            case 'x':
                Restart(false);
                break;
            case 'd':
                task().DecreaseMatNum(s.m, s.n);
                break;
            default:
                task().UseMatToDecrease(s.m, s.n);
                break;
        }
        const auto violations = Invariants::Evaluate();
        EXPECT_TRUE(violations.empty()) << s.op << " " << EnumName(s.m) << " " << s.n << ": "
                                        << (violations.empty() ? "" : violations[0]);
    }
}

}  // namespace
