// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "foundation/scene/ToolMgr.h"
#include "platform/scene/Components.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiQueries.h"
#include "platform/ui/UiSpace.h"

using platform::GameObject;
using platform::UiSpace;
using platform::Vec2;

namespace {

// Checks the conversions between screen, interface, canvas and world points, then the calls that
// find, read and press widgets by path or by point. The conversion tests hold UiSpace against
// ToolMgr or against positions worked out by hand, and some send the result back to where it came
// from. The query tests share a fixture that builds one window and counts the presses of its
// button, so a press shows in the counter whichever call caused it.
class UiSpaceTest : public UiTest, public ::testing::WithParamInterface<Vec2> {};

TEST_P(UiSpaceTest, AgreesWithTheGameToolsBothWays) {
    for (auto [w, h] : {std::pair{1080, 1920}, std::pair{1536, 2048}, std::pair{800, 600}}) {
        platform::Screen::SetSize(w, h);
        Vec2 s = GetParam();
        Vec2 ui = UiSpace::ScreenToUi(s);
        Vec2 tool = ToolMgr::ScreenToUI(s);
        EXPECT_NEAR(ui.x, tool.x, 1e-3f);
        EXPECT_NEAR(ui.y, tool.y, 1e-3f);
        Vec2 back = UiSpace::UiToScreen(ui);
        EXPECT_NEAR(back.x, s.x, 1e-2f);
        EXPECT_NEAR(back.y, s.y, 1e-2f);
    }
}

// (540, 960) is the middle of the 1080x1920 screen but lies outside the 800x600 one, as do (1000,
// 37) and (12.5, 1900). The conversions must therefore carry on past the edges: a clamped point
// would not come back to itself.
INSTANTIATE_TEST_SUITE_P(Points, UiSpaceTest,
                         ::testing::Values(Vec2{0, 0}, Vec2{540, 960}, Vec2{1000, 37},
                                           Vec2{12.5f, 1900}));

TEST_F(UiTest, WorldPointsMeetTheInterfaceWhereTheCameraSeesThem) {
    GameObject* cam = platform::Engine::Get().scene().CreateObject("cam");
    cam->localPosition = {0, 10, -10};
    cam->localEulerAngles = {45, 0, 0};
    auto* camera = cam->AddComponent<platform::Camera>();
    for (platform::Vec3 p : {platform::Vec3{0, 0, 0}, platform::Vec3{3, 1, 2}}) {
        platform::Vec3 a = UiSpace::WorldToUi(p, *camera);
        platform::Vec3 b = ToolMgr::WorldPosToUI(p, *camera);
        EXPECT_NEAR(a.x, b.x, 1e-3f);
        EXPECT_NEAR(a.y, b.y, 1e-3f);
        EXPECT_EQ(a.z, 0);
    }
    // From (0, 10, -10), pitched down 45 degrees, the camera looks straight at the world's origin,
    // so that point must land on the interface's own origin, the middle of the screen.
    platform::Vec3 centre = UiSpace::WorldToUi({0, 0, 0}, *camera);
    EXPECT_NEAR(centre.x, 0, 1e-3f);
    EXPECT_NEAR(centre.y, 0, 1e-3f);
}

TEST_F(UiTest, CanvasUnitsAndWorldPositionsConvertThroughTheRoot) {
    GameObject* root = Root(0.01f);
    root->localPosition = {0, 0, 5};
    // The root's scale and position both count: 100 * 0.01 = 1, -50 * 0.01 = -0.5, and z is the
    // root's own 5.
    platform::Vec3 w = UiSpace::CanvasToWorld(*root, {100, -50});
    EXPECT_NEAR(w.x, 1.0f, 1e-5f);
    EXPECT_NEAR(w.y, -0.5f, 1e-5f);
    EXPECT_NEAR(w.z, 5.0f, 1e-5f);
    Vec2 back = UiSpace::WorldToCanvas(*root, w);
    EXPECT_NEAR(back.x, 100, 1e-3f);
    EXPECT_NEAR(back.y, -50, 1e-3f);
}

class UiQueryTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        GameObject* layer = Layer("normalCanvas", 0, Root());
        nlohmann::json win = Box("Win_Main", {{"stretch", true}});
        nlohmann::json button =
            Box("entity", {{"size", {200, 100}}}, {{{"type", "Image"}}, {{"type", "Button"}}});
        button["children"] = nlohmann::json::array(
            {Box("label", {{"size", {200, 100}}}, {{{"type", "Text"}, {"text", "CRAFT"}}})});
        nlohmann::json hidden = Box("hidden", {{"size", {10, 10}}}, {{{"type", "Button"}}});
        hidden["active"] = false;
        // The list takes copies, so the button's children and the hidden widget's active flag have
        // to be set before this line.
        win["children"] = {button, hidden, Box("plain", {{"size", {10, 10}}})};
        Make(win, layer);
        FindButton("Win_Main/entity")->AddListener([this] { ++pressed; });
    }
    // The path must name an existing object, because the result of the search is used unchecked.
    static platform::Button* FindButton(const std::string& path) {
        return platform::FindUiPath(path)->GetComponent<platform::Button>();
    }
    int pressed = 0;
};

TEST_F(UiQueryTest, PathsAreFoundFromTheRootsOrBelowThem) {
    EXPECT_EQ(platform::FindUiPath("UIRoot/normalCanvas/Win_Main/entity"),
              platform::FindUiPath("Win_Main/entity"));
    EXPECT_NE(platform::FindUiPath("Win_Main"), nullptr);
    EXPECT_EQ(platform::FindUiPath("Win_Main/nothing"), nullptr);
    EXPECT_EQ(platform::FindUiPath(""), nullptr);
}

// The count is 1 with no frame run in between, so TapPath presses at once, unlike TapScreen. The
// good press comes first because the button is left not interactable at the end, and the last
// count shows that no refusal reached the listener.
TEST_F(UiQueryTest, TapPathPressesButtonsAndSaysWhyNot) {
    EXPECT_EQ(platform::TapPath("Win_Main/entity"), "");
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(platform::TapPath("Win_Main/missing"), "no object at Win_Main/missing");
    EXPECT_EQ(platform::TapPath("Win_Main/hidden"), "not shown: Win_Main/hidden");
    EXPECT_EQ(platform::TapPath("Win_Main/plain"), "not a button: Win_Main/plain");
    FindButton("Win_Main/entity")->interactable = false;
    EXPECT_EQ(platform::TapPath("Win_Main/entity"), "button not interactable: Win_Main/entity");
    EXPECT_EQ(pressed, 1);
}

TEST_F(UiQueryTest, TextAndShownReadTheTree) {
    EXPECT_EQ(platform::TextAt("Win_Main/entity/label"), "CRAFT");
    EXPECT_EQ(platform::TextAt("Win_Main/entity"), "CRAFT");  // the label below it
    EXPECT_EQ(platform::TextAt("Win_Main/plain"), std::nullopt);
    EXPECT_EQ(platform::ShownAt("Win_Main/entity"), true);
    // A hidden object gives false and a missing one nullopt. The two never compare equal, so this
    // line also proves that the object was found.
    EXPECT_EQ(platform::ShownAt("Win_Main/hidden"), false);
    EXPECT_EQ(platform::ShownAt("Win_Main/none"), std::nullopt);
}

TEST_F(UiQueryTest, TapScreenGoesThroughTheInterfaceFirst) {
    platform::UiInput::Install();
    // The button's 200x100 units cover 288x144 pixels around the middle, so (540, 960) hits it,
    // even with the label spread over it, while (5, 5) falls outside.
    EXPECT_TRUE(platform::TapScreen({540, 960}));
    EXPECT_EQ(pressed, 0);  // routed with the next frame
    RunFrames(1);
    EXPECT_EQ(pressed, 1);
    EXPECT_FALSE(platform::TapScreen({5, 5}));
    RunFrames(1);
    EXPECT_EQ(pressed, 1);
    auto dump = platform::DumpUi();
    ASSERT_EQ(dump.size(), 2u);
    EXPECT_EQ(dump[1]["text"], "CRAFT");
}

}  // namespace
