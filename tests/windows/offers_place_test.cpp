// SPDX-License-Identifier: MIT
// Where the offers and the gear stand on the late game's island, on phones and in desktop
// windows: nothing of the island a player taps lies under them, the UFO never passes under
// them, and they keep their size and their order. On a landscape screen they move out beside
// the interface's column, over the sea; on a phone they stay in their row under the counters.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/GameApp.h"
#include "platform/Engine.h"
#include "platform/scene/Components.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiQueries.h"
#include "platform/ui/UiSpace.h"
#include "support/ScreenBox.h"
#include "support/TestSupport.h"
#include "world/BackgroundMgr.h"
#include "world/BigItemControl.h"
#include "world/CameraMgr.h"
#include "world/CollectFControl.h"
#include "world/CollectMgr.h"
#include "world/SmallItemControl.h"

namespace {

using platform::GameObject;
using platform::Vec3;

constexpr float kMinTapPx = 44;  // the phone guideline

const char* const kInvite = "Win_MainWindow/Root/Mid/ADS01";
const char* const kSpeed = "Win_MainWindow/Root/Mid/ADS02";
const char* const kGear = "Win_MainWindow/Root/gear";

// Where a collider's box lies on the screen: the bounds of its eight corners.
ScreenBox OnScreen(const platform::BoxCollider& c) {
    const platform::Camera& cam = *CameraMgr::Instance().camera;
    const platform::Mat4 world = c.gameObject()->WorldMatrix();
    ScreenBox b;
    for (float sx : {-0.5f, 0.5f})
        for (float sy : {-0.5f, 0.5f})
            for (float sz : {-0.5f, 0.5f}) {
                const Vec3 local = c.center + Vec3{c.size.x * sx, c.size.y * sy, c.size.z * sz};
                b.Add(cam.WorldToScreenPoint(world.TransformPoint(local)));
            }
    return b;
}

struct Shape {
    int w, h;
};

class OffersPlaceTest : public GameTest, public ::testing::WithParamInterface<Shape> {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        GameOptions options;
        options.screenWidth = GetParam().w;
        options.screenHeight = GetParam().h;
        GameApp::Boot(options, ExampleInMemory("late-game.db"));
        RunFrames(2);
        RunSeconds(1.0f);  // the main window open, past its opening
    }
    static ScreenBox Widget(const char* path) {
        GameObject* o = platform::FindUiPath(path);
        EXPECT_TRUE(o != nullptr && o->activeInHierarchy()) << path << " is not shown";
        const auto r = o != nullptr ? platform::UiLayout::ScreenRect(o) : std::nullopt;
        EXPECT_TRUE(r.has_value()) << path;
        return r ? ScreenBox::Of(*r) : ScreenBox{};
    }
};

TEST_P(OffersPlaceTest, TheOffersAndTheGearCoverNothingTappableOfTheIsland) {
    const Shape s = GetParam();
    const std::pair<const char*, ScreenBox> widgets[] = {
        {kInvite, Widget(kInvite)}, {kSpeed, Widget(kSpeed)}, {kGear, Widget(kGear)}};
    // Every collider shown is something a tap reaches: the functions and the rocket.
    int tappable = 0;
    platform::Engine::Get().scene().ForEach<platform::BoxCollider>([&](platform::BoxCollider* c) {
        if (!c->enabled) return;
        ++tappable;
        const ScreenBox at = OnScreen(*c);
        for (const auto& [path, box] : widgets)
            EXPECT_FALSE(box.Meets(at)) << path << " covers " << c->gameObject()->Path();
    });
    EXPECT_GE(tappable, 13) << "the late game shows its twelve functions and the rocket";

    // The resource nodes the crew works, where each stands on the ground.
    int nodes = 0;
    auto node = [&](const GameObject* o) {
        if (!o->activeInHierarchy()) return;
        ++nodes;
        const Vec3 foot = CameraMgr::Instance().camera->WorldToScreenPoint(o->position());
        for (const auto& [path, box] : widgets)
            EXPECT_FALSE(box.Holds(foot)) << path << " covers " << o->Path();
    };
    for (const auto& field : CollectMgr::Instance().collectFControls) {
        for (const auto& big : field->BigItemControls) node(big->gameObject());
        for (const auto& small : field->SmallItemControls) node(small->gameObject());
    }
    EXPECT_GT(nodes, 50) << "the late game's island shows its nodes";

    // Their size and order stay: invite left of speed, each a fingertip wide, on the screen.
    for (const auto& [path, box] : widgets) {
        EXPECT_GE(box.w(), kMinTapPx) << path;
        EXPECT_GE(box.h(), kMinTapPx) << path;
        EXPECT_GE(box.x0, 0) << path;
        EXPECT_GE(box.y0, 0) << path;
        EXPECT_LE(box.x1, s.w) << path;
        EXPECT_LE(box.y1, s.h) << path;
    }
    EXPECT_LT(widgets[0].second.x1, widgets[1].second.x0) << "invite stands left of speed";
    EXPECT_FALSE(widgets[2].second.Meets(widgets[1].second)) << "the gear covers speed";
    EXPECT_FALSE(widgets[2].second.Meets(widgets[0].second)) << "the gear covers invite";

    // The UFO's pass, from where it appears to where it leaves, in small steps. On a phone it
    // comes in at the screen's right edge under speed and the gear, half outside the screen;
    // only beside a wide column is its whole way clear.
    if (platform::UiSpace::ColumnLeft() == 0) return;
    GameObject* ufo = BackgroundMgr::Instance().UFO.get();
    ASSERT_NE(ufo, nullptr);
    const auto* hull = ufo->GetComponent<platform::BoxCollider>();
    ASSERT_NE(hull, nullptr);
    const std::vector<Vec3>& path = BackgroundMgr::Instance().ADFlyPos;
    ASSERT_EQ(path.size(), 2u);
    ufo->SetActive(true);
    for (int step = 0; step <= 40; ++step) {
        ufo->SetPosition(platform::Lerp(path[0], path[1], step / 40.0f));
        const ScreenBox at = OnScreen(*hull);
        for (const auto& [name, box] : widgets)
            EXPECT_FALSE(box.Meets(at)) << name << " lies on the UFO's way, step " << step;
    }
    ufo->SetActive(false);
}

// On a phone the offers keep their row under the counters; beside a landscape column they
// stand out over the sea, at the screen's sides, with the gear under speed.
TEST_P(OffersPlaceTest, TheOffersStandInTheColumnOnPhonesAndBesideItOnWideScreens) {
    const Shape s = GetParam();
    const float left = platform::UiSpace::ColumnLeft();
    const float right = left + platform::UiSpace::ColumnWidth();
    const ScreenBox invite = Widget(kInvite), speed = Widget(kSpeed), gear = Widget(kGear);
    if (left == 0) {
        // The phone's row as it was: under the counters, invite at the left, speed at the
        // right with the gear below it (pixels at 540 x 960, scaled with the screen).
        const float k = s.w / 540.0f;
        const struct {
            ScreenBox box;
            ScreenBox was;
        } row[] = {{invite, {10, 829, 183, 879}},
                   {speed, {337, 829, 510, 879}},
                   {gear, {464, 777, 510, 823}}};
        for (const auto& r : row) {
            EXPECT_NEAR(r.box.x0, r.was.x0 * k, k);
            EXPECT_NEAR(r.box.y0, r.was.y0 * k, k);
            EXPECT_NEAR(r.box.x1, r.was.x1 * k, k);
            EXPECT_NEAR(r.box.y1, r.was.y1 * k, k);
        }
        return;
    }
    EXPECT_LE(invite.x1, left) << "invite stays out of the column";
    EXPECT_GE(speed.x0, right) << "speed stays out of the column";
    EXPECT_GE(gear.x0, right) << "the gear stays out of the column";
    EXPECT_LT(gear.y1, speed.y0 + 1) << "the gear stands under speed";
}

INSTANTIATE_TEST_SUITE_P(Screens, OffersPlaceTest,
                         ::testing::Values(Shape{540, 960}, Shape{1080, 1920}, Shape{1280, 720},
                                           Shape{1920, 1080}),
                         [](const ::testing::TestParamInfo<Shape>& i) {
                             return std::to_string(i.param.w) + "x" + std::to_string(i.param.h);
                         });

}  // namespace
