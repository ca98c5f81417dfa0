// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "world/BigItemControl.h"
#include "world/CameraMgr.h"
#include "world/OccupyControl.h"
#include "world/SmallItemControl.h"
#include "world/WorldTestSupport.h"

using Class = CollectFControl::NodeClass;

namespace {

// Checks how resource fields are built from templates, sort their nodes by name, save their state
// and answer queries by material. The name rule is tested alone; the other tests run on a booted
// island and reach the fields through CollectMgr. Small nodes drop out of the offers once promised
// or used, while big nodes stay listed even when exhausted. Regrowth depends on the field's
// exhausted count as well as on the node's own flag.
TEST(CollectFControlSort, ChildNamesClassTheNodes) {
    const struct {
        CollectCdt kind;
        const char* name;
        Class expected;
    } cases[] = {
        {CollectCdt::stone, "Rock 3", Class::Big},
        {CollectCdt::stone, "small stone 2", Class::Small},
        {CollectCdt::stone, "Bush", Class::None},
        {CollectCdt::stone, "rock 1", Class::None},
        {CollectCdt::wood, "tree 5", Class::Big},
        {CollectCdt::wood, "log 1", Class::Small},
        {CollectCdt::wood, "Tree 2", Class::None},
        {CollectCdt::Ore, "Ore deposit 1", Class::Big},
        {CollectCdt::Ore, "ore lump 2", Class::Small},
        {CollectCdt::Ore, "Ore and ore", Class::Big},
        {CollectCdt::Fruit, "fruit tree 0-1", Class::Big},
        {CollectCdt::Fruit, "log 1", Class::None},
    };
    // Matching is case-sensitive and depends on the field's kind: "Rock 3" is a big stone node but
    // "rock 1" is nothing, and "log 1" counts for wood but not for Fruit. A name that fits both
    // sizes, such as "Ore and ore", goes to the big ones.
    for (const auto& c : cases)
        EXPECT_EQ(CollectFControl::Classify(c.kind, c.name), c.expected)
            << EnumName(c.kind) << " / " << c.name;
}

class CollectTest : public IslandTest {};

TEST_F(CollectTest, FieldsComeFromTheirTemplatesInKindOrder) {
    const auto& mgr = CollectMgr::Instance();
    ASSERT_EQ(mgr.collectFControls.size(), 4u);
    // Compared index by index with collectFControls, so a change in the order of creation fails
    // here.
    const CollectCdt order[] = {CollectCdt::Fruit, CollectCdt::Ore, CollectCdt::stone,
                                CollectCdt::wood};
    for (int i = 0; i < 4; ++i) {
        const CollectFControl& field = *mgr.collectFControls[i];
        EXPECT_EQ(field.collectCdt, order[i]);
        EXPECT_EQ(field.gameObject()->name,
                  std::string(CollectMgr::TemplateName(order[i])) + "(Clone)");
        EXPECT_EQ(field.gameObject()->parent(), mgr.F.get());
    }
    EXPECT_EQ(mgr.stoneF->GetComponent<CollectFControl>(), &Field(CollectCdt::stone));
}

TEST_F(CollectTest, FreshSaveStartsEveryFieldUnexhausted) {
    for (const char* key :
         {"EXHAUSTNUMFruit", "EXHAUSTNUMOre", "EXHAUSTNUMstone", "EXHAUSTNUMwood"}) {
        EXPECT_TRUE(Store().HasKey(key)) << key;
        // The fallback of -1 keeps a missing key from passing as a stored 0.
        EXPECT_EQ(Store().GetInt(key, -1), 0) << key;
    }
    // Game level 1 ends every node key; the field's kind and the node number come first.
    for (const char* key : {"HPstone31", "ISEXHAUSTwood01", "BIGNOWTIMEFruit11", "ISUSEstone71"})
        EXPECT_TRUE(Store().HasKey(key)) << key;
    EXPECT_EQ(Store().GetInt("HPFruit01", -1), 28);
    EXPECT_EQ(Store().GetInt("HPwood01", -1), 30);
}

TEST_F(CollectTest, QueriesAnswerByMaterial) {
    auto& mgr = CollectMgr::Instance();
    // No value means that no field serves the material. A field with nothing to give answers with
    // an empty list instead, so callers have to test for both.
    EXPECT_FALSE(mgr.GetItem(PickCdt::Metal).has_value());
    EXPECT_FALSE(mgr.GetItemBig(PickCdt::None).has_value());
    EXPECT_EQ(
        mgr.SmallItemToOccupy(PickCdt::Metal, Field(CollectCdt::wood).SmallItemControls[0].get()),
        nullptr);
    // Fruit trees are the food field; it has no small nodes at all.
    ASSERT_TRUE(mgr.GetItem(PickCdt::Food).has_value());
    EXPECT_TRUE(mgr.GetItem(PickCdt::Food)->empty());
    EXPECT_EQ(mgr.GetItemBig(PickCdt::Food)->size(),
              Field(CollectCdt::Fruit).BigItemControls.size());
}

TEST_F(CollectTest, UsedAndPromisedSmallNodesAreNotOffered) {
    auto& logs = Field(CollectCdt::wood).SmallItemControls;
    // A promise and a use each bar a log on their own. With logs 0 and 1 taken, the offer is two
    // shorter and begins at log 2.
    logs[0]->HaveTask = true;
    logs[1]->SetIsUse(true);
    auto offered = *CollectMgr::Instance().GetItem(PickCdt::Wood);
    ASSERT_EQ(offered.size(), logs.size() - 2);
    EXPECT_EQ(offered.front(), logs[2].get());
    for (auto& log : logs) log->SetIsUse(true);
    auto none = CollectMgr::Instance().GetItem(PickCdt::Wood);
    ASSERT_TRUE(none.has_value());
    EXPECT_TRUE(none->empty());
}

TEST_F(CollectTest, ExhaustedRocksAreStillListed) {
    BigItemControl& rock = *Field(CollectCdt::stone).BigItemControls[1];
    // The rock in second place is exhausted on purpose: it must keep its index, so positions in
    // the answer still match BigItemControls. Callers have to check for exhaustion themselves.
    rock.ToExhaust();
    auto rocks = *CollectMgr::Instance().GetItemBig(PickCdt::Stone);
    EXPECT_EQ(rocks.size(), Field(CollectCdt::stone).BigItemControls.size());
    EXPECT_EQ(rocks[1], &rock);
}

TEST_F(CollectTest, LargeAndSmallNodeZeroHaveTheirOwnRings) {
    CollectFControl& stone = Field(CollectCdt::stone);
    auto& mgr = CollectMgr::Instance();
    // Big and small nodes are both numbered from 0, so a number alone can't pick a ring. The
    // lookup has to return the ring on the node's own object, and the two radii, 0.17 and 0.11,
    // confirm that the sizes aren't mixed up.
    OccupyControl* bigRing = mgr.BigItemToOccupy(PickCdt::Stone, stone.BigItemControls[0].get());
    OccupyControl* smallRing =
        mgr.SmallItemToOccupy(PickCdt::Stone, stone.SmallItemControls[0].get());
    ASSERT_NE(bigRing, nullptr);
    ASSERT_NE(smallRing, nullptr);
    EXPECT_NE(bigRing, smallRing);
    EXPECT_EQ(bigRing->gameObject(), stone.BigItemControls[0]->gameObject());
    EXPECT_EQ(smallRing->gameObject(), stone.SmallItemControls[0]->gameObject());
    EXPECT_FLOAT_EQ(bigRing->m_Radius, 0.17f);
    EXPECT_FLOAT_EQ(smallRing->m_Radius, 0.11f);
    EXPECT_EQ(bigRing->OccupyPos.size(), 11u);
    OccupyControl* third = mgr.BigItemToOccupy(PickCdt::Stone, stone.BigItemControls[3].get());
    EXPECT_EQ(third->bh, 3);
}

TEST_F(CollectTest, NoRegrowthStepRunsWhileNothingIsExhausted) {
    // Marked exhausted behind the field's back: the field's count is 0, so no timer runs.
    BigItemControl& tree = *Field(CollectCdt::wood).BigItemControls[0];
    tree.m_IsExhaust = true;
    RunSeconds(2);
    EXPECT_EQ(tree.BigNowTime(), 0.0f);
    // Only the count changes here; the tree's flag is still set from above. The timer then gathers
    // about two seconds, and the bound of 1.9 leaves room for frame rounding. The two seconds run
    // earlier must add nothing.
    Field(CollectCdt::wood).SetExhaustNum(1);
    RunSeconds(2);
    EXPECT_GT(tree.BigNowTime(), 1.9f);
}

}  // namespace
