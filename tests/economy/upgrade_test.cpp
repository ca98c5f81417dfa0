// SPDX-License-Identifier: MIT
#include <limits>

#include "economy/CulMgr.h"
#include "economy/EconomyTestSupport.h"
#include "economy/UpgradeMgr.h"
#include "workers/PlayerMgr.h"

using platform::LogLevel;

// Checks the six skills: their prices, the keys their levels are saved under, and the CulMgr value
// that each level is copied to. A test that needs saved levels writes them to the store before
// StartSkills, because Init reads and applies them. StartSkills fills the table first, since the
// skills are made from its rows.
class UpgradeTest : public EconomyTest {
  protected:
    UpgradeMgr& skills() { return UpgradeMgr::Instance(); }
    UpgradeData& skill(UpgradeCdt u) { return *skills().GetUpgradeData(u); }
    void StartSkills() {
        FillUpgradeTable();
        skills().Init();
    }
};

TEST_F(UpgradeTest, PriceGrowsExponentiallyAndDropsTheFraction) {
    // Levels 0 and 1 both cost 5 because the fraction is dropped: the rise from one to the other
    // is less than a whole unit.
    const int prices[] = {5, 5, 6, 8, 9, 11, 13, 15, 18, 21, 25};
    for (int level = 0; level <= 10; ++level)
        EXPECT_EQ(UpgradeData::CostForLevel(level), prices[level]) << "level " << level;
    EXPECT_EQ(UpgradeData::CostForLevel(20), 126);
    // Far past any reachable level the price saturates instead of overflowing.
    EXPECT_EQ(UpgradeData::CostForLevel(200), std::numeric_limits<int>::max());
}

TEST_F(UpgradeTest, ADamagedNegativeLevelIsReadAsZero) {
    Store().SetInt("UPGRADELV1", -50);
    StartSkills();
    EXPECT_EQ(skill(UpgradeCdt::Move).UpgradeLv(), 0);
    EXPECT_EQ(Store().GetInt("UPGRADELV1", -1), 0);
    EXPECT_EQ(CulMgr::Instance().MoveSpeed, 0);
    EXPECT_TRUE(Logged(LogLevel::Error, "UPGRADELV1 holds level -50, read as 0"));
}

TEST_F(UpgradeTest, FreshGameHasEverySkillAtZeroForFiveFood) {
    StartSkills();
    ASSERT_EQ(skills().GetDataList().size(), 6u);
    for (const auto& data : skills().GetDataList()) {
        SCOPED_TRACE(EnumName(data->upgradeCdt));
        EXPECT_EQ(data->UpgradeLv(), 0);
        EXPECT_EQ(data->GetCost(), 5);
        EXPECT_EQ(Store().GetInt(data->UPGRADELV, -1), 0);
    }
    EXPECT_EQ(skill(UpgradeCdt::Move).UPGRADELV, "UPGRADELV1");
    EXPECT_EQ(skill(UpgradeCdt::Metal).UPGRADELV, "UPGRADELV6");
}

TEST_F(UpgradeTest, KeyIgnoresTheGameLevel) {
    // The key stays the same at game level 3, so skill levels are not kept apart by game level.
    LevelMgr::Instance().SetGameLv(3);
    StartSkills();
    EXPECT_EQ(skill(UpgradeCdt::Move).UPGRADELV, "UPGRADELV1");
}

struct SkillCase {
    UpgradeCdt skill;
    // A pointer to the member, so one loop can compare a different CulMgr value for each skill.
    int32_t CulMgr::*field;
};

TEST_F(UpgradeTest, SavedLevelsAreAppliedAtStart) {
    // The order is that of the ItemIDs 1 to 6, because the loops below build the key from the
    // index.
    const SkillCase cases[] = {
        {UpgradeCdt::Move, &CulMgr::MoveSpeed},   {UpgradeCdt::Wood, &CulMgr::WoodSpeed},
        {UpgradeCdt::Stone, &CulMgr::StoneSpeed}, {UpgradeCdt::Craft, &CulMgr::CraftSpeed},
        {UpgradeCdt::Ore, &CulMgr::OreSpeed},     {UpgradeCdt::Metal, &CulMgr::MetalSpeed},
    };
    // Saves 2 to 7, a different level for each skill, so two swapped keys or values would be
    // noticed.
    for (int k = 0; k < 6; ++k) Store().SetInt("UPGRADELV" + std::to_string(k + 1), k + 2);
    StartSkills();
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(EnumName(cases[k].skill));
        EXPECT_EQ(skill(cases[k].skill).UpgradeLv(), k + 2);
        EXPECT_EQ(CulMgr::Instance().*cases[k].field, k + 2);
    }
}

TEST_F(UpgradeTest, LevelUpSavesAndApplies) {
    // Level 3 costs 8 and level 4 costs 9, so the price must be worked out again after the
    // level-up.
    Store().SetInt("UPGRADELV4", 3);
    StartSkills();
    UpgradeData& craft = skill(UpgradeCdt::Craft);
    EXPECT_EQ(craft.GetCost(), 8);
    craft.LevelUp();
    EXPECT_EQ(craft.UpgradeLv(), 4);
    EXPECT_EQ(Store().GetInt("UPGRADELV4", -1), 4);
    EXPECT_EQ(CulMgr::Instance().CraftSpeed, 4);
    EXPECT_EQ(craft.GetCost(), 9);
}

TEST_F(UpgradeTest, MoveLevelMakesWorkersFaster) {
    Store().SetInt("UPGRADELV1", 4);
    StartSkills();
    skill(UpgradeCdt::Move).LevelUp();
    EXPECT_EQ(CulMgr::Instance().MoveSpeed, 5);
    EXPECT_FLOAT_EQ(CulMgr::Instance().GetPlayerSpeed(), 1.5f);
}

TEST_F(UpgradeTest, RowsBeyondTheSixSkillsAreIgnored) {
    FillUpgradeTable();
    RefUpgrade extra;
    // The seventh row is reported and left out, while the six before it still become skills.
    extra.ItemID = 7;
    RefUpgrade::cacheMap().Set(7, extra);
    skills().Init();
    EXPECT_EQ(skills().GetDataList().size(), 6u);
    EXPECT_TRUE(Logged(LogLevel::Error, "RefUpgrade row 7 has no skill; only six rows are used"));
}
