// SPDX-License-Identifier: MIT
#include "economy/BuildMgr.h"
#include "economy/CulMgr.h"
#include "economy/EconomyDump.h"
#include "economy/EconomyTestSupport.h"
#include "economy/UpgradeMgr.h"

// Starts the economy from a small save and checks the JSON that DumpEconomy makes of it: stock,
// tuning values, catalogue and skills. The saved numbers go into the store before the Init calls,
// and one claim on the wood is made afterwards, so the dump has to show loaded values and later
// changes together.
class DumpTest : public EconomyTest {};

TEST_F(DumpTest, ShowsStockTuningCatalogueAndSkills) {
    FillBuildTable();
    FillUpgradeTable();
    Store().SetInt("NUM0", 5);
    // The key is the ItemID 101 followed by a 1, so this level belongs to the second catalogue
    // entry.
    Store().SetInt("BUILDLV1011", 3);
    Store().SetInt("UPGRADELV4", 2);
    CurrencyMgr::Instance().Init();
    BuildMgr::Instance().Init();
    UpgradeMgr::Instance().Init();
    BuildMgr::Instance().SetView();
    CurrencyMgr::Instance().UseMatToDecrease(PickCdt::Wood, 2);

    const nlohmann::json dump = DumpEconomy();

    // The dump is const, and indexing a const json array past its end is undefined, so sizes are
    // asserted first.
    ASSERT_EQ(dump["stock"].size(), 4u);
    // The claim of 2 lowers only the room: 21 - 5 - 2 = 14.
    EXPECT_EQ(dump["stock"][0],
              (nlohmann::json{{"material", "Wood"}, {"Num", 5}, {"NumMax", 21}, {"UseNum", 14}}));
    EXPECT_EQ(dump["stock"][2]["material"], "Food");
    EXPECT_EQ(dump["stock"][3]["material"], "Ore");

    EXPECT_EQ(dump["tuning"].size(), 20u);
    EXPECT_EQ(dump["tuning"]["WoodCapacity"], 21);
    EXPECT_EQ(dump["tuning"]["CraftSpeed"], 2);
    EXPECT_EQ(dump["tuning"]["IsBuildRocket"], false);

    ASSERT_EQ(dump["catalogue"].size(), 12u);
    EXPECT_EQ(dump["catalogue"][0], (nlohmann::json{{"function", "Axe"},
                                                    {"ItemID", 100},
                                                    {"level", 0},
                                                    {"state", "Show"},
                                                    {"nextCost", {6.0, 3.0, 1.5}},
                                                    {"materials", 1}}));
    EXPECT_EQ(dump["catalogue"][1]["level"], 3);
    EXPECT_EQ(dump["catalogue"][1]["state"], "Next");
    EXPECT_EQ(dump["catalogue"][1]["materials"], 3);
    EXPECT_EQ(dump["catalogue"][11]["state"], "Lock");

    ASSERT_EQ(dump["skills"].size(), 6u);
    EXPECT_EQ(dump["skills"][3],
              (nlohmann::json{{"skill", "Craft"}, {"ItemID", 4}, {"level", 2}, {"price", 6}}));
}
