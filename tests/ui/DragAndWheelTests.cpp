// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <vector>

#include "UiTestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollList.h"
#include "platform/ui/UiInput.h"

using platform::Button;
using platform::GameObject;
using platform::Input;
using platform::ScrollList;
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

// A 300 x 350 list of 100-unit cells in the middle of a 1080 x 1920 screen (1.44 pixels a
// unit), every cell a button that notes its number when pressed. The screen's centre lies in
// cell 2.
class DragTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        GameObject* root = Root();
        GameObject* normal = Layer("normal", 0, root);
        modal = Layer("modal", 100, root);
        nlohmann::json cell =
            Box("cell", {{"size", {300, 100}}}, {{{"type", "Image"}}, {{"type", "Button"}}});
        list = Make(Box("Scroll", {{"size", {300, 350}}},
                        {{{"type", "ScrollList"}, {"cellHeight", 100}, {"cell", cell}}}),
                    normal)
                   ->GetComponent<ScrollList>();
        list->Init([this](GameObject* c, int number) {
            Button* b = c->GetComponent<Button>();
            b->RemoveAllListeners();
            b->AddListener([this, number] { pressed.push_back(number); });
        });
        list->SetCount(20);
        UiInput::Install();
        probe = platform::Engine::Get().scene().CreateObject("probe")->AddComponent<WorldProbe>();
        RunFrames(1);  // the probe starts
    }

    // Units the content has moved up from the top of the list.
    float Scrolled() const { return (1.0f - list->verticalNormalizedPosition()) * 1650.0f; }

    // Press at the centre, move `dy` pixels up (in `steps` moves) and release there.
    static bool Gesture(float dy, int steps = 1) {
        Vec2 at = kCentre;
        UiInput::DragBegin(at);
        for (int i = 1; i <= steps; ++i) UiInput::DragMove({at.x, at.y + dy * i / steps});
        bool click = UiInput::DragEnd({at.x, at.y + dy});
        RunFrames(1);
        return click;
    }

    static constexpr Vec2 kCentre{540, 960};
    ScrollList* list = nullptr;
    GameObject* modal = nullptr;
    WorldProbe* probe = nullptr;
    std::vector<int> pressed;
};

TEST_F(DragTest, AShortPressIsAClickOnRelease) {
    UiInput::DragBegin(kCentre);
    UiInput::DragMove({kCentre.x + 3, kCentre.y - 5});
    RunFrames(1);
    EXPECT_TRUE(pressed.empty()) << "nothing is pressed while the pointer is held";

    Vec2 at;
    EXPECT_TRUE(UiInput::DragEnd({kCentre.x + 3, kCentre.y - 5}, &at));
    EXPECT_EQ(at.x, kCentre.x);  // where the press began
    RunFrames(1);
    EXPECT_EQ(pressed, (std::vector<int>{2}));
    EXPECT_EQ(Scrolled(), 0.0f);
    EXPECT_EQ(probe->presses, 0);
}

TEST_F(DragTest, AMoveBeyondTheSlopScrollsAndPressesNothing) {
    const struct {
        float dy;  // pixels up
        bool click;
        float scrolled;  // units
    } cases[] = {
        {UiInput::kDragSlop, true, 0},   // exactly at the edge: still a click
        {-UiInput::kDragSlop, true, 0},  // downwards at the top: nothing to show
        {UiInput::kDragSlop + 1, false,
         9 / 1.44f},        // the whole move counts, not what is past the slop
        {144, false, 100},  // one pixel for one pixel
        {-50, false, 0},    // down at the top: clamped
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dy);
        list->SetVerticalNormalizedPosition(1);
        pressed.clear();
        EXPECT_EQ(Gesture(c.dy, 3), c.click);
        EXPECT_NEAR(Scrolled(), c.scrolled, 0.01f);
        EXPECT_EQ(pressed.size(), c.click ? 1u : 0u);
    }
    EXPECT_EQ(probe->presses, 0);
}

TEST_F(DragTest, AListDraggedBackAndForthEndsWhereThePointerEnds) {
    list->ScrollBy(300);
    UiInput::DragBegin(kCentre);
    UiInput::DragMove({540, 960 + 288});  // 200 units towards the end
    UiInput::DragMove({540, 960 - 144});  // and back past the start: 100 units towards the top
    EXPECT_TRUE(UiInput::dragging());
    // Coming back within the slop of the start does not make it a click again.
    EXPECT_FALSE(UiInput::DragEnd(kCentre));
    RunFrames(1);
    EXPECT_NEAR(Scrolled(), 300.0f, 0.01f);
    EXPECT_TRUE(pressed.empty());
    EXPECT_FALSE(UiInput::dragging());
}

TEST_F(DragTest, ADragOffTheListPressesNothingAndAReleaseAloneDoesNothing) {
    UiInput::DragBegin({10, 10});
    UiInput::DragMove({10, 300});
    EXPECT_FALSE(UiInput::DragEnd({10, 300}));
    RunFrames(1);
    EXPECT_EQ(probe->presses, 0);
    EXPECT_EQ(Scrolled(), 0.0f);

    EXPECT_FALSE(UiInput::DragEnd(kCentre));
    RunFrames(1);
    EXPECT_TRUE(pressed.empty());
    // A short press off every widget reaches the world, as a tap does.
    UiInput::DragBegin({10, 10});
    EXPECT_TRUE(UiInput::DragEnd({12, 12}));
    RunFrames(1);
    EXPECT_EQ(probe->presses, 1);
}

TEST_F(DragTest, TheWheelScrollsTheListUnderThePointer) {
    EXPECT_TRUE(UiInput::Wheel(kCentre, -2));  // towards the player: further down the list
    EXPECT_NEAR(Scrolled(), 2 * UiInput::kWheelStep, 0.01f);
    EXPECT_TRUE(UiInput::Wheel(kCentre, 0.5f));  // a fine wheel turns part of a notch
    EXPECT_NEAR(Scrolled(), 1.5f * UiInput::kWheelStep, 0.01f);
    EXPECT_TRUE(UiInput::Wheel(kCentre, 10));  // clamped at the top
    EXPECT_EQ(Scrolled(), 0.0f);
    EXPECT_FALSE(UiInput::Wheel({10, 10}, -1));
    EXPECT_TRUE(pressed.empty());
}

// A dialog over the list takes both the wheel and the drag: the list beneath stays put.
TEST_F(DragTest, APanelOverTheListKeepsItStill) {
    Make(Box("panel", {{"size", {400, 400}}}, {{{"type", "Image"}}}), modal);
    EXPECT_EQ(UiInput::ListAt(kCentre), nullptr);
    EXPECT_FALSE(UiInput::Wheel(kCentre, -1));
    EXPECT_FALSE(Gesture(144));
    EXPECT_EQ(Scrolled(), 0.0f);
    EXPECT_TRUE(pressed.empty());

    // A label that takes no presses does not cover it.
    modal->SetActive(false);
    Make(Box("label", {{"size", {400, 400}}}, {{{"type", "Text"}}}),
         Layer("tips", 200, modal->parent()));
    EXPECT_EQ(UiInput::ListAt(kCentre), list);
    EXPECT_TRUE(UiInput::Wheel(kCentre, -1));
    EXPECT_NEAR(Scrolled(), UiInput::kWheelStep, 0.01f);
}

}  // namespace
