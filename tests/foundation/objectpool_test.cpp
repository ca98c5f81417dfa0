// SPDX-License-Identifier: MIT
#include "foundation/scene/ObjectPool.h"

#include <gtest/gtest.h>

#include "foundation/scene/ToolMgr.h"
#include "platform/Engine.h"
#include "support/TestSupport.h"

using platform::GameObject;
using platform::LogLevel;

namespace {

// Takes objects from ObjectPool, gives them back and takes them again, checking identity, parent,
// position and active state. SetUp points Prefab/Things/ at a fixture folder before it initialises
// the pool and creates the parent that receives the instances. The plain ToolMgr test does not use
// this fixture.
class ObjectPoolTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        platform::Engine::Get().resources().SetOverride("Prefab/Things/",
                                                        FixturePath("pool/Things"));
        ObjectPool::Instance().Init();
        parent = platform::CurrentScene().CreateObject("parent");
    }
    GameObject* parent = nullptr;
};

TEST_F(ObjectPoolTest, RecycledInstancesComeBackOldestFirstUnderTheNewParent) {
    ObjectPool& pool = ObjectPool::Instance();
    GameObject* a = pool.GetGO("Things", "crate", parent, false);
    GameObject* b = pool.GetGO("Things", "crate", parent, false);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name, "crate(Clone)");
    // A new instance keeps the position stored in its template, (1, 2, 3).
    EXPECT_EQ(a->position(), (platform::Vec3{1, 2, 3}));
    pool.Recycle(a, true);
    pool.Recycle(b, true);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(a->parent(), pool.poolTrans);

    GameObject* again = pool.GetGO("Things", "crate", parent, true);
    // The pool is a queue: a went back before b, so a comes out first and b on the next request.
    EXPECT_EQ(again, a);
    EXPECT_TRUE(again->activeSelf());
    EXPECT_EQ(again->parent(), parent);
    EXPECT_EQ(again->localPosition, (platform::Vec3{0, 0, 0}));
    EXPECT_EQ(pool.GetGO("Things", "crate", parent, false), b);
}

TEST_F(ObjectPoolTest, MissingOrMalformedTemplatesYieldNothingWithTheirLine) {
    ObjectPool& pool = ObjectPool::Instance();
    EXPECT_EQ(pool.GetGO("Things", "nothing", parent, false), nullptr);
    EXPECT_TRUE(Logged(LogLevel::Error, "Failed Load_UIPrefab from Prefab/Things/nothing"));
    EXPECT_EQ(pool.GetGO("Things", "notatree", parent, false), nullptr);
    // Text that is not an object tree gives the same error line as an absent file, and neither
    // leaves a half-built child under the parent.
    EXPECT_TRUE(Logged(LogLevel::Error, "Failed Load_UIPrefab from Prefab/Things/notatree"));
    EXPECT_EQ(parent->childCount(), 0u);
}

TEST(ToolMgrTest, ScreenToUiAndRotationInThePlane) {
    // Without the fixture's SetUp, the process state has to be reset by hand.
    ResetProcessState();
    platform::Screen::SetSize(1080, 1920);
    platform::Vec2 centre = ToolMgr::ScreenToUI({540, 960});
    EXPECT_NEAR(centre.x, 0, 1e-4);
    EXPECT_NEAR(centre.y, 0, 1e-4);
    platform::Vec2 corner = ToolMgr::ScreenToUI({0, 0});
    // The UI origin is the screen centre and the UI is 750 units wide, so pixel x 0 maps to -375.
    EXPECT_NEAR(corner.x, -375, 1e-4);
    EXPECT_NEAR(corner.y, -ToolMgr::curWindowScaleY() / 2, 1e-3);
    // Positive angles turn counter-clockwise: 90 degrees takes (0, 1) to (-1, 0).
    platform::Vec3 r = ToolMgr::GetRotPos({0, 1, 0}, {0, 0, 0}, 90, false);
    EXPECT_NEAR(r.x, -1, 1e-5);
    EXPECT_NEAR(r.y, 0, 1e-5);
    platform::Vec2 back = ToolMgr::UIToScreen(ToolMgr::ScreenToUI({123, 456}));
    EXPECT_NEAR(back.x, 123, 1e-3);
    EXPECT_NEAR(back.y, 456, 1e-3);
}

}  // namespace
