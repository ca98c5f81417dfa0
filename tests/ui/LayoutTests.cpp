// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiSpace.h"

using platform::GameObject;
using platform::UiLayout;
using platform::UiRect;
using platform::UiSpace;
using platform::Vec2;
using platform::Vec3;

namespace {

// Checks where UiLayout puts widgets on the screen and in the world, for different anchors, screen
// sizes, scales and parents. The tests build a tree from JSON nodes, let the layout run through
// Build, ScreenRect or a plain frame, and compare pixel rectangles or object positions. Pixel y
// grows upwards from the bottom edge, and at 1080 pixels wide a canvas unit is 1.44 pixels.
// Positions changed by hand after a layout must survive the next one.
void ExpectRect(const UiRect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 0.01f);
    EXPECT_NEAR(r.y, y, 0.01f);
    EXPECT_NEAR(r.w, w, 0.01f);
    EXPECT_NEAR(r.h, h, 0.01f);
}

// One anchor setup and where it must land. The rectangle and position are in canvas units, the
// position being the offset of the widget's pivot from its anchor.
struct RectCase {
    const char* what;
    nlohmann::json rect;
    nlohmann::json position;
    UiRect expected;  // pixels on a 1080 x 1920 screen
};

class RectLayoutTest : public UiTest, public ::testing::WithParamInterface<RectCase> {};

TEST_P(RectLayoutTest, PlacesTheRectangleOnTheScreen) {
    const RectCase& c = GetParam();
    GameObject* layer = Layer("normal", 0, Root());
    nlohmann::json node = Box("w", c.rect);
    node["position"] = c.position;
    GameObject* w = Make(node, layer);
    auto r = UiLayout::ScreenRect(w);
    ASSERT_TRUE(r.has_value());
    ExpectRect(*r, c.expected.x, c.expected.y, c.expected.w, c.expected.h);
}

// In "centred and moved", x is 540 + 100 * 1.44 - 72 = 612 and y is 960 - 200 * 1.44 - 36 = 636.
// Where the anchors span the parent, the size is added to that span: 0 gives the top bar the full
// 1080 pixels, and -100 leaves 1080 - 144 = 936, a margin of 72 on both sides.
INSTANTIATE_TEST_SUITE_P(
    Anchors, RectLayoutTest,
    ::testing::Values(
        RectCase{"centred", {{"size", {100, 100}}}, {0, 0, 0}, {468, 888, 144, 144}},
        RectCase{"centred and moved", {{"size", {100, 50}}}, {100, -200, 0}, {612, 636, 144, 72}},
        RectCase{
            "top bar across the screen",
            {{"anchorMin", {0, 1}}, {"anchorMax", {1, 1}}, {"pivot", {0.5, 1}}, {"size", {0, 100}}},
            {0, 0, 0},
            {0, 1776, 1080, 144}},
        RectCase{
            "bottom-left corner",
            {{"anchorMin", {0, 0}}, {"anchorMax", {0, 0}}, {"pivot", {0, 0}}, {"size", {50, 50}}},
            {10, 20, 0},
            {14.4f, 28.8f, 72, 72}},
        RectCase{"stretched with a margin",
                 {{"stretch", true}, {"size", {-100, -100}}},
                 {0, 0, 0},
                 {72, 72, 936, 1776}}),
    [](const auto& info) {
        std::string n = info.param.what;
        // Hyphens are replaced as well as spaces, so "bottom-left corner" becomes
        // "bottom_left_corner". The cast is needed because isalnum is undefined for negative char
        // values.
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST_F(UiTest, ParentScaleShrinksChildrenAboutTheParentPivot) {
    GameObject* layer = Layer("normal", 0, Root());
    GameObject* panel = Make(Box("panel", {{"size", {400, 400}}}), layer);
    GameObject* child = Make(Box("child", {{"size", {100, 100}}}), panel);
    child->localPosition = {100, 0, 0};
    panel->localScale = {0.5f, 0.5f, 1};
    auto r = UiLayout::ScreenRect(child);
    ASSERT_TRUE(r.has_value());
    // Half size, half the offset from the centre.
    ExpectRect(*r, 540 + 50 * 1.44f - 36, 960 - 36, 72, 72);
}

TEST_F(UiTest, AnchoredWidgetsFollowTheScreenAndKeepWorldPositionsTrue) {
    // The argument is the canvas scale in world units per canvas unit. On a 1920-pixel screen the
    // top edge is 960 / 1.44 = 666.7 units above the centre, which makes 6.667 in the world.
    GameObject* root = Root(0.01f);
    GameObject* layer = Layer("normal", 0, root);
    GameObject* bar = TopBar(layer);
    UiLayout::Build();
    float top = UiSpace::ReferenceHeight() / 2;
    EXPECT_NEAR(bar->localPosition.y, top, 1e-3f);
    EXPECT_NEAR(bar->position().y, top * 0.01f, 1e-5f);

    platform::Screen::SetSize(1080, 2400);  // a taller phone
    // There is no Build after the resize: ScreenRect has to bring the layout up to date by itself,
    // and the world position read further down relies on that.
    auto r = UiLayout::ScreenRect(bar);
    ASSERT_TRUE(r.has_value());
    EXPECT_NEAR(r->y + r->h, 2400, 0.01f);
    Vec3 world = UiSpace::CanvasToWorld(*root, {0, UiSpace::ReferenceHeight() / 2});
    EXPECT_NEAR(bar->position().y, world.y, 1e-5f);
}

// Widgets anchored to the screen's sides: on a phone they sit at the column's corners, beside a
// landscape column at the screen's, and a widget without the flag stays in the column.
TEST_F(UiTest, WidgetsAnchoredToTheScreenSidesStandBesideALandscapeColumn) {
    GameObject* layer = Layer("normal", 0, Root());
    // Hangs a widget from the top corner on side `ax`, 0 for left and 1 for right. Anchor and
    // pivot share the corner, so the offset is the gap between the two edges.
    auto corner = [&](const char* name, float ax, bool sides) {
        nlohmann::json node = Box(name, {{"anchorMin", {ax, 1}},
                                         {"anchorMax", {ax, 1}},
                                         {"pivot", {ax, 1}},
                                         {"size", {100, 50}},
                                         {"toScreenSides", sides}});
        // The offset points inwards on both sides: 10 units to the right of a left corner, 10 to
        // the left of a right one, and 20 down.
        node["position"] = {ax == 0 ? 10 : -10, -20, 0};
        return Make(node, layer);
    };
    GameObject* left = corner("left", 0, true);
    GameObject* right = corner("right", 1, true);
    GameObject* inColumn = corner("in column", 0, false);
    // At 1280 x 720 a unit is 0.72 pixels, so the 750-unit column is 540 wide and starts at (1280
    // - 540) / 2 = 370. The widget in the column stands at 370 + 7.2, the flagged one at 7.2 from
    // the screen's edge. On the phone the column fills the width and both agree.
    const struct {
        int w, h;
        float left, right, inColumn, y, k;  // x of each, in pixels; y of all; pixels per unit
    } cases[] = {
        {1080, 1920, 14.4f, 1080 - 14.4f - 144, 14.4f, 1920 - 28.8f - 72, 1.44f},
        {1280, 720, 7.2f, 1280 - 7.2f - 72, 370 + 7.2f, 720 - 14.4f - 36, 0.72f},
        {1920, 1080, 10.8f, 1920 - 10.8f - 108, 555 + 10.8f, 1080 - 21.6f - 54, 1.08f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        platform::Screen::SetSize(c.w, c.h);
        UiLayout::Build();  // the canvas lays the tree out again for the new screen
        ExpectRect(*UiLayout::ScreenRect(left), c.left, c.y, 100 * c.k, 50 * c.k);
        ExpectRect(*UiLayout::ScreenRect(right), c.right, c.y, 100 * c.k, 50 * c.k);
        ExpectRect(*UiLayout::ScreenRect(inColumn), c.inColumn, c.y, 100 * c.k, 50 * c.k);
    }
}

TEST_F(UiTest, AMovedWidgetKeepsItsNewPlaceThroughTheLayout) {
    GameObject* root = Root(0.01f);
    GameObject* layer = Layer("normal", 0, root);
    GameObject* w = Make(Box("w", {{"anchorMin", {1, 1}}, {"anchorMax", {1, 1}}}), layer);
    UiLayout::Build();
    w->SetPosition({1.0f, 2.0f, 0});  // placed in world space, as flying icons are
    // The first Build placed the widget by its anchor. This one must take the new position as a
    // moved offset instead of pulling the widget back.
    UiLayout::Build();
    EXPECT_NEAR(w->position().x, 1.0f, 1e-5f);
    EXPECT_NEAR(w->position().y, 2.0f, 1e-5f);
    auto* rt = w->GetComponent<platform::RectTransform>();
    // World x 1.0 at a scale of 0.01 is 100 units right of the centre, and the right-hand anchor
    // is at 750 / 2 = 375, so the offset from the anchor is -275.
    EXPECT_NEAR(rt->anchoredPosition().x, 100 - 375, 1e-3f);
}

TEST_F(UiTest, ReparentedWidgetKeepsItsWorldPlace) {
    GameObject* root = Root(0.01f);
    GameObject* a = Layer("a", 0, root);
    GameObject* b = Make(Box("b", {{"size", {200, 200}}, {"pivot", {0, 0}}}), a);
    b->localPosition = {50, 50, 0};
    GameObject* w = Make(Box("w", {{"size", {10, 10}}}), a);
    w->localPosition = {120, 80, 0};
    UiLayout::Build();
    Vec3 before = w->position();
    // The second argument asks to keep the world place. In b, whose pivot is at (50, 50), w's
    // local position becomes (70, 30), and its anchor moves to b's centre. The Build that follows
    // would shift w if the offset from the old parent were still used.
    w->SetParent(b, true);
    UiLayout::Build();
    EXPECT_NEAR(w->position().x, before.x, 1e-5f);
    EXPECT_NEAR(w->position().y, before.y, 1e-5f);
}

TEST_F(UiTest, ObjectsOutsideAnyCanvasHaveNoRectangle) {
    GameObject* loose = Make(Box("loose", {{"size", {10, 10}}}));
    // Without a canvas above it there is no scale to pixels, so the result is empty, as it is for
    // a null object. Callers have to check before reading it.
    EXPECT_FALSE(UiLayout::ScreenRect(loose).has_value());
    EXPECT_FALSE(UiLayout::ScreenRect(nullptr).has_value());
}

}  // namespace

namespace {

TEST_F(UiTest, TheRootCanvasKeepsPositionsCurrentEachFrameWithoutAnyDrawing) {
    GameObject* root = Root(0.01f);
    GameObject* layer = Layer("normal", 0, root);
    GameObject* bar = TopBar(layer);
    platform::Screen::SetSize(1080, 2400);
    // Neither Build nor ScreenRect is called here: the frame alone must move the bar to the new
    // top edge, so game code can read widget positions even when nothing is drawn.
    RunFrames(1);
    EXPECT_NEAR(bar->position().y, UiSpace::ReferenceHeight() / 2 * 0.01f, 1e-5f);
}

}  // namespace
