// SPDX-License-Identifier: MIT
// Node values edited by hand: hit points, regrowth timers and exhausted counts come back in the
// range a run of the game writes, each with one error line, written back.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "world/BigItemControl.h"
#include "world/WorldDump.h"
#include "world/WorldTestSupport.h"

using platform::LogLevel;

namespace {

class DamagedNodesTest : public IslandTest {
  protected:
    // Each test boots on its own prepared store instead of a fresh one.
    void SetUp() override { GameTest::SetUp(); }
    // Boots on a store that holds only `prepare`'s values.
    template <class F>
    static void BootWith(F prepare) {
        auto store = std::make_unique<platform::MemoryStore>();
        prepare(*store);
        Boot(std::move(store));
    }
    static BigItemControl& Big(CollectCdt kind, int n) { return *Field(kind).BigItemControls[n]; }
};

TEST_F(DamagedNodesTest, HitPointsStayBetweenNothingAndFull) {
    BootWith([](platform::KeyValueStore& s) {
        s.SetInt("HPstone11", 31);
        s.SetInt("HPFruit01", std::numeric_limits<int32_t>::max());
        s.SetInt("HPOre01", 12);
    });
    const struct {
        CollectCdt kind;
        int n;
        const char* key;
        int hp;
        const char* line;
    } cases[] = {
        {CollectCdt::stone, 1, "HPstone11", 30, "HPstone11 holds hit points 31, read as 30"},
        {CollectCdt::Fruit, 0, "HPFruit01", 28,
         "HPFruit01 holds hit points 2147483647, read as 28"},
        {CollectCdt::Ore, 0, "HPOre01", 12, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(Big(c.kind, c.n).Hp(), c.hp);
        EXPECT_EQ(Store().GetInt(c.key, -9), c.hp);
        EXPECT_FALSE(Big(c.kind, c.n).IsExhaust());
        if (c.line) {
            EXPECT_TRUE(Logged(LogLevel::Error, c.line));
        }
    }
    EXPECT_EQ(Lines(LogLevel::Error).size(), 2u);
}

TEST_F(DamagedNodesTest, ANodeLeftAtZeroWithoutRegrowingRegrows) {
    // -1 is no value a hit leaves; 0 without the flag is what a kill inside the exhaustion
    // leaves. Either way the node would stand hidden for good.
    for (int32_t stored : {-1, 0}) {
        SCOPED_TRACE(stored);
        ResetProcessState();
        BootWith([stored](platform::KeyValueStore& s) { s.SetInt("HPwood01", stored); });
        BigItemControl& tree = Big(CollectCdt::wood, 0);
        EXPECT_EQ(tree.Hp(), 0);
        EXPECT_TRUE(tree.IsExhaust());
        EXPECT_EQ(Store().GetInt("HPwood01", -9), 0);
        EXPECT_EQ(Store().GetInt("ISEXHAUSTwood01", -9), 1);
        EXPECT_EQ(Field(CollectCdt::wood).ExhaustNum(), 1);
        std::vector<std::string> lines = {
            "HPwood01 holds hit points 0 but ISEXHAUSTwood01 is not set; the node regrows",
            "EXHAUSTNUMwood holds exhausted nodes 0, read as 1"};
        if (stored < 0) lines.insert(lines.begin(), "HPwood01 holds hit points -1, read as 0");
        EXPECT_EQ(Lines(LogLevel::Error), lines);
        RunFrames(200, 0.25f);
        EXPECT_FALSE(tree.IsExhaust());
        EXPECT_EQ(tree.Hp(), 30);
    }
}

TEST_F(DamagedNodesTest, ARegrowthTimerIsFiniteAndNeverBelowZero) {
    const float inf = std::numeric_limits<float>::infinity();
    BootWith([inf](platform::KeyValueStore& s) {
        s.SetFloat("BIGNOWTIMEwood01", -inf);
        s.SetFloat("BIGNOWTIMEwood11", -3.5f);
        s.SetFloat("BIGNOWTIMEstone01", inf);
        s.SetFloat("BIGNOWTIMEstone11", 20.0f);
    });
    EXPECT_EQ(Big(CollectCdt::wood, 0).BigNowTime(), 0.0f);
    EXPECT_EQ(Big(CollectCdt::wood, 1).BigNowTime(), 0.0f);
    EXPECT_EQ(Big(CollectCdt::stone, 0).BigNowTime(), std::numeric_limits<float>::max());
    EXPECT_EQ(Big(CollectCdt::stone, 1).BigNowTime(), 20.0f);
    EXPECT_EQ(Store().GetFloat("BIGNOWTIMEwood01", -9), 0.0f);
    EXPECT_TRUE(std::isfinite(Store().GetFloat("BIGNOWTIMEstone01", inf)));
    EXPECT_EQ(Lines(LogLevel::Error),
              (std::vector<std::string>{
                  "BIGNOWTIMEstone01 holds regrowth seconds inf, read as 3.4028235e+38",
                  "BIGNOWTIMEwood01 holds regrowth seconds -inf, read as 0",
                  "BIGNOWTIMEwood11 holds regrowth seconds -3.5, read as 0"}));
    // Every timer "dump state" shows is a number (an infinity would print as null).
    int timers = 0;
    std::function<void(const nlohmann::json&)> visit = [&](const nlohmann::json& j) {
        if (j.is_object() && j.contains("regrowth")) {
            EXPECT_TRUE(j["regrowth"].is_number()) << j.dump();
            ++timers;
        }
        if (j.is_structured())
            for (const auto& child : j) visit(child);
    };
    visit(DumpWorld());
    EXPECT_GT(timers, 4);
}

TEST_F(DamagedNodesTest, TheExhaustedCountIsTheNumberOfNodesRegrowing) {
    BootWith([](platform::KeyValueStore& s) {
        s.SetInt("EXHAUSTNUMwood", -3);
        s.SetInt("HPwood11", 0);
        s.SetInt("ISEXHAUSTwood11", 1);
        s.SetInt("EXHAUSTNUMstone", std::numeric_limits<int32_t>::max());
        s.SetInt("EXHAUSTNUMOre", 1);
        s.SetInt("HPOre01", 0);
        s.SetInt("ISEXHAUSTOre01", 1);
    });
    EXPECT_EQ(Field(CollectCdt::wood).ExhaustNum(), 1);
    EXPECT_EQ(Field(CollectCdt::stone).ExhaustNum(), 0);
    EXPECT_EQ(Field(CollectCdt::Ore).ExhaustNum(), 1);
    EXPECT_EQ(Store().GetInt("EXHAUSTNUMwood", -9), 1);
    EXPECT_EQ(Store().GetInt("EXHAUSTNUMstone", -9), 0);
    EXPECT_EQ(
        Lines(LogLevel::Error),
        (std::vector<std::string>{"EXHAUSTNUMstone holds exhausted nodes 2147483647, read as 0",
                                  "EXHAUSTNUMwood holds exhausted nodes -3, read as 1"}));
    // With the count right, the felled tree regrows and the count returns to zero.
    RunFrames(200, 0.25f);
    EXPECT_FALSE(Big(CollectCdt::wood, 1).IsExhaust());
    EXPECT_EQ(Field(CollectCdt::wood).ExhaustNum(), 0);
    EXPECT_EQ(Field(CollectCdt::stone).ExhaustNum(), 0);
}

}  // namespace
