// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/FoundationComponents.h"
#include "foundation/windows/BaseWindowWrapper.h"
#include "foundation/windows/MaskItemView.h"
#include "foundation/windows/UIRootTwoD.h"
#include "foundation/windows/WindowMgr.h"
#include "foundation/windows/WindowQueries.h"
#include "game/GameApp.h"
#include "game/GameStateMgr.h"
#include "platform/Engine.h"
#include "platform/scene/CanvasGroup.h"
#include "platform/ui/UiLayout.h"
#include "support/TestSupport.h"

using platform::GameObject;
using platform::LogLevel;
using platform::Vec3;

namespace {

// Every hook call of every test window, as "Name.Hook".
std::vector<std::string>& Calls() {
    // One list shared by all the window types and by all tests in the process, which is why SetUp
    // empties it.
    static std::vector<std::string> calls;
    return calls;
}

// Logs each hook under the window's type name, so that tests can compare the order of calls within
// one window and between several.
template <class T>
class RecordingWindow : public BaseWindowWrapper<T> {
  public:
    void InitCtrl() override { Note("InitCtrl"); }
    void OnPreOpen() override { Note("OnPreOpen"); }
    void OnOpen() override { Note("OnOpen"); }
    void OnPreClose() override { Note("OnPreClose"); }
    void OnClose() override {
        Note("OnClose");
        // OnClose is the one hook here that also runs the base version. The note is taken first,
        // so it precedes whatever the base does.
        BaseWindow::OnClose();
    }
    void InitMsg() override { Note("InitMsg"); }
    void ClearMsg() override { Note("ClearMsg"); }
    static void OpenThis() { WindowMgr::Instance().OpenWindow<T>(); }
    static void CloseThis() { WindowMgr::Instance().CloseWindow<T>(); }

  private:
    static void Note(const char* hook) {
        // kTypeName is a string_view, which has to become a std::string before the hook name can
        // be appended.
        Calls().push_back(std::string(T::kTypeName) + "." + hook);
    }
};

// The class name serves as kTypeName, and the tests use it as the key everywhere: in the call log,
// in openList and in object names such as "Win_TestWindow".
#define TEST_WINDOW(Cls)                                    \
    class Cls : public RecordingWindow<Cls> {               \
      public:                                               \
        static constexpr std::string_view kTypeName = #Cls; \
    }

TEST_WINDOW(TestWindow);
TEST_WINDOW(ModalWindow);
TEST_WINDOW(GroupA);
TEST_WINDOW(GroupB);
TEST_WINDOW(GroupSeven);
TEST_WINDOW(Animated);
TEST_WINDOW(Masked1);
TEST_WINDOW(Masked2);
TEST_WINDOW(Masked3);
TEST_WINDOW(Catcher);
TEST_WINDOW(Missing);
TEST_WINDOW(NoScript);

// Gives each test an empty call log, a fresh interface root and window templates taken from the
// fixture folder.
class WindowTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        Calls().clear();
        RegisterFoundationComponents();
        // Ten of the twelve window types are registered. Missing and NoScript are left out because
        // their tests need the lookup to fail.
        RegisterWindow<TestWindow>();
        RegisterWindow<ModalWindow>();
        RegisterWindow<GroupA>();
        RegisterWindow<GroupB>();
        RegisterWindow<GroupSeven>();
        RegisterWindow<Animated>();
        RegisterWindow<Masked1>();
        RegisterWindow<Masked2>();
        RegisterWindow<Masked3>();
        RegisterWindow<Catcher>();
        auto& res = platform::Engine::Get().resources();
        res.SetOverride("ui/Win_", FixturePath("ui/windows"));
        // The root must exist before a window is made, because windows are parented to its
        // canvases.
        res.Instantiate(*res.LoadJson("ui/UIRoot"), nullptr);
        ASSERT_NE(UIRootTwoD::Instance(), nullptr);
    }

    static WindowMgr& Mgr() { return WindowMgr::Instance(); }
    // Filters the log down to one window and strips its name. The dot belongs to the match, so a
    // name that merely begins with the prefix is not taken. For "TestWindow", the entry
    // "TestWindow.OnOpen" matches and loses 10 + 1 characters, leaving "OnOpen".
    static std::vector<std::string> CallsOf(const std::string& prefix) {
        std::vector<std::string> out;
        for (const auto& c : Calls())
            if (c.rfind(prefix + ".", 0) == 0) out.push_back(c.substr(prefix.size() + 1));
        return out;
    }
    // Compares whole entries, so the argument must be the full "Name.Hook" form.
    static int Count(const std::string& call) {
        return static_cast<int>(std::count(Calls().begin(), Calls().end(), call));
    }
    using Strings = std::vector<std::string>;
};

TEST_F(WindowTest, AWindowIsMadeClosedOnceAndOpensAndClosesInAFixedOrder) {
    // Instance() makes the window on first use but does not open it.
    TestWindow* w = TestWindow::Instance();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(TestWindow::Instance(), w);
    GameObject* go = w->gameObject();
    EXPECT_EQ(go->name, "Win_TestWindow");
    EXPECT_FALSE(go->activeSelf());
    EXPECT_EQ(go->parent(), UIRootTwoD::Instance()->normalCanvas);
    // Creation runs InitCtrl alone. InitMsg waits for the opening, so a closed window has not yet
    // set up its messages.
    EXPECT_EQ(CallsOf("TestWindow"), Strings{"InitCtrl"});

    TestWindow::OpenThis();
    TestWindow::OpenThis();  // already open: nothing
    EXPECT_TRUE(go->activeSelf());
    EXPECT_EQ(Mgr().openList, Strings{"TestWindow"});
    TestWindow::CloseThis();
    TestWindow::CloseThis();  // already closed: nothing
    EXPECT_FALSE(go->activeSelf());
    EXPECT_TRUE(Mgr().openList.empty());
    // InitMsg falls between OnPreOpen and OnOpen, and ClearMsg comes before OnPreClose, so
    // messages are cut off before closing starts. The repeated open and close add no entries.
    EXPECT_EQ(CallsOf("TestWindow"), (Strings{"InitCtrl", "OnPreOpen", "InitMsg", "OnOpen",
                                              "ClearMsg", "OnPreClose", "OnClose"}));
    EXPECT_TRUE(Lines(LogLevel::Error).empty());
}

TEST_F(WindowTest, WindowsGoToTheLayerOfTheirTypeAboveTheWindowsOpenedBefore) {
    Mgr().OpenWindow<ModalWindow>();
    Mgr().OpenWindow<TestWindow>();
    Mgr().OpenWindow<GroupB>();
    UIRootTwoD* root = UIRootTwoD::Instance();
    EXPECT_EQ(ModalWindow::Instance()->gameObject()->parent(), root->modalCanvas);
    // Animated is never opened here: being made is enough to put it under the canvas of its layer.
    EXPECT_EQ(Animated::Instance()->gameObject()->parent(), root->tipCanvas);
    GameObject* normal = root->normalCanvas;
    EXPECT_EQ(normal->childCount(), 2u);
    // A later sibling lies above an earlier one, so index 1 of the two children is the top window.
    EXPECT_EQ(normal->GetChild(1), GroupB::Instance()->gameObject());

    Mgr().CloseWindow<TestWindow>();
    Mgr().OpenWindow<TestWindow>();  // reopened: on top again
    EXPECT_EQ(normal->GetChild(1), TestWindow::Instance()->gameObject());
    // openList keeps one opening order across all layers, and reopening moves a window to the end.
    // ModalWindow therefore stays first although its layer is drawn above.
    EXPECT_EQ(Mgr().openList, (Strings{"ModalWindow", "GroupB", "TestWindow"}));
}

TEST_F(WindowTest, OpeningAWindowClosesTheOthersOfItsGroupWithTheirAnimation) {
    Mgr().OpenWindow<GroupA>();
    Mgr().OpenWindow<TestWindow>();
    // Makes GroupB beforehand, so that its InitCtrl is logged before the clear and the list below
    // holds only what the switch itself causes.
    GroupB::Instance();
    Calls().clear();
    Mgr().OpenWindow<GroupB>();
    // GroupA began closing before GroupB opened, and is still shrinking.
    EXPECT_EQ(Calls(), (Strings{"GroupA.ClearMsg", "GroupA.OnPreClose", "GroupB.OnPreOpen",
                                "GroupB.InitMsg", "GroupB.OnOpen"}));
    // The object stays active until its closing animation ends, although openList has already
    // dropped the window. OnClose follows only then.
    EXPECT_TRUE(GroupA::Instance()->gameObject()->activeSelf());
    EXPECT_EQ(Mgr().openList, (Strings{"TestWindow", "GroupB"}));
    RunSeconds(0.4f);
    EXPECT_FALSE(GroupA::Instance()->gameObject()->activeSelf());
    EXPECT_EQ(Count("GroupA.OnClose"), 1);
    // TestWindow is not in the group that GroupA and GroupB share, so it stays open throughout.
    EXPECT_TRUE(TestWindow::Instance()->gameObject()->activeSelf());
}

TEST_F(WindowTest, SwitchingTheGameStateClosesGroupsZeroToFour) {
    Mgr().OpenWindow<TestWindow>();
    Mgr().OpenWindow<GroupA>();
    Mgr().OpenWindow<GroupSeven>();
    GameStateMgr::Instance().SwitchState(GameState::Main);
    // Group seven lies outside the range that a state switch closes, so its window is the sole
    // survivor.
    EXPECT_EQ(Mgr().openList, Strings{"GroupSeven"});
    EXPECT_FALSE(TestWindow::Instance()->hasOpen);
    EXPECT_FALSE(GroupA::Instance()->hasOpen);
}

TEST_F(WindowTest, AMissingTemplateIsReportedOnceAndEveryRequestAfterSaysSo) {
    Mgr().OpenWindow<Missing>();
    Mgr().OpenWindow<Missing>();
    Mgr().CloseWindow<Missing>();
    EXPECT_EQ(Missing::Instance(), nullptr);
    // Five lines in all: the failed load is reported once, with two lines, and the "window is
    // null" line appears three times. That last text says "open" whichever request failed.
    EXPECT_EQ(Lines(LogLevel::Error),
              (Strings{"Failed UIPrb_Local from ui/Win_Missing", "无法获得窗口Missing资源！",
                       "open window fail window is null Missing",
                       "open window fail window is null Missing",
                       "open window fail window is null Missing"}));
    // The name is kept in allList even though no window could be made, so an entry there does not
    // prove that a window exists.
    EXPECT_TRUE(Mgr().allList.count("Missing"));
}

TEST_F(WindowTest, ATemplateWithoutItsWindowBehaviourIsReported) {
    // GetWindow itself logs the missing behaviour. OpenWindow then adds only the "window is null"
    // line, so the first problem is not reported twice.
    EXPECT_EQ(Mgr().GetWindow("NoScript"), nullptr);
    Mgr().OpenWindow<NoScript>();
    EXPECT_EQ(Lines(LogLevel::Error), (Strings{"预制上没有挂对应的脚本:NoScript",
                                               "open window fail window is null NoScript"}));
}

TEST_F(WindowTest, ClosingDuringAnOpeningScaleStopsItAndShrinksFromWhereItWas) {
    Animated* w = Animated::Instance();
    // The animation types are set on this instance after creation and before opening, since
    // OpenWindow is what starts the animation.
    w->windowInfo()->openAnimType = OpenAnimType::Scale;
    w->windowInfo()->closeAnimType = OpenAnimType::Scale;
    GameObject* go = w->gameObject();
    Mgr().OpenWindow<Animated>();
    RunSeconds(0.15f);
    float mid = go->localScale.x;
    // After 0.15 s the scale is about half way. The tolerance of 0.06 leaves room for whole frames
    // not adding up to exactly that time.
    EXPECT_NEAR(mid, 0.5f, 0.06f);
    Mgr().CloseWindow<Animated>();
    RunFrames(1);
    // One frame into the close the scale is just below mid and still above 0.4. A close that
    // restarted from full size would fail the first check, and one that jumped to zero would fail
    // the second.
    EXPECT_LT(go->localScale.x, mid);
    EXPECT_GT(go->localScale.x, 0.4f);
    RunSeconds(0.4f);
    // The interrupted opening never counts as finished, so OnOpen is skipped, while OnClose still
    // runs once.
    EXPECT_EQ(Count("Animated.OnOpen"), 0);
    EXPECT_EQ(Count("Animated.OnClose"), 1);
    EXPECT_FALSE(go->activeSelf());
    EXPECT_FLOAT_EQ(go->localScale.x, 0.0f);
}

// Both animation suites use this struct. In the closing suite the first row of numbers is the pose
// right after the close starts, and the second is the pose once it has ended.
struct AnimCase {
    OpenAnimType type;
    float scale0, alpha0, y0;  // right after the open starts
    float scale1, alpha1, y1;  // once it has finished
};

// Where a window's animation stands: its scale, its fade and its height.
void ExpectPose(GameObject* go, const Animated* w, float scale, float alpha, float y) {
    EXPECT_FLOAT_EQ(go->localScale.x, scale);
    EXPECT_FLOAT_EQ(w->canvasGroup->alpha, alpha);
    EXPECT_FLOAT_EQ(go->localPosition.y, y);
}

class WindowAnimTest : public WindowTest, public ::testing::WithParamInterface<AnimCase> {};

// Animated opens from y -400 to y 0; time is frozen, so only real time can finish it.
TEST_P(WindowAnimTest, OpeningAndClosingRunOnRealTime) {
    const AnimCase& c = GetParam();
    // A tween driven by scaled time would stay at its first pose for good and fail the checks
    // after the wait.
    platform::Time::SetTimeScale(0);
    Animated* w = Animated::Instance();
    w->windowInfo()->openAnimType = c.type;
    w->windowInfo()->closeAnimType = c.type;
    GameObject* go = w->gameObject();
    Mgr().OpenWindow<Animated>();
    // Checked before any frame has run, so OpenWindow itself must have set the starting values.
    // Scale, for example, is already at 0 here.
    ExpectPose(go, w, c.scale0, c.alpha0, c.y0);
    RunSeconds(0.5f);
    ExpectPose(go, w, c.scale1, c.alpha1, c.y1);
    // OnOpen must come exactly once for every type, including None, which has no animation to wait
    // for.
    EXPECT_EQ(Count("Animated.OnOpen"), 1);
    // A finished animation must not leave its tweener behind on the window.
    EXPECT_EQ(w->tweener, nullptr);

    Mgr().CloseWindow<Animated>();
    RunSeconds(0.5f);
    EXPECT_EQ(Count("Animated.OnClose"), 1);
    EXPECT_FALSE(go->activeSelf());
    const bool custom = c.type == OpenAnimType::Custom;
    // Custom logs an error on opening and another on closing, which makes two. The other types log
    // none.
    EXPECT_EQ(Lines(LogLevel::Error).size(), custom ? 2u : 0u);
    if (custom) {
        EXPECT_EQ(Lines(LogLevel::Error)[0], "未实现");
    }
}

// Each row changes just the values its type animates and leaves the rest at the resting pose of
// scale 1, alpha 1 and y -400. Position goes from -400 to 0, while Scale goes from 0 to 1 and
// stays at -400.
INSTANTIATE_TEST_SUITE_P(Types, WindowAnimTest,
                         ::testing::Values(AnimCase{OpenAnimType::None, 1, 1, -400, 1, 1, -400},
                                           AnimCase{OpenAnimType::Position, 1, 1, -400, 1, 1, 0},
                                           AnimCase{OpenAnimType::Scale, 0, 1, -400, 1, 1, -400},
                                           AnimCase{OpenAnimType::Alpha, 1, 0, -400, 1, 1, -400},
                                           AnimCase{OpenAnimType::ScaleAndAlpha, 0, 0, -400, 1, 1,
                                                    -400},
                                           AnimCase{OpenAnimType::Custom, 1, 1, -400, 1, 1, -400}),
                         [](const auto& info) { return EnumName(info.param.type); });

class WindowCloseAnimTest : public WindowTest, public ::testing::WithParamInterface<AnimCase> {};

// The close runs the open backwards from where the window stands: the slide from its open
// place back to the resting one, the size and the alpha down to nothing.
TEST_P(WindowCloseAnimTest, ClosingTweensBackToTheHiddenEnd) {
    const AnimCase& c = GetParam();
    Animated* w = Animated::Instance();
    w->windowInfo()->openAnimType = c.type;
    w->windowInfo()->closeAnimType = c.type;
    GameObject* go = w->gameObject();
    Mgr().OpenWindow<Animated>();
    // The opening must finish first, so that the close starts from the fully open pose.
    RunSeconds(0.5f);
    Mgr().CloseWindow<Animated>();
    // No frame has run since CloseWindow, so starting the close must not move the window: Position
    // still stands at y 0.
    ExpectPose(go, w, c.scale0, c.alpha0, c.y0);
    RunSeconds(0.5f);
    // The hidden object keeps the pose the close ended in, so the next opening has to set its own
    // starting values.
    ExpectPose(go, w, c.scale1, c.alpha1, c.y1);
    EXPECT_EQ(Count("Animated.OnClose"), 1);
    EXPECT_EQ(w->tweener, nullptr);
}

// The moving values are those of the opening suite with start and end swapped: Position goes from
// 0 to -400 and Scale from 1 to 0. None and Custom animate nothing and hold the same pose at both
// ends.
INSTANTIATE_TEST_SUITE_P(Types, WindowCloseAnimTest,
                         ::testing::Values(AnimCase{OpenAnimType::None, 1, 1, -400, 1, 1, -400},
                                           AnimCase{OpenAnimType::Position, 1, 1, 0, 1, 1, -400},
                                           AnimCase{OpenAnimType::Scale, 1, 1, -400, 0, 1, -400},
                                           AnimCase{OpenAnimType::Alpha, 1, 1, -400, 1, 0, -400},
                                           AnimCase{OpenAnimType::ScaleAndAlpha, 1, 1, -400, 0, 0,
                                                    -400},
                                           AnimCase{OpenAnimType::Custom, 1, 1, -400, 1, 1, -400}),
                         [](const auto& info) { return EnumName(info.param.type); });

TEST_F(WindowTest, ReopeningDuringAFadingCloseShowsTheWindowFully) {
    Animated* w = Animated::Instance();
    w->windowInfo()->closeAnimType = OpenAnimType::ScaleAndAlpha;
    Mgr().OpenWindow<Animated>();
    Mgr().CloseWindow<Animated>();
    // Long enough to have shrunk and faded the window part of the way, too short for the close to
    // finish.
    RunSeconds(0.1f);
    Mgr().OpenWindow<Animated>();  // no opening animation
    // Waits past the time the interrupted close would have needed. Were its tween still running,
    // it would shrink the window again and hide it.
    RunSeconds(0.5f);
    EXPECT_TRUE(w->gameObject()->activeSelf());
    // With no opening animation to bring scale and alpha back up, opening must reset both itself.
    EXPECT_FLOAT_EQ(w->canvasGroup->alpha, 1.0f);
    EXPECT_FLOAT_EQ(w->gameObject()->localScale.x, 1.0f);
}

TEST_F(WindowTest, MaskedWindowsEachGetAMaskRightBeneathThemAndFreedMasksAreReused) {
    Mgr().OpenWindow<Masked1>();
    Mgr().OpenWindow<Masked2>();
    ASSERT_EQ(Mgr().maskItemViewList.size(), 2u);
    // The casts give the list one element type, because the two windows are unrelated classes
    // apart from their base.
    for (BaseWindow* w : {static_cast<BaseWindow*>(Masked1::Instance()),
                          static_cast<BaseWindow*>(Masked2::Instance())}) {
        ASSERT_NE(w->mask, nullptr);
        GameObject* m = w->mask->ItemGO.get();
        GameObject* go = w->gameObject();
        EXPECT_EQ(m->name, "Mask");
        EXPECT_EQ(m->parent(), go->parent());
        // The mask's index plus one is the window's index, so nothing lies between them and the
        // mask covers whatever is further down.
        EXPECT_EQ(m->GetSiblingIndex() + 1, go->GetSiblingIndex());
        EXPECT_TRUE(m->activeSelf());
        EXPECT_EQ(w->mask->State, UIMaskState::Use);
    }
    EXPECT_NE(Masked1::Instance()->mask, Masked2::Instance()->mask);

    MaskItemView* freed = Masked1::Instance()->mask;
    // A closed window's mask is hidden and marked None but stays in maskItemViewList, which makes
    // it available to the next masked window.
    Mgr().CloseWindow<Masked1>();
    EXPECT_EQ(freed->State, UIMaskState::None);
    EXPECT_FALSE(freed->ItemGO->activeSelf());
    Mgr().OpenWindow<Masked3>();
    EXPECT_EQ(Masked3::Instance()->mask, freed);
    // Still two masks for three windows: the one Masked2 holds and the one passed from Masked1 to
    // Masked3.
    EXPECT_EQ(Mgr().maskItemViewList.size(), 2u);
    GameObject* top = Masked3::Instance()->gameObject();
    // Masked3 is the last child, so childCount - 2 is the place right beneath it. A reused mask
    // must be moved there from its old position, or it would end up under Masked2.
    EXPECT_EQ(top->parent()->GetChild(top->parent()->childCount() - 2), freed->ItemGO.get());
}

TEST_F(WindowTest, ATapOutsideTheContentClosesACloseOnEmptyWindow) {
    Catcher* w = Catcher::Instance();
    GameObject* go = w->gameObject();
    // The tap catcher is there as soon as the window is made. As child 0 it lies behind the other
    // children, so a tap on the panel does not reach it.
    GameObject* catcher = go->GetChild(0);
    ASSERT_NE(catcher, nullptr);
    EXPECT_EQ(catcher->name, "EmptyClose");
    EXPECT_EQ(w->emptyClose.get(), catcher);
    Mgr().OpenWindow<Catcher>();

    platform::Input::PressAt({540, 960});  // on the window's panel
    // The press takes effect when a frame runs, so each tap needs one before its result is
    // checked.
    RunFrames(1);
    EXPECT_TRUE(w->hasOpen);
    platform::Input::PressAt({20, 20});  // the empty area around it
    RunFrames(1);
    EXPECT_FALSE(w->hasOpen);
    EXPECT_TRUE(Mgr().openList.empty());
}

TEST_F(WindowTest, ASecondInterfaceRootRemovesItself) {
    UIRootTwoD* first = UIRootTwoD::Instance();
    EXPECT_TRUE(first->gameObject()->dontDestroyOnLoad);
    auto& res = platform::Engine::Get().resources();
    GameObject* second = res.Instantiate(*res.LoadJson("ui/UIRoot"), nullptr);
    EXPECT_TRUE(Logged(LogLevel::Info, " UIRoot2D Already Awaked !!! "));
    // The duplicate is switched off at once but removed only when the frame ends, so the count of
    // roots is taken after running one.
    EXPECT_FALSE(second->activeSelf());
    RunFrames(1);
    EXPECT_EQ(UIRootTwoD::Instance(), first);
    EXPECT_EQ(platform::Engine::Get().scene().roots().size(), 1u);
}

TEST_F(WindowTest, DumpWindowsListsTheOpenWindowsInOrder) {
    Mgr().OpenWindow<ModalWindow>();
    Mgr().OpenWindow<GroupSeven>();
    nlohmann::json dump = DumpWindows();
    // The entry count is asserted first, because the checks below index the dump directly.
    ASSERT_EQ(dump.size(), 2u);
    EXPECT_EQ(dump[0]["name"], "ModalWindow");
    EXPECT_EQ(dump[0]["layer"], "Modal");
    EXPECT_EQ(dump[1]["object"], "Win_GroupSeven");
    // The group is dumped as a number, whereas the layer above is dumped as its name.
    EXPECT_EQ(dump[1]["group"], 7);
    EXPECT_EQ(dump[1]["shown"], true);
}

}  // namespace
