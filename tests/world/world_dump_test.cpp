// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "economy/functions/FunctionsDump.h"
#include "world/BackgroundMgr.h"
#include "world/BigItemControl.h"
#include "world/CameraMgr.h"
#include "world/SmallItemControl.h"
#include "world/WorldDump.h"
#include "world/WorldTestSupport.h"

namespace {

// Checks the JSON that DumpWorld and DumpFunctions give, merged into one object, in two
// situations. With the island fixture, one big wood item is exhausted and one small stone item is
// marked as having a task, and the test then looks for both changes in the field nodes. Without
// the fixture, the same calls follow a bare process reset and must yield empty or null sections.
class WorldDumpTest : public IslandTest {};

TEST_F(WorldDumpTest, DumpsFunctionsNodesCameraAndRewards) {
    // Both changes must come before the dump, since the JSON holds values copied at the time of
    // the call.
    Field(CollectCdt::wood).BigItemControls[0]->ToExhaust();
    Field(CollectCdt::stone).SmallItemControls[2]->HaveTask = true;
    nlohmann::json world = DumpWorld();
    world.update(DumpFunctions());

    // ASSERT stops the test here on a wrong count, before entry 5 is read.
    ASSERT_EQ(world["functions"].size(), 12u);
    EXPECT_EQ(world["functions"][5]["function"], "House");
    EXPECT_EQ(world["functions"][5]["state"], "None");
    EXPECT_EQ(world["functions"][5]["shown"], false);
    EXPECT_EQ(world["functions"][5]["levelModels"].size(), 4u);

    ASSERT_EQ(world["fields"].size(), 4u);
    const auto& wood = world["fields"][3];
    EXPECT_EQ(wood["field"], "wood");
    EXPECT_EQ(wood["exhausted"], 1);
    const auto& tree = wood["nodes"][0];
    EXPECT_EQ(tree["size"], "big");
    EXPECT_EQ(tree["number"], 0);
    EXPECT_EQ(tree["hp"], 0);
    EXPECT_EQ(tree["exhausted"], true);
    EXPECT_EQ(tree["shown"], false);
    EXPECT_EQ(tree["position"].size(), 3u);
    const auto& stone = world["fields"][2];
    // Counts the small items as the last 18 nodes, so a list of 25 would give index 9 for
    // SmallItemControls[2].
    const auto& promised = stone["nodes"][stone["nodes"].size() - 18 + 2];
    EXPECT_EQ(promised["size"], "small");
    EXPECT_EQ(promised["number"], 2);
    EXPECT_EQ(promised["promised"], true);
    EXPECT_EQ(promised["used"], false);

    EXPECT_EQ(world["camera"]["fieldOfView"], 60.0f);
    EXPECT_FLOAT_EQ(world["camera"]["position"][2].get<float>(), -8.47f);

    EXPECT_EQ(world["sheep"]["kind"], "Cow");
    EXPECT_NEAR(world["sheep"]["nowTime"].get<float>(), 300.0f, 0.05f);
    EXPECT_EQ(world["ufo"]["kind"], "Fly");
    EXPECT_EQ(world["ufo"]["shown"], false);
    EXPECT_EQ(world["ufo"]["appearing"], false);
}

TEST(WorldDumpEmpty, BeforeTheLevelStartsTheDumpIsEmptyNotBroken) {
    ResetProcessState();
    nlohmann::json world = DumpWorld();
    world.update(DumpFunctions());
    // empty() holds for null too, so an absent key also passes.
    EXPECT_TRUE(world["functions"].empty());
    EXPECT_TRUE(world["fields"].empty());
    EXPECT_TRUE(world["camera"].is_null());
    EXPECT_TRUE(world["sheep"].is_null());
    // Leaves no state behind for later tests in the same process.
    ResetProcessState();
}

}  // namespace
