// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "workers/WorkersDump.h"
#include "workers/WorkersTestSupport.h"

namespace {

// Boots two crew and one waiting friend, runs DumpWorkers once and pins down the JSON it returns:
// one full worker entry, spot checks on two others, and the roster's counters and settings.
class WorkersDumpTest : public CrewTest {};

TEST_F(WorkersDumpTest, EveryBodyAndTheRosterAreDumped) {
    Boot({{{kWoodStorageLv, 1}, {"PLAYERNUM", 2}, {"NEWFRIENDNUM", 1}}});
    const nlohmann::json dump = DumpWorkers();
    // Eleven roster bodies come first and the lent worker, bh 50, is last at index 11.
    ASSERT_EQ(dump["workers"].size(), 12u);
    const nlohmann::json& first = dump["workers"][0];
    EXPECT_EQ(first["bh"], 0);
    EXPECT_EQ(first["show"], "Enable");
    EXPECT_EQ(first["sched"], "Work");
    EXPECT_EQ(first["work"], "PickSmall");
    EXPECT_EQ(first["things"], "None");
    EXPECT_EQ(first["material"], "Wood");
    EXPECT_EQ(first["moving"], true);
    EXPECT_EQ(first["position"].size(), 3u);
    EXPECT_EQ(first["bag"],
              (nlohmann::json{{"Wood", 0}, {"Stone", 0}, {"Food", 0}, {"Ore", 0}, {"Metal", 0}}));
    EXPECT_EQ(first["speed"], 1.0);
    EXPECT_EQ(first["tool"], "None");
    // Crew fill indexes 0 and 1, so index 2 is the friend still waiting, which is dumped as
    // Disable.
    EXPECT_EQ(dump["workers"][2]["show"], "Disable");
    EXPECT_EQ(dump["workers"][11]["bh"], 50);
    EXPECT_EQ(dump["roster"], (nlohmann::json{{"PlayerNum", 2},
                                              {"NewFriendNum", 1},
                                              {"workThings", "None"},
                                              {"getMatCdt", "Small"},
                                              {"InitSpeed", 1.0}}));
}

}  // namespace
