// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "foundation/FoundationComponents.h"
#include "foundation/windows/BaseWindowWrapper.h"
#include "foundation/windows/UIRootTwoD.h"
#include "foundation/windows/WindowEscape.h"
#include "foundation/windows/WindowMgr.h"
#include "platform/Engine.h"
#include "platform/scene/CanvasGroup.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiComponents.h"
#include "support/TestSupport.h"

using platform::Button;
using platform::GameObject;

namespace {

// A window whose close button closes it unless told to refuse, counting its presses.
template <class T>
class ClosingWindow : public BaseWindowWrapper<T> {
  public:
    // Counts presses that reached the listener, including those the window refused.
    int closePresses = 0;
    bool refuse = false;

    Button* close() { return close_.get(); }
    // Looks the button up by its path below the window object, so each fixture template needs a
    // "Root/buttonclose" child carrying a Button.
    void InitCtrl() override {
        close_ = this->gameObject()->Find("Root/buttonclose")->template GetComponent<Button>();
    }
    // The press is counted before refuse is consulted, so a test can tell a refused press from one
    // that never arrived. The listener captures this, so its id is kept for ClearMsg to remove it.
    void InitMsg() override {
        id_ = close_->AddListener([this] {
            ++closePresses;
            if (!refuse) this->CloseWindow();
        });
    }
    void ClearMsg() override {
        // The button is reached through a handle and tested for null, so clearing does nothing
        // when the handle yields no button.
        if (Button* b = close_.get()) b->RemoveListener(id_);
    }
    static void OpenThis() { WindowMgr::Instance().OpenWindow<T>(); }

  private:
    platform::Handle<Button> close_;
    Button::ListenerId id_ = 0;
};

// Passes the class to its own base, so that CloseWindow and OpenThis act on the right window type.
// kTypeName is spelled from the class name because templates and open-list entries go by that
// name, as in "Win_TestWindow".
#define ESCAPE_WINDOW(Cls)                                  \
    class Cls : public ClosingWindow<Cls> {                 \
      public:                                               \
        static constexpr std::string_view kTypeName = #Cls; \
    }

ESCAPE_WINDOW(TestWindow);   // normal layer
ESCAPE_WINDOW(GroupA);       // normal layer, closes with an animation
ESCAPE_WINDOW(ModalWindow);  // modal layer

// Brings up the interface root with three registered windows whose templates come from the fixture
// folder. Components are registered before the root is instantiated, and the root exists before a
// test opens a window, since windows are placed under its canvases.
class WindowEscapeTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        RegisterFoundationComponents();
        platform::RegisterUiComponents();
        RegisterWindow<TestWindow>();
        RegisterWindow<GroupA>();
        RegisterWindow<ModalWindow>();
        auto& res = platform::Engine::Get().resources();
        res.SetOverride("ui/Win_", FixturePath("ui/windows"));
        res.Instantiate(*res.LoadJson("ui/UIRoot"), nullptr);
        ASSERT_NE(UIRootTwoD::Instance(), nullptr);
    }
    // Returns the manager's live list by reference, so each call shows the state at that moment.
    static const std::vector<std::string>& Open() { return WindowMgr::Instance().openList; }
};

TEST_F(WindowEscapeTest, WithNoWindowOpenNothingHappens) {
    EscapeResult r = PressTopWindowClose();
    EXPECT_EQ(r.window, "");
    EXPECT_FALSE(r.pressed);
}

TEST_F(WindowEscapeTest, TheTopWindowClosesFirstThenTheOneBeneath) {
    // The modal window is on top although it opened first: its layer lies above.
    ModalWindow::OpenThis();
    TestWindow::OpenThis();
    GroupA::OpenThis();  // opened after TestWindow on the same layer: above it
    RunFrames(1);

    EscapeResult r = PressTopWindowClose();
    EXPECT_EQ(r.window, "ModalWindow");
    EXPECT_EQ(r.button, "UIRoot/modalCanvas/Win_ModalWindow/Root/buttonclose");
    EXPECT_TRUE(r.pressed);
    // Closing hides the window without discarding it, so Instance() still gives the same object
    // with its count.
    EXPECT_EQ(ModalWindow::Instance()->closePresses, 1);
    // The list follows the order of opening, not the layers: ModalWindow stood first in it and yet
    // was the first to close.
    EXPECT_EQ(Open(), (std::vector<std::string>{"TestWindow", "GroupA"}));

    r = PressTopWindowClose();
    EXPECT_EQ(r.window, "GroupA");
    EXPECT_EQ(Open(), (std::vector<std::string>{"TestWindow"}));
    EXPECT_EQ(TestWindow::Instance()->closePresses, 0);

    // GroupA is still shrinking away on screen, but it is closed: the next press is for the
    // window beneath.
    r = PressTopWindowClose();
    EXPECT_EQ(r.window, "TestWindow");
    EXPECT_TRUE(Open().empty());
    // Still 1 after the third press, which shows that the shrinking window did not take it a
    // second time.
    EXPECT_EQ(GroupA::Instance()->closePresses, 1);
}

struct BlockedClose {
    const char* what;
    // Receives the button's own object once the window is open, and makes the one change under
    // test.
    std::function<void(GameObject* close)> change;
    const char* button;  // the path reported, "" when the window has no close button
};

class BlockedCloseTest : public WindowEscapeTest,
                         public ::testing::WithParamInterface<BlockedClose> {};

// The key obeys the button: whatever keeps a click from pressing it keeps Escape from it too.
TEST_P(BlockedCloseTest, TheWindowStaysOpen) {
    TestWindow::OpenThis();
    RunFrames(1);
    GameObject* close = TestWindow::Instance()->close()->gameObject();
    // The change comes after opening, and a frame runs before the key press so that the altered
    // state is in place.
    GetParam().change(close);
    RunFrames(1);
    EscapeResult r = PressTopWindowClose();
    EXPECT_EQ(r.window, "TestWindow");
    // The path is reported even when the press is blocked. Finding the button and pressing it are
    // separate results, hence the pressed check that follows.
    EXPECT_EQ(r.button, GetParam().button);
    EXPECT_FALSE(r.pressed);
    EXPECT_EQ(TestWindow::Instance()->closePresses, 0);
    EXPECT_EQ(Open(), (std::vector<std::string>{"TestWindow"}));
}

constexpr const char* kClosePath = "UIRoot/normalCanvas/Win_TestWindow/Root/buttonclose";

// The last case renames the object, so the button still works but is no longer found by name: the
// window is reported with an empty path. The other four keep the name and therefore the full path.
INSTANTIATE_TEST_SUITE_P(
    Close, BlockedCloseTest,
    ::testing::Values(
        BlockedClose{"hidden", [](GameObject* o) { o->SetActive(false); }, kClosePath},
        BlockedClose{"not interactable",
                     [](GameObject* o) { o->GetComponent<Button>()->interactable = false; },
                     kClosePath},
        BlockedClose{"button disabled",
                     [](GameObject* o) { o->GetComponent<Button>()->enabled = false; }, kClosePath},
        BlockedClose{"group not interactable",
                     [](GameObject* o) {
                         // The group goes on the parent, "Root", so the block comes from an
                         // ancestor while the button's own interactable flag stays as it was.
                         o->parent()->AddComponent<platform::CanvasGroup>()->interactable = false;
                     },
                     kClosePath},
        BlockedClose{"no close button", [](GameObject* o) { o->name = "ok"; }, ""}),
    [](const auto& info) {
        std::string n = info.param.what;
        // Test names may hold only letters, digits and underscores, so "not interactable" becomes
        // "not_interactable".
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

TEST_F(WindowEscapeTest, ACloseThatRefusesIsPressedAndTheWindowStays) {
    TestWindow::OpenThis();
    TestWindow::Instance()->refuse = true;  // as the craft list does while the guide runs
    RunFrames(1);
    EscapeResult r = PressTopWindowClose();
    // pressed says that the button took the press, not that the window closed: here the listener
    // ran and refused.
    EXPECT_TRUE(r.pressed);
    EXPECT_EQ(TestWindow::Instance()->closePresses, 1);
    EXPECT_EQ(Open(), (std::vector<std::string>{"TestWindow"}));

    // With the refusal lifted, the same window closes on the next press, so a refused press leaves
    // nothing behind that blocks later ones.
    TestWindow::Instance()->refuse = false;
    EXPECT_TRUE(PressTopWindowClose().pressed);
    EXPECT_TRUE(Open().empty());
}

}  // namespace
