// Node values edited by hand: hit points, regrowth timers and exhausted counts come back in the
// range a run of the game writes, each with one error line, written back.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "world/BigItemControl.h"
#include "world/WorldTestSupport.h"

using platform::LogLevel;

namespace {

class DamagedNodesTest : public IslandTest {
  protected:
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
        s.SetInt("HPwood01", -1);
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
        {CollectCdt::wood, 0, "HPwood01", 0, "HPwood01 holds hit points -1, read as 0"},
        {CollectCdt::stone, 1, "HPstone11", 30, "HPstone11 holds hit points 31, read as 30"},
        {CollectCdt::Fruit, 0, "HPFruit01", 28,
         "HPFruit01 holds hit points 2147483647, read as 28"},
        {CollectCdt::Ore, 0, "HPOre01", 12, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(Big(c.kind, c.n).Hp(), c.hp);
        EXPECT_EQ(Store().GetInt(c.key, -9), c.hp);
        if (c.line) {
            EXPECT_TRUE(Logged(LogLevel::Error, c.line));
        }
    }
    EXPECT_EQ(Lines(LogLevel::Error).size(), 3u);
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
}

TEST_F(DamagedNodesTest, TheExhaustedCountStaysWithinTheFieldsLargeNodes) {
    BootWith([](platform::KeyValueStore& s) {
        s.SetInt("EXHAUSTNUMwood", -3);
        s.SetInt("EXHAUSTNUMstone", std::numeric_limits<int32_t>::max());
        s.SetInt("EXHAUSTNUMOre", 1);
    });
    const int rocks = static_cast<int>(Field(CollectCdt::stone).BigItemControls.size());
    EXPECT_EQ(Field(CollectCdt::wood).ExhaustNum(), 0);
    EXPECT_EQ(Field(CollectCdt::stone).ExhaustNum(), rocks);
    EXPECT_EQ(Field(CollectCdt::Ore).ExhaustNum(), 1);
    EXPECT_EQ(Store().GetInt("EXHAUSTNUMwood", -9), 0);
    EXPECT_EQ(Store().GetInt("EXHAUSTNUMstone", -9), rocks);
    EXPECT_EQ(Lines(LogLevel::Error).size(), 2u);
    EXPECT_TRUE(Logged(LogLevel::Error, "EXHAUSTNUMwood holds exhausted nodes -3, read as 0"));
    // A felled tree now counts from zero and regrows as it should.
    Big(CollectCdt::wood, 0).ToExhaust();
    EXPECT_EQ(Field(CollectCdt::wood).ExhaustNum(), 1);
    RunFrames(200, 0.25f);
    EXPECT_FALSE(Big(CollectCdt::wood, 0).IsExhaust());
    EXPECT_EQ(Field(CollectCdt::wood).ExhaustNum(), 0);
}

}  // namespace
