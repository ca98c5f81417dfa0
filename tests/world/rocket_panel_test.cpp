// SPDX-License-Identifier: MIT
// The rocket's offer panel as a player meets it on the late game's island at 540 x 960 and
// 1080 x 1920: the whole panel is its build button, tapped anywhere on it, at least 44 pixels
// each way, and the rocket stands clear above it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/GameApp.h"
#include "platform/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"
#include "support/ScreenBox.h"
#include "support/TestSupport.h"
#include "world/CameraMgr.h"

namespace {

using platform::GameObject;
using platform::Vec3;

constexpr float kUnitsPerMetre = 350;  // the panel's canvas
constexpr float kMinTapPx = 44;        // the phone guideline

class RocketPanelTest : public GameTest, public ::testing::WithParamInterface<std::pair<int, int>> {
  protected:
    static Vec3 Screen(const GameObject* o, Vec3 local) {
        return CameraMgr::Instance().camera->WorldToScreenPoint(
            o->WorldMatrix().TransformPoint(local));
    }
};

TEST_P(RocketPanelTest, TheWholePanelIsABigButtonBelowTheRocket) {
    GameOptions options;
    options.screenWidth = GetParam().first;
    options.screenHeight = GetParam().second;
    GameApp::Boot(options, ExampleInMemory("late-game.db"));  // the rocket is offered
    RunFrames(2);
    GameObject* panel = platform::Engine::Get().scene().FindPath("Background/Rocket(Clone)/Txt");
    GameObject* tapArea =
        platform::Engine::Get().scene().FindPath("Background/Rocket(Clone)/Txt/tap area");
    GameObject* stage =
        platform::Engine::Get().scene().FindPath("Background/Rocket(Clone)/stage 1");
    ASSERT_TRUE(panel && tapArea && stage);
    ASSERT_TRUE(panel->activeInHierarchy()) << "the late game offers the rocket";

    // The button's face covers the canvas, 820 x 420 units; the tap area is the same, in metres.
    GameObject* face = panel->Find("bg");
    ASSERT_NE(face, nullptr);
    const auto* image = face->GetComponent<platform::Image>();
    const auto* rect = face->GetComponent<platform::RectTransform>();
    ASSERT_TRUE(image && rect);
    EXPECT_EQ(image->spriteName(), "button");
    EXPECT_EQ(rect->anchorMin.x, 0);
    EXPECT_EQ(rect->anchorMin.y, 0);
    EXPECT_EQ(rect->anchorMax.x, 1);
    EXPECT_EQ(rect->anchorMax.y, 1);
    ScreenBox button, tap, drawn;
    const float w = 410 / kUnitsPerMetre, h = 210 / kUnitsPerMetre;
    for (Vec3 corner : {Vec3{-w, -h, 0}, Vec3{w, -h, 0}, Vec3{-w, h, 0}, Vec3{w, h, 0}}) {
        button.Add(Screen(panel, corner));
        drawn.Add(Screen(panel, corner));
    }
    const auto* box = tapArea->GetComponent<platform::BoxCollider>();
    ASSERT_NE(box, nullptr);
    for (float sx : {-0.5f, 0.5f})
        for (float sy : {-0.5f, 0.5f})
            tap.Add(Screen(tapArea, box->center + Vec3{box->size.x * sx, box->size.y * sy, 0}));
    EXPECT_GE(button.w(), kMinTapPx);
    EXPECT_GE(button.h(), kMinTapPx);
    EXPECT_NEAR(tap.w(), button.w(), 1.0f);
    EXPECT_NEAR(tap.h(), button.h(), 1.0f);

    // The title's tab rises 360 units above the centre; the rocket's hull, its rim and the
    // scaffold's walkway stand above all of it.
    drawn.Add(Screen(panel, {0, 360 / kUnitsPerMetre, 0}));
    for (const char* part : {"hull rim", "walkway", "scaffold 0", "scaffold 1"}) {
        GameObject* p = stage->Find(part);
        ASSERT_NE(p, nullptr) << part;
        const Vec3 at = Screen(p, {});
        EXPECT_FALSE(drawn.Holds(at)) << part << " at " << at.x << ", " << at.y;
        EXPECT_GT(at.y, drawn.y1 - 0.5f * drawn.h()) << part;
    }

    // A tap anywhere on the button reaches the tap area first: nothing stands in front.
    const platform::Camera& cam = *CameraMgr::Instance().camera;
    for (float fx : {0.1f, 0.5f, 0.9f})
        for (float fy : {0.1f, 0.5f, 0.9f}) {
            const auto ray = cam.ScreenPointToRay(
                {button.x0 + fx * (button.w()), button.y0 + fy * (button.h())});
            platform::RaycastHit hit;
            ASSERT_TRUE(platform::Physics::Raycast(ray.origin, ray.direction, hit));
            EXPECT_EQ(hit.object, tapArea) << fx << ", " << fy << ": " << hit.object->Path();
        }
}

INSTANTIATE_TEST_SUITE_P(PhoneSizes, RocketPanelTest,
                         ::testing::Values(std::make_pair(540, 960), std::make_pair(1080, 1920)));

}  // namespace
