// SPDX-License-Identifier: MIT
#include "economy/CulMgr.h"
#include "economy/CurrencyMgr.h"
#include "economy/EconomyTestSupport.h"
#include "support/TestSupport.h"

using platform::LogLevel;

// Checks the stock of wood, stone, food and ore: saved amounts, maxima and the room still open to
// workers. Num is what is held, NumMax the capacity and UseNum the unclaimed room.
// UseMatToDecrease claims room, DecreaseMatNum changes the stock, saves it and sends messages, and
// SetMaxNum counts the room afresh. JudgeHaveMat and JudgeMatNum then name a material with room
// and how much there is.
class CurrencyTest : public GameTest {
  protected:
    CurrencyMgr& stock() { return CurrencyMgr::Instance(); }
    MatNum& entry(PickCdt m) { return *stock().GetMatNum(m); }
};

TEST_F(CurrencyTest, FreshStoreCreatesTheFourStockKeysAtZero) {
    stock().Init();
    ASSERT_EQ(stock().matNums.size(), 4u);
    for (int bh = 0; bh < 4; ++bh) {
        EXPECT_EQ(stock().matNums[bh].bh, bh);
        EXPECT_EQ(stock().matNums[bh].NUM, "NUM" + std::to_string(bh));
        // The default of -1 tells a key written as 0 from one that was never created.
        EXPECT_EQ(Store().GetInt("NUM" + std::to_string(bh), -1), 0);
        EXPECT_EQ(stock().matNums[bh].NumMax, 0);
    }
    EXPECT_EQ(stock().JudgeHaveMat(), PickCdt::None);
    EXPECT_EQ(stock().JudgeMatNum(), 0);
}

TEST_F(CurrencyTest, SavedStockResumesWithoutAnyStorage) {
    Store().SetInt("NUM2", 12);
    stock().Init();
    // Resumed stock is not cut to the maximum, which is still 0 because no storage has been set.
    EXPECT_EQ(stock().GetMat(PickCdt::Food), 12);
    EXPECT_EQ(entry(PickCdt::Food).NumMax, 0);
}

// Food wins with 1 unit of room against 10 for wood. Once that unit is claimed its room is 0, and
// wood is named instead.
TEST_F(CurrencyTest, FoodIsAskedForFirst) {
    stock().Init();
    entry(PickCdt::Wood).SetMaxNum(10);
    entry(PickCdt::Food).SetMaxNum(1);
    EXPECT_EQ(stock().JudgeHaveMat(), PickCdt::Food);
    EXPECT_EQ(stock().JudgeMatNum(), 1);
    stock().UseMatToDecrease(PickCdt::Food, 1);
    EXPECT_EQ(stock().JudgeHaveMat(), PickCdt::Wood);
    EXPECT_EQ(stock().JudgeMatNum(), 10);
}

TEST_F(CurrencyTest, ANewCapacityForgetsOutstandingClaims) {
    stock().Init();
    CulMgr::Instance().SetWoodStorage(3);
    // Despite the name, a positive amount adds to the stock. It leaves UseNum at 21, so the two
    // claims that follow bring it to 21 - 5 - 6 = 10.
    stock().DecreaseMatNum(PickCdt::Wood, 5);
    stock().UseMatToDecrease(PickCdt::Wood, 5);  // the delivery filled claimed room
    stock().UseMatToDecrease(PickCdt::Wood, 6);
    EXPECT_EQ(entry(PickCdt::Wood).UseNum, 10);
    CulMgr::Instance().SetWoodStorage(4);
    EXPECT_EQ(entry(PickCdt::Wood).NumMax, 28);
    // Room is recounted as capacity minus stock, 28 - 5 = 23. The claim of 6 not yet delivered is
    // dropped; keeping it would give 17.
    EXPECT_EQ(entry(PickCdt::Wood).UseNum, 23);
}

TEST_F(CurrencyTest, ClaimsAreGivenBackWithANegativeAmount) {
    stock().Init();
    entry(PickCdt::Ore).SetMaxNum(10);
    stock().UseMatToDecrease(PickCdt::Ore, 4);
    stock().UseMatToDecrease(PickCdt::Ore, -3);
    // 10 - 4 + 3 = 9. Claims move the room alone, so the stock remains 0.
    EXPECT_EQ(entry(PickCdt::Ore).UseNum, 9);
    EXPECT_EQ(stock().GetMat(PickCdt::Ore), 0);
}

struct StockChange {
    PickCdt material;
    int amount;
    std::vector<std::string> messages;
};

// A food change also refreshes the upgrades, after the top view. Negative amounts start from 0 and
// go below it: the stock has no floor, and the negative value is saved too.
TEST_F(CurrencyTest, EveryStockChangeIsSavedAndAnnounced) {
    const StockChange cases[] = {
        {PickCdt::Wood, 4, {"MainTopView"}},
        {PickCdt::Food, -3, {"MainTopView", "UpgradeRefresh"}},
        {PickCdt::Food, 3, {"MainTopView", "UpgradeRefresh"}},
        {PickCdt::Ore, -1, {"MainTopView"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(EnumName(c.material) + " " + std::to_string(c.amount));
        // A fresh state for each case means the stock afterwards equals the amount itself.
        ResetProcessState();
        stock().Init();
        BusRecorder bus;
        bus.Listen();
        stock().DecreaseMatNum(c.material, c.amount);
        EXPECT_EQ(bus.messages, c.messages);
        EXPECT_EQ(stock().GetMat(c.material), c.amount);
        EXPECT_EQ(Store().GetInt("NUM" + std::to_string(ToInt(c.material)), 99), c.amount);
    }
}

TEST_F(CurrencyTest, StockIsNotBoundedByCapacity) {
    stock().Init();
    entry(PickCdt::Food).SetMaxNum(20);
    stock().DecreaseMatNum(PickCdt::Food, 25);
    EXPECT_EQ(stock().GetMat(PickCdt::Food), 25);
    EXPECT_EQ(entry(PickCdt::Food).UseNum, 20);  // room is only recounted by a new capacity
    entry(PickCdt::Food).SetMaxNum(20);
    // Setting the same capacity still recounts: 20 - 25 = -5. Negative room counts as none, so no
    // material is asked for.
    EXPECT_EQ(entry(PickCdt::Food).UseNum, -5);
    EXPECT_EQ(stock().JudgeHaveMat(), PickCdt::None);
}

TEST_F(CurrencyTest, MaterialsWithoutStockChangeNothing) {
    stock().Init();
    BusRecorder bus;
    bus.Listen();
    // Neither value has a stock entry: claims and changes send no message, the amount reads as 0
    // and an error names the material.
    for (PickCdt m : {PickCdt::Metal, PickCdt::None}) {
        stock().UseMatToDecrease(m, 1);
        stock().DecreaseMatNum(m, 2);
        EXPECT_EQ(stock().GetMat(m), 0);
    }
    EXPECT_TRUE(bus.messages.empty());
    EXPECT_TRUE(Logged(LogLevel::Error, "CurrencyMgr has no stock of Metal"));
    EXPECT_TRUE(Logged(LogLevel::Error, "CurrencyMgr has no stock of None"));
}
