// SPDX-License-Identifier: MIT
// The skill list: level and price per cell, the lock by food, the purchase with its press
// animation, and the interstitial asked for after every press.
#include <gtest/gtest.h>

#include <string>

#include "economy/CulMgr.h"
#include "economy/UpgradeMgr.h"
#include "platform/ui/ScrollList.h"
#include "windows/DialogTestSupport.h"
#include "windows/UpgradePeopleWindow.h"
#include "windows/UpgradeView.h"

using platform::GameObject;

namespace {

using namespace dialogtest;

// Boots the game on chosen saved levels, opens the skill list and reads its cells back as the
// player sees them. A test sets the food, finds a cell by scrolling to it, presses its button,
// then compares the cell, the UpgradeMgr data, the store and the messages on the bus. Cells exist
// only while the list has made them, so they are looked up through Cell after Open, and the food
// is set after Open too, because SetFood redraws the open list.
class SkillListTest : public DialogTest {
  protected:
    UpgradePeopleWindow* Open() {
        UpgradePeopleWindow::OpenThis();
        UpgradePeopleWindow* w = UpgradePeopleWindow::Instance();
        // A function that returns a value cannot use ASSERT, so a window that fails to settle is
        // reported here and the test goes on with it.
        EXPECT_TRUE(RunUntil([w] { return Settled(w); }));
        RunFrames(1);
        return w;
    }
    static platform::ScrollList& List() { return *UpgradePeopleWindow::Instance()->circularScroll; }
    static GameObject* Cell(UpgradeCdt skill) {
        platform::ScrollList& list = List();
        const int n = ToInt(skill) + 1;
        // The list may not have made the cell yet, so it is scrolled in steps of 50 until CellAt
        // answers, at most 100 times or 5000 in all. It scrolls one way only. Skills count from 0
        // and list positions from 1, so skill 0 is looked up as 1.
        for (int i = 0; i < 100 && list.CellAt(n) == nullptr; ++i) list.ScrollBy(50);
        GameObject* cell = list.CellAt(n);
        EXPECT_NE(cell, nullptr) << EnumName(skill);
        return cell;
    }
    static std::string SkillKey(UpgradeCdt skill) {
        // The saved keys count from one as well: the skill numbered 0 is kept under UPGRADELV1.
        return "UPGRADELV" + std::to_string(1 + ToInt(skill));
    }
    static void SetFood(int32_t n) {
        Stock(PickCdt::Food).SetNum(n);
        // The amount is set straight on the stock, so the cells are redrawn by hand and a lock
        // read afterwards belongs to the new amount.
        List().RefreshCells();
    }
    static UpgradeData& Skill(UpgradeCdt skill) {
        return *UpgradeMgr::Instance().GetUpgradeData(skill);
    }
};

TEST_F(SkillListTest, EachCellShowsTheLevelItIsAtAndTheFoodPriceOfTheNext) {
    // The label is the saved level plus one: 3 shows as Lv4 and 5 as Lv6, while a skill without a
    // key shows Lv1. The price belongs to the step after the saved level: 5 at level 0, 8 at level
    // 3 and 11 at level 5.
    Boot({{SkillKey(UpgradeCdt::Wood), 3}, {SkillKey(UpgradeCdt::Ore), 5}});
    UpgradePeopleWindow* w = Open();
    EXPECT_EQ(w->dataList.size(), 6u);
    struct Row {
        UpgradeCdt skill;
        const char *level, *price, *icon;
    } rows[] = {{UpgradeCdt::Move, "Lv1", "5", "skill_move"},
                {UpgradeCdt::Wood, "Lv4", "8", "skill_wood"},
                {UpgradeCdt::Stone, "Lv1", "5", "skill_stone"},
                {UpgradeCdt::Ore, "Lv6", "11", "skill_ore"},
                {UpgradeCdt::Metal, "Lv1", "5", "skill_metal"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(EnumName(r.skill));
        GameObject* cell = Cell(r.skill);
        EXPECT_EQ(TextIn(cell, "lv"), r.level);
        EXPECT_EQ(TextIn(cell, "MatList/List/icon1/Text"), r.price);
        EXPECT_EQ(SpriteIn(cell, "icon"), r.icon);
        EXPECT_EQ(TextIn(cell, "title"), Skill(r.skill).refUpgrade.Name);
        EXPECT_EQ(TextIn(cell, "Introduction"), Skill(r.skill).refUpgrade.Desc);
    }
    EXPECT_TRUE(Lines(platform::LogLevel::Error).empty());
}

TEST_F(SkillListTest, TheLockCoversTheButtonExactlyWhileTheFoodIsBelowThePrice) {
    Boot({{SkillKey(UpgradeCdt::Stone), 3}});
    Open();
    // The amounts stand on both sides of each price: 4 and 5 for Move, 7 and 8 for Stone. Food
    // equal to the price is already enough to unlock.
    struct Case {
        int32_t food;
        bool moveLocked, stoneLocked;  // prices 5 and 8
    } cases[] = {{0, true, true},  {4, true, true},   {5, false, true},
                 {7, false, true}, {8, false, false}, {100, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.food);
        SetFood(c.food);
        EXPECT_EQ(ShownIn(Cell(UpgradeCdt::Move), "buttonLock"), c.moveLocked);
        EXPECT_EQ(ShownIn(Cell(UpgradeCdt::Stone), "buttonLock"), c.stoneLocked);
    }
}

TEST_F(SkillListTest, BuyingALevelSpendsTheFoodAndEveryCellFollowsTheNewStock) {
    Boot();
    bus.Listen({SendType::UpgradeRefresh, SendType::MainTopView});
    Open();
    SetFood(5);
    MatNum& food = Stock(PickCdt::Food);
    // Read after the food is set, so the rise of 5 checked below comes from the purchase alone.
    const int32_t roomBefore = food.UseNum;
    // Metal has to be free before the press; otherwise finding it locked afterwards would prove
    // nothing about the purchase.
    ASSERT_FALSE(ShownIn(Cell(UpgradeCdt::Metal), "buttonLock"));

    Press(Cell(UpgradeCdt::Move)->Find("buttonUpgrade"));
    EXPECT_EQ(food.Num(), 0);
    EXPECT_EQ(food.UseNum, roomBefore + 5) << "the House has its room back";
    EXPECT_EQ(Skill(UpgradeCdt::Move).UpgradeLv(), 1);
    EXPECT_EQ(platform::Engine::Get().store().GetInt(SkillKey(UpgradeCdt::Move), -1), 1);
    EXPECT_GE(bus.Count(SendType::UpgradeRefresh), 1);
    EXPECT_EQ(TextIn(Cell(UpgradeCdt::Move), "lv"), "Lv2");
    // The second level costs 5 like the first, so here only the level label changes and not the
    // price.
    EXPECT_EQ(TextIn(Cell(UpgradeCdt::Move), "MatList/List/icon1/Text"), "5");
    // No cell was redrawn by hand: the stock's announcement locked every one.
    for (int k = 0; k < 6; ++k)
        EXPECT_TRUE(ShownIn(Cell(static_cast<UpgradeCdt>(k)), "buttonLock")) << k;
    EXPECT_EQ(ads.interstitials, 1);
}

TEST_F(SkillListTest, APressWithTooLittleFoodChangesNothingButStillAsksForTheInterstitial) {
    // Level 3 costs 8 for Wood and Stone in the tests above; the 7 set below falls one short of
    // that.
    Boot({{SkillKey(UpgradeCdt::Craft), 3}});
    Open();
    SetFood(7);
    GameObject* button = Cell(UpgradeCdt::Craft)->Find("buttonUpgrade");
    Press(button);
    EXPECT_EQ(Stock(PickCdt::Food).Num(), 7);
    EXPECT_EQ(Skill(UpgradeCdt::Craft).UpgradeLv(), 3);
    EXPECT_EQ(TextIn(Cell(UpgradeCdt::Craft), "lv"), "Lv4");
    EXPECT_FLOAT_EQ(button->localScale.x, 1.0f) << "no press animation";
    EXPECT_EQ(ads.interstitials, 1);
}

TEST_F(SkillListTest, TheButtonDipsToSevenTenthsAndComesBack) {
    Boot();
    Open();
    SetFood(50);
    GameObject* button = Cell(UpgradeCdt::Wood)->Find("buttonUpgrade");
    Press(button);
    float smallest = button->localScale.x;
    // Waits for both halves of the animation while keeping the lowest scale seen. Without the
    // check on the lowest value, a button still standing at 1 before its dip would end the wait at
    // once.
    const bool back = RunUntil([&] {
        smallest = std::min(smallest, button->localScale.x);
        return smallest <= 0.7f + 1e-4f && button->localScale.x >= 1.0f - 1e-6f;
    });
    EXPECT_TRUE(back) << "smallest " << smallest << ", now " << button->localScale.x;
    EXPECT_NEAR(smallest, 0.7f, 1e-4f);
    EXPECT_FLOAT_EQ(button->localScale.y, 1.0f);
}

TEST_F(SkillListTest, ClosingAlwaysBringsTheBottomBarBackEvenDuringTheGuide) {
    Boot({{"GUIDE", ToInt(GuideCdt::Craft)}});
    bus.Listen({SendType::ShowBottom});
    UpgradePeopleWindow* w = Open();
    ASSERT_EQ(platform::TapPath("Win_UpgradePeopleWindow/Root/BG/buttonclose"), "");
    // The window object outlives its closing, so the pointer from Open can still be asked.
    EXPECT_FALSE(w->hasOpen);
    EXPECT_EQ(bus.Count(SendType::ShowBottom), 1);
}

TEST_F(SkillListTest, ACellGoneWithItsListNoLongerListensToTheStock) {
    Boot();
    Open();
    GameObject* cell = Cell(UpgradeCdt::Move);
    platform::Engine::Get().scene().Destroy(cell);
    RunFrames(1);
    // The stock still announces; nobody dangling answers.
    CurrencyMgr::Instance().DecreaseMatNum(PickCdt::Food, 3);
    // There is no value to compare: the test passes by getting past the announcement without a
    // crash.
    SUCCEED();
}

}  // namespace
