// SPDX-License-Identifier: MIT
// Panels standing in the world: no part of the screen's interface, laid out in their own
// units, left out while hidden, and read, shown and tapped through scene paths.
#include <gtest/gtest.h>

#include <functional>

#include "UiTestSupport.h"
#include "platform/scene/Components.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiQueries.h"
#include "platform/ui/Widgets.h"
#include "platform/ui/WorldPanels.h"

using platform::GameObject;
using platform::UiDrawItem;
using platform::Vec2;
using platform::Vec3;
using platform::WorldPanel;

namespace {

// Builds a worker with a progress panel over its head and checks what the drawing, hit testing,
// path queries and taps make of it. BuildWorldPanels fills two lists: each panel names a run of
// the shared item list by first and count, so items are reached through their panel. TapObjectTest
// adds a camera to the same worker, because a tap there is aimed by projecting a world position to
// the screen. The last two tests need no worker: they load single components from templates and
// check how settings are read.
nlohmann::json WorldCanvas(const std::string& name, nlohmann::json children, float upm = 1000) {
    return {{"name", name},
            {"components",
             {{{"type", "RectTransform"}, {"size", {200, 200}}},
              {{"type", "Canvas"}, {"renderMode", "world"}, {"unitsPerMetre", upm}}}},
            {"children", std::move(children)}};
}

class WorldPanelTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        // Component types are registered before Make, which builds the worker from a template that
        // names them.
        platform::RegisterEngineComponents();
        GameObject* crew = platform::Engine::Get().scene().CreateObject("Player");
        worker = Make(Walker(), crew);
    }
    // The object named "player", standing under a parent named "Player", which is why its full
    // paths begin with Player/player. It stays at the template's (1, 0, 2) until a test moves it.
    GameObject* worker = nullptr;

    // A worker-like object: a tap collider on its root and a progress ring over its head.
    static nlohmann::json Walker() {
        nlohmann::json ring = Box("ring", {{"size", {80, 80}}, {"anchoredPosition", {50, 0}}},
                                  {{{"type", "Image"},
                                    {"fillMethod", "radial"},
                                    {"fillOrigin", "right"},
                                    {"fillAmount", 0.45}}});
        nlohmann::json text = Box("Text", {{"size", {60, 30}}},
                                  {{{"type", "Text"}, {"text", "45%"}, {"fontSize", 30}}});
        nlohmann::json bar = WorldCanvas("progress bar", {ring, text});
        // With the parent at the origin, the collider's centre is at (1, 0.12, 2) in the world and
        // Progress at (1, 0.4, 2). The tap tests rely on both points.
        return {
            {"name", "player"},
            {"position", {1, 0, 2}},
            {"components", {{{"type", "BoxCollider"}, {"center", {0, 0.12, 0}}}}},
            {"children", {{{"name", "Progress"}, {"position", {0, 0.4, 0}}, {"children", {bar}}}}}};
    }
};

TEST_F(WorldPanelTest, IsNoPartOfTheScreensInterface) {
    // Alone in the scene, a screen canvas would paint and take presses at the screen's middle.
    std::vector<UiDrawItem> screen;
    platform::BuildUiDrawList(screen);
    EXPECT_TRUE(screen.empty());
    EXPECT_EQ(platform::UiInput::HitTest({540, 960}).target, nullptr);
    GameObject* ring = platform::FindUiPath("Player/player/Progress/progress bar/ring");
    // The ring has to exist for the next two checks to mean anything: their empty answers must
    // come from its standing in the world, not from a path that found nothing.
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(platform::UiLayout::ScreenRect(ring), std::nullopt);
    EXPECT_EQ(platform::UiLayout::RootCanvasOf(ring), nullptr);
}

TEST_F(WorldPanelTest, ListsItsWidgetsInItsOwnUnits) {
    std::vector<WorldPanel> panels;
    std::vector<UiDrawItem> items;
    platform::BuildWorldPanels(panels, items);
    ASSERT_EQ(panels.size(), 1u);
    EXPECT_EQ(panels[0].canvas->name, "progress bar");
    EXPECT_FLOAT_EQ(panels[0].unitsPerMetre, 1000);
    ASSERT_EQ(panels[0].count, 2u);
    // This reference, like the one to the text below, points into items and must not be used once
    // the list is built again. The checks after the second build index the list anew for that
    // reason.
    const UiDrawItem& ring = items[panels[0].first];
    EXPECT_EQ(ring.kind, UiDrawItem::Rect);
    // The left edge is 50 - 80 / 2 = 10, and the edge in y is 0 - 80 / 2 = -40.
    EXPECT_FLOAT_EQ(ring.x, 10);  // centred 50 right of the panel's origin, 80 wide
    EXPECT_FLOAT_EQ(ring.y, -40);
    EXPECT_FLOAT_EQ(ring.w, 80);
    EXPECT_TRUE(ring.radial);
    EXPECT_FLOAT_EQ(ring.fill, 0.45f);
    EXPECT_EQ(ring.fillOrigin, static_cast<int>(platform::UiFillOrigin::Right));
    const UiDrawItem& text = items[panels[0].first + 1];
    EXPECT_EQ(text.text, "45%");
    EXPECT_FLOAT_EQ(text.fontPx, 30);  // interface units: the renderer scales them

    // A scaled widget scales its rectangle and its labels' size with it.
    platform::FindUiPath("Player/player/Progress/progress bar/Text")->localScale = {2, 2, 1};
    // The same two lists are passed in again and must be filled afresh. Had the call appended,
    // panels[0] would still lead to the old text with its size of 30 instead of 30 * 2 = 60.
    platform::BuildWorldPanels(panels, items);
    EXPECT_FLOAT_EQ(items[panels[0].first + 1].fontPx, 60);
    EXPECT_FLOAT_EQ(items[panels[0].first + 1].w, 120);
}

TEST_F(WorldPanelTest, LeavesOutWhatIsHidden) {
    // Hiding the worker, the panel or its canvas removes the panel altogether, so both counts are
    // 0. Hiding one of the two widgets, or emptying the label, keeps the panel with the one item
    // left.
    struct Case {
        const char* what;
        std::function<void(GameObject* bar)> hide;
        size_t panels, items;
    } cases[] = {
        {"the worker", [this](GameObject*) { worker->SetActive(false); }, 0, 0},
        {"the panel", [](GameObject* bar) { bar->SetActive(false); }, 0, 0},
        {"its canvas",
         [](GameObject* bar) { bar->GetComponent<platform::Canvas>()->enabled = false; }, 0, 0},
        {"one widget", [](GameObject* bar) { bar->Find("ring")->SetActive(false); }, 1, 1},
        {"an empty label",
         [](GameObject* bar) { bar->Find("Text")->GetComponent<platform::Text>()->text.clear(); },
         1, 1},
    };
    for (const Case& c : cases) {
        // All cases share one worker, so everything that a case may hide or clear is put back
        // before the next one runs. A new case that changes something else needs its own reset
        // here.
        worker->SetActive(true);
        GameObject* bar = worker->Find("Progress/progress bar");
        bar->SetActive(true);
        bar->GetComponent<platform::Canvas>()->enabled = true;
        bar->Find("ring")->SetActive(true);
        bar->Find("Text")->GetComponent<platform::Text>()->text = "45%";
        c.hide(bar);
        std::vector<WorldPanel> panels;
        std::vector<UiDrawItem> items;
        platform::BuildWorldPanels(panels, items);
        EXPECT_EQ(panels.size(), c.panels) << "hidden: " << c.what;
        EXPECT_EQ(items.size(), c.items) << "hidden: " << c.what;
    }
}

TEST_F(WorldPanelTest, TextAndShownReachScenePaths) {
    const std::string text = "Player/player/Progress/progress bar/Text";
    EXPECT_EQ(platform::TextAt(text), "45%");
    EXPECT_EQ(platform::TextAt("player/Progress"), "45%");  // the first label below it
    EXPECT_EQ(platform::ShownAt(text), true);
    // Only the parent is switched off and the label's own flag stays on, so ShownAt must take the
    // objects above into account.
    worker->Find("Progress")->SetActive(false);
    EXPECT_EQ(platform::ShownAt(text), false);
    EXPECT_EQ(platform::ShownAt("Player/player/Progress/nothing"), std::nullopt);
}

class TapObjectTest : public WorldPanelTest {
  protected:
    void SetUp() override {
        WorldPanelTest::SetUp();
        GameObject* cam = platform::Engine::Get().scene().CreateObject("Main Camera");
        cam->localPosition = {0, 5, -6};
        // Pitched down 45 degrees from (0, 5, -6), the view meets the ground at (0, 0, -1), with
        // the worker at (1, 0, 2) a little beyond that point.
        cam->localEulerAngles = {45, 0, 0};
        camera = cam->AddComponent<platform::Camera>();
    }
    platform::Camera* camera = nullptr;
};

TEST_F(TapObjectTest, PressesWhereTheCollidersCentreIsSeen) {
    Vec2 at;
    // The point pressed comes back through the second argument, in screen pixels.
    ASSERT_EQ(platform::TapObject("Player/player", at), "");
    Vec3 expected = camera->WorldToScreenPoint({1, 0.12f, 2});
    EXPECT_NEAR(at.x, expected.x, 1e-3f);
    EXPECT_NEAR(at.y, expected.y, 1e-3f);
    // Without a collider, the object's own place.
    ASSERT_EQ(platform::TapObject("Player/player/Progress", at), "");
    // This point is 0.28 above the collider's centre, so an answer that used the worker's collider
    // for its child would miss the expected height.
    expected = camera->WorldToScreenPoint({1, 0.4f, 2});
    EXPECT_NEAR(at.y, expected.y, 1e-3f);
    // The press goes the way of every other: routed with the next frame, to the world.
    RunFrames(1);
    // Both taps were made before this one frame, and the pointer ends at the later of them, whose
    // point is now in at.
    EXPECT_NEAR(platform::Input::mousePosition().x, at.x, 1e-3f);
}

TEST_F(TapObjectTest, SaysWhyItCannotPress) {
    // No real target lies at -1, so the last check can tell that none of the refused taps wrote
    // its x.
    Vec2 at{-1, -1};
    EXPECT_EQ(platform::TapObject("Player/nobody", at), "no object at Player/nobody");
    // Progress is hidden rather than the worker, because the taps below need the worker shown to
    // get as far as the screen and camera checks.
    worker->Find("Progress")->SetActive(false);
    EXPECT_EQ(platform::TapObject("Player/player/Progress", at),
              "not shown: Player/player/Progress");
    // Seen from the camera this is (0, -5, -14). Along the view direction that comes to (5 - 14) *
    // 0.707, about -6.4, which is negative and so behind it.
    worker->localPosition = {0, 0, -20};  // behind the camera
    EXPECT_EQ(platform::TapObject("Player/player", at), "off screen: Player/player");
    worker->localPosition = {40, 0, 2};  // far to the right
    EXPECT_EQ(platform::TapObject("Player/player", at), "off screen: Player/player");
    // The worker is still far to the right here, yet the answer names the camera, so a missing
    // camera is reported ahead of a point off the screen.
    camera->enabled = false;
    EXPECT_EQ(platform::TapObject("Player/player", at), "no camera to see Player/player");
    EXPECT_EQ(at.x, -1);
}

TEST_F(UiTest, BadPanelAndFillSettingsAreReportedAndFallBack) {
    platform::RegisterEngineComponents();
    struct Case {
        nlohmann::json component;
        const char* line;
    } cases[] = {
        {{{"type", "Canvas"}, {"renderMode", "sky"}},
         "Canvas: unknown renderMode \"sky\", kept on the screen"},
        {{{"type", "Canvas"}, {"unitsPerMetre", 0}},
         "Canvas: unitsPerMetre must be above 0, not 0; using 1000"},
        {{{"type", "Image"}, {"fillMethod", "spiral"}},
         "Image: unknown fillMethod \"spiral\", filled from the left"},
        {{{"type", "Image"}, {"fillOrigin", "north"}},
         "Image: unknown fillOrigin \"north\", starting at the top"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so that a line logged by an earlier one cannot satisfy the check.
        platform::Log::ClearHistory();
        GameObject* o = Make({{"name", "o"}, {"components", {c.component}}});
        EXPECT_TRUE(Logged(platform::LogLevel::Error, c.line)) << c.component.dump();
        // Each case creates either a canvas or an image, so one of these two blocks is passed
        // over. The checks also cover the setting that the case left out: a bad unitsPerMetre
        // still leaves the canvas on the screen, and a bad fillOrigin still leaves the fill
        // horizontal.
        if (auto* canvas = o->GetComponent<platform::Canvas>()) {
            EXPECT_FALSE(canvas->isWorld());
            EXPECT_FLOAT_EQ(canvas->unitsPerMetre, 1000);
        }
        if (auto* img = o->GetComponent<platform::Image>()) {
            EXPECT_EQ(img->fillMethod, platform::UiFillMethod::Horizontal);
            EXPECT_EQ(img->fillOrigin, platform::UiFillOrigin::Top);
        }
    }
}

TEST_F(UiTest, AnImageMayDescribeItsSpriteInline) {
    GameObject* o =
        Make({{"name", "sign"},
              {"components",
               {{{"type", "Image"},
                 {"sprite", {{"shape", "circle"}, {"color", "#ffd23f"}, {"glyph", "!"}}}}}}});
    const auto* img = o->GetComponent<platform::Image>();
    // Stops the test here if no sprite was read, since the next line dereferences it.
    ASSERT_NE(img->sprite(), nullptr);
    EXPECT_EQ((*img->sprite())["glyph"], "!");
    EXPECT_EQ(img->spriteName(), "inline");
}

}  // namespace
