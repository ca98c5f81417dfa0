// SPDX-License-Identifier: MIT
// The shipped tables against what the game expects of them.
#include <gtest/gtest.h>

#include <set>

#include "foundation/refdata/RefBase.h"
#include "foundation/refdata/RefDataMgr.h"
#include "foundation/scene/LocalAssetMgr.h"
#include "support/TestSupport.h"

using platform::LogLevel;

namespace {

// Before a test body runs, SetUp loads the reference tables through RefDataMgr::InitBasic, which
// fills the static cacheMap of the row classes. The tests then read those maps directly, checking
// row counts, ids and order, and look up each row's icon in the UI atlas.
class DesignDataTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        RefDataMgr::Instance().InitBasic();
    }
};

TEST_F(DesignDataTest, TablesLoadCleanlyInTheOrderTheGameMapsThem) {
    EXPECT_TRUE(Lines(LogLevel::Error).empty()) << Lines(LogLevel::Error).front();
    ASSERT_EQ(RefBuild::cacheMap().size(), 12u);
    // Position counts as well as number: entry 0 must hold ItemID 100 and entry 11 must hold 111,
    // so swapped rows fail here even when none is lost.
    for (size_t i = 0; i < 12; ++i)
        EXPECT_EQ(RefBuild::cacheMap().at(i).second.ItemID, 100 + int(i));
    ASSERT_EQ(RefUpgrade::cacheMap().size(), 6u);
    std::set<int> ids;
    for (const auto& [id, row] : RefUpgrade::cacheMap()) ids.insert(row.ItemID);
    EXPECT_EQ(ids.size(), 6u);
    EXPECT_FALSE(RefBuildTips::cacheMap().empty());
}

TEST_F(DesignDataTest, EveryIconTheTablesNameIsInTheUiAtlas) {
    auto& assets = LocalAssetMgr::Instance();
    for (const auto& [id, row] : RefBuild::cacheMap())
        EXPECT_NE(assets.Load_UISprite("UI", row.Icon), nullptr) << row.Name << ": " << row.Icon;
    for (const auto& [id, row] : RefUpgrade::cacheMap())
        EXPECT_NE(assets.Load_UISprite("UI", row.Icon), nullptr) << row.Name << ": " << row.Icon;
}

}  // namespace
