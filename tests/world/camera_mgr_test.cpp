// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "foundation/scene/ObjectPool.h"
#include "platform/Engine.h"
#include "support/TestSupport.h"
#include "world/CameraMgr.h"

using platform::Vec3;

namespace {

// Checks how the camera fits its field of view to the screen shape, where it starts, how it moves
// with the Tower level and which points count as in view. Tests that need a live camera go through
// StartCamera, which sets the screen size before the managers start, because the field of view is
// taken from it. The limits of the two static rules are tested on plain numbers, with no camera at
// all.
class CameraMgrTest : public GameTest {
  protected:
    void StartCamera(int width, int height) {
        platform::Screen::SetSize(width, height);
        ObjectPool::Instance().Init();
        CameraMgr::Instance().Init();
    }
};

struct AspectCase {
    int width, height;
    float fieldOfView;
};

TEST_F(CameraMgrTest, FieldOfViewFollowsTheScreenShape) {
    const AspectCase cases[] = {
        {1080, 1920, 60},  // 0.5625
        {1080, 2400, 70},  // 0.45
        {1536, 2048, 62},  // 0.75
        {1000, 2000, 60},  // exactly 0.5
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // The managers are singletons, so each screen shape needs a clean process before a new
        // camera is built for it.
        ResetProcessState();
        StartCamera(c.width, c.height);
        ASSERT_TRUE(CameraMgr::Instance().camera);
        EXPECT_EQ(CameraMgr::Instance().camera->fieldOfView, c.fieldOfView);
    }
}

TEST_F(CameraMgrTest, TheFloatNearestSevenTenthsIsNotWideEnough) {
    const float nearest = 0.7f;
    // Guards the premise: as a float, 0.7 is stored slightly below the double 0.7. Measured
    // against the double it stays on the 60 degree side, and the next float up is the first to get
    // 62.
    ASSERT_LT(static_cast<double>(nearest), 0.7);
    EXPECT_EQ(CameraMgr::FieldOfViewFor(nearest), 60.0f);
    EXPECT_EQ(CameraMgr::FieldOfViewFor(std::nextafter(nearest, 1.0f)), 62.0f);
}

TEST_F(CameraMgrTest, StartsAtTheNearestPlaceWithTheTemplatesAngle) {
    StartCamera(1080, 1920);
    const auto& mgr = CameraMgr::Instance();
    EXPECT_EQ(mgr.transCamera->position(), mgr.NearestLocation);
    EXPECT_EQ(mgr.transCamera->name, "Main Camera(Clone)");
    EXPECT_EQ(mgr.transCamera->parent()->name, "Camera");
    EXPECT_FLOAT_EQ(mgr.transCamera->localEulerAngles.x, 45.0f);
    EXPECT_FLOAT_EQ(mgr.camera->farClipPlane, 40.0f);
}

TEST_F(CameraMgrTest, TowerLevelsMoveTheCameraAlongOneLine) {
    StartCamera(1080, 1920);
    auto& mgr = CameraMgr::Instance();
    // Two levels shift z by -1.565, from -10.035 at level 2 to -11.6 at level 4, so level 6 has to
    // land on -13.165.
    mgr.ChangeView(2);
    Vec3 p = mgr.transCamera->position();
    EXPECT_NEAR(p.x, 0.065f, 1e-5f);
    EXPECT_NEAR(p.y, 5.495f, 1e-5f);
    EXPECT_NEAR(p.z, -10.035f, 1e-5f);
    mgr.ChangeView(4);
    EXPECT_NEAR(mgr.transCamera->position().z, -11.6f, 1e-5f);
    mgr.ChangeView(6);  // no clamp: the line goes on
    EXPECT_NEAR(mgr.transCamera->position().z, -13.165f, 1e-4f);
    mgr.ChangeView(0);
    EXPECT_EQ(mgr.transCamera->position(), mgr.NearestLocation);
}

TEST_F(CameraMgrTest, ViewportRuleHasAFivePercentMargin) {
    struct Case {
        Vec3 viewport;
        bool inView;
    } cases[] = {
        {{0.05f, 0.5f, 10}, true},   {{0.049f, 0.5f, 10}, false}, {{0.95f, 0.95f, 10}, true},
        {{0.951f, 0.5f, 10}, false}, {{0.5f, 0.049f, 10}, false}, {{0.5f, 0.5f, -0.1f}, false},
        {{0.5f, 0.5f, 0}, true},     {{0.5f, 0.5f, 40}, true},    {{0.5f, 0.5f, 40.1f}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.viewport.x) + "," + std::to_string(c.viewport.y) + "," +
                     std::to_string(c.viewport.z));
        // The second argument is the far limit. Both ends of each range count as inside: 0.05 and
        // 0.95 across the screen, 0 and 40 in depth.
        EXPECT_EQ(CameraMgr::ViewportInView(c.viewport, 40), c.inView);
    }
}

TEST_F(CameraMgrTest, WorldPointsAreJudgedThroughTheCamera) {
    StartCamera(1080, 1920);
    auto& mgr = CameraMgr::Instance();
    EXPECT_TRUE(mgr.IsInView({0, 0, -2}));      // the camp fire, mid screen
    EXPECT_FALSE(mgr.IsInView({0, 0, -12}));    // behind the camera
    EXPECT_FALSE(mgr.IsInView({0, 0, -7.3f}));  // the front band of Tower level 1
    mgr.ChangeView(1);
    EXPECT_TRUE(mgr.IsInView({0, 0, -7.3f}));
}

TEST_F(CameraMgrTest, MissingTemplateLeavesNothingInView) {
    // An asset folder that does not exist: every template is missing.
    platform::Engine::Get().resources().SetRoot(
        (std::filesystem::temp_directory_path() / "liftoff-no-assets").string());
    // Starting comes after the root is swapped, since the template is loaded while the camera
    // manager starts.
    StartCamera(1080, 1920);
    EXPECT_FALSE(CameraMgr::Instance().IsInView({0, 0, -2}));
    CameraMgr::Instance().ChangeView(2);  // nothing to move, and no crash
    EXPECT_TRUE(
        Logged(platform::LogLevel::Error, "Failed Load_UIPrefab from Prefab/Camera/Main Camera"));
}

}  // namespace
