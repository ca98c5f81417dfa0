// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/scene/CanvasGroup.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/Widgets.h"

using platform::Button;
using platform::GameObject;
using platform::Input;
using platform::UiInput;
using platform::Vec2;

namespace {

// Counts the presses the world sees.
class WorldProbe : public platform::Component {
  public:
    int presses = 0;
    void Update() override {
        if (Input::GetMouseButtonDown(0)) ++presses;
    }
};

// Fixture with two layers, normal at 0 and modal above it at 100, and a probe in the scene
// standing for the game world. A test presses a point, then compares the button counters with the
// probe's count to see who received the press.
class UiInputTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        root = Root();
        normal = Layer("normal", 0, root);
        modal = Layer("modal", 100, root);
        UiInput::Install();
        probe = platform::Engine::Get().scene().CreateObject("probe")->AddComponent<WorldProbe>();
    }

    // A 200 x 200 button in the middle of the screen counting its presses.
    Button* CountingButton(GameObject* parent, const std::string& name, int& count) {
        // At 1.44 pixels a unit the button covers 288 x 288 pixels, from (396, 816) to (684,
        // 1104), so a press at the centre hits it and one at (10, 10) misses.
        GameObject* o = Make(
            Box(name, {{"size", {200, 200}}}, {{{"type", "Image"}}, {{"type", "Button"}}}), parent);
        Button* b = o->GetComponent<Button>();
        // The counter is held by reference, so it must outlive every press of the button. The
        // tests keep it in a local and press only within their own body.
        b->AddListener([&count] { ++count; });
        return b;
    }

    // Presses the middle of the 1080 x 1920 screen and runs one frame, so that the widgets and the
    // probe's Update have acted on the press before the caller checks its counters.
    static void PressCentre() {
        Input::PressAt({540, 960});
        RunFrames(1);
    }

    GameObject* root = nullptr;
    GameObject* normal = nullptr;
    GameObject* modal = nullptr;
    WorldProbe* probe = nullptr;
};

TEST_F(UiInputTest, APressOnAButtonRunsItAndNeverReachesTheWorld) {
    int pressed = 0;
    CountingButton(normal, "b", pressed);
    RunFrames(1);  // the probe starts
    PressCentre();
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(probe->presses, 0);

    Input::PressAt({10, 10});  // nothing there
    RunFrames(1);
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(probe->presses, 1);
}

TEST_F(UiInputTest, TheTopmostControlTakesThePress) {
    int under = 0, over = 0;
    // Created first but on the higher layer: it still wins.
    CountingButton(modal, "top", over);
    CountingButton(normal, "bottom", under);
    // Both buttons cover the same square, so nothing but the layer order decides between them.
    PressCentre();
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 0);

    // Within a layer, the later sibling is drawn above the earlier one.
    modal->SetActive(false);
    int later = 0;
    CountingButton(normal, "later", later);
    PressCentre();
    EXPECT_EQ(later, 1);
    EXPECT_EQ(under, 0);
}

TEST_F(UiInputTest, APressOnALabelInsideAButtonPressesTheButton) {
    int pressed = 0;
    Button* b = CountingButton(normal, "b", pressed);
    // With raycastTarget set, the label itself is what lies topmost under the pointer. It has no
    // Button, so the press has to find its way up to the parent's.
    Make(Box("label", {{"size", {100, 40}}},
             {{{"type", "Text"}, {"text", "GO"}, {"raycastTarget", true}}}),
         b->gameObject());
    PressCentre();
    EXPECT_EQ(pressed, 1);
}

TEST_F(UiInputTest, BackgroundImagesSwallowPressesWithoutAButton) {
    int pressed = 0;
    CountingButton(normal, "b", pressed);
    // Stretched over the whole screen on the higher layer. An Image takes presses even with no
    // Button to run, so neither the button beneath nor the world may see this one.
    Make(Box("panel", {{"stretch", true}}, {{{"type", "Image"}}}), modal);
    RunFrames(1);
    PressCentre();
    EXPECT_EQ(pressed, 0);
    EXPECT_EQ(probe->presses, 0);
}

// One way of making a full-screen blocker let presses through. The text also becomes part of the
// test's name, and the function is applied to the blocker after it is made and before the press.
struct PassCase {
    const char* what;
    std::function<void(GameObject* blocker)> change;
};

class PassThroughTest : public UiInputTest, public ::testing::WithParamInterface<PassCase> {};

TEST_P(PassThroughTest, PressesGoToWhatIsBehind) {
    int pressed = 0;
    CountingButton(normal, "b", pressed);
    // Left as it is, this Image would swallow the press, as in
    // BackgroundImagesSwallowPressesWithoutAButton. A count of 1 therefore comes from the change
    // made to it.
    GameObject* blocker = Make(Box("blocker", {{"stretch", true}}, {{{"type", "Image"}}}), modal);
    GetParam().change(blocker);
    PressCentre();
    EXPECT_EQ(pressed, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Blocker, PassThroughTest,
    ::testing::Values(
        PassCase{"hidden", [](GameObject* o) { o->SetActive(false); }},
        PassCase{"not a raycast target",
                 [](GameObject* o) { o->GetComponent<platform::Image>()->raycastTarget = false; }},
        PassCase{"image disabled",
                 [](GameObject* o) { o->GetComponent<platform::Image>()->enabled = false; }},
        PassCase{"layer hidden", [](GameObject* o) { o->parent()->SetActive(false); }}),
    [](const auto& info) {
        // GoogleTest does not accept spaces in parameter names: "layer hidden" becomes
        // "layer_hidden". Only spaces are replaced, so a new case must not use other punctuation,
        // and its name must differ from the others.
        std::string n = info.param.what;
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

TEST_F(UiInputTest, NonInteractableButtonsSwallowWithoutRunning) {
    int pressed = 0;
    Button* b = CountingButton(normal, "b", pressed);
    b->interactable = false;
    PressCentre();
    EXPECT_EQ(pressed, 0);
    EXPECT_EQ(probe->presses, 0);

    // The button's own flag is switched back on first, so that the CanvasGroup alone is what stops
    // the second press.
    b->interactable = true;
    b->gameObject()->AddComponent<platform::CanvasGroup>()->interactable = false;
    PressCentre();
    EXPECT_EQ(pressed, 0);
}

TEST_F(UiInputTest, HandlersCanBeRemovedOneByOne) {
    int a = 0, c = 0;
    Button* b = CountingButton(normal, "b", a);
    Button::ListenerId second = b->AddListener([&c] { ++c; });
    // Press runs the listeners directly, without a pointer position or a frame. Both run this time
    // and only the first one the next, hence 2 and 1.
    b->Press();
    b->RemoveListener(second);
    b->Press();
    EXPECT_EQ(a, 2);
    EXPECT_EQ(c, 1);
    b->RemoveAllListeners();
    b->Press();
    EXPECT_EQ(a, 2);
}

TEST_F(UiInputTest, AHandlerMayRemoveHandlersWhileThePressRuns) {
    int pressed = 0;
    Button* b = CountingButton(normal, "b", pressed);
    // Added after the counting listener, and it removes itself along with the other while the
    // press is still going through them. The first press counts 1; the second finds no listeners
    // left.
    b->AddListener([b] { b->RemoveAllListeners(); });
    b->Press();
    b->Press();
    EXPECT_EQ(pressed, 1);
}

TEST_F(UiInputTest, ClippedCellsTakeNoPressesOutsideTheirScrollArea) {
    GameObject* area =
        Make(Box("area", {{"size", {200, 100}}}, {{{"type", "ScrollList"}}}), normal);
    int pressed = 0;
    Button* b = CountingButton(area, "cell", pressed);
    b->gameObject()->localPosition = {0, 150, 0};  // mostly above the area
    // This is the cell's centre, 216 pixels above the middle of the screen. The area is 100 units
    // high and ends 72 pixels above the middle, so the point lies on the cell but outside the
    // clip, and the press goes on to the world.
    Input::PressAt({540, 960 + 150 * 1.44f});
    RunFrames(1);
    EXPECT_EQ(pressed, 0);
    EXPECT_EQ(probe->presses, 1);
}

}  // namespace
