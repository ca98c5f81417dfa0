// SPDX-License-Identifier: MIT
// The scene's callback lists: each pass calls exactly the components, and in exactly the order,
// that a plain walk over every component would, however the scene changes under it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "support/TestSupport.h"

using namespace platform;

namespace {

// Runs the same scene changes once with the scene's plain walk over components and once with its
// callback lists, and requires equal call logs. The test components append their id and callback
// name to this shared log, and Actor then runs a hook that may change the scene in the middle of
// the pass. BothWays resets the engine, picks the path, clears the log and plays a scenario, which
// steps the frames itself. Further tests check the list sizes, the type queries and a scene that
// ends inside a callback.
std::vector<std::string> g_calls;

// Every callback, logged; `onUpdate` / `onFixed` / `onStart` change the scene from inside a pass.
struct Actor : Component {
    std::string id;
    // An empty hook is skipped. A hook often captures its scenario's locals by reference, so no
    // frame may run on that scene once the scenario has returned.
    std::function<void()> onStart, onUpdate, onFixed;
    explicit Actor(std::string i) : id(std::move(i)) {}
    void Start() override {
        // Logged before the hook runs, so the log shows the call ahead of whatever the hook sets
        // off.
        g_calls.push_back(id + ".start");
        if (onStart) onStart();
    }
    void Update() override {
        g_calls.push_back(id + ".update");
        if (onUpdate) onUpdate();
    }
    void FixedUpdate() override {
        g_calls.push_back(id + ".fixed");
        if (onFixed) onFixed();
    }
};

// Only a frame callback, only a physics callback, none at all: the lists drop what is empty.
struct FrameOnly : Component {
    std::string id;
    explicit FrameOnly(std::string i) : id(std::move(i)) {}
    void Update() override { g_calls.push_back(id + ".update"); }
};
struct PhysicsOnly : Component {
    std::string id;
    explicit PhysicsOnly(std::string i) : id(std::move(i)) {}
    void FixedUpdate() override { g_calls.push_back(id + ".fixed"); }
};
// Overrides no callback, so it has no place in the lists once its type is known; the type queries
// still have to find it.
struct Data : Component {
    int value = 0;
};

// A frame of exactly one physics step.
void Step() {
    Engine::Get().Frame(Time::kFixedDeltaTime);
}

class CallbackListsTest : public GameTest {
  protected:
    // Asked for at each use, since a test may reset the engine midway and a kept reference would
    // belong to the scene before the reset.
    Scene& scene() { return Engine::Get().scene(); }

    // Runs `scenario` on a fresh engine with the plain walks and again with the lists, and
    // answers both call logs.
    std::pair<std::vector<std::string>, std::vector<std::string>> BothWays(
        const std::function<void(Scene&)>& scenario) {
        std::vector<std::string> logs[2];
        // The plain walk goes first and fills logs[0]; the lists fill logs[1].
        for (bool slow : {true, false}) {
            Engine::Reset();
            // The path is chosen after the reset and before the scenario creates its first object,
            // so the whole life of the scene runs on one path.
            Engine::Get().scene().SetSlowPath(slow);
            g_calls.clear();
            scenario(Engine::Get().scene());
            logs[slow ? 0 : 1] = g_calls;
        }
        return {logs[0], logs[1]};
    }
};

// The name appears in failure messages; run builds the objects and also steps the frames, so a
// scenario can change the scene between frames as well as inside them.
struct Scenario {
    const char* name;
    std::function<void(Scene&)> run;
};

// Each scenario changes the scene in the middle of a pass.
const std::vector<Scenario>& Scenarios() {
    static const std::vector<Scenario> all = {
        {"attach order, not hierarchy order, sets the call order",
         [](Scene& s) {
             GameObject* parent = s.CreateObject("parent");
             GameObject* child = s.CreateObject("child", parent);
             // The child's component is attached before the parent's, so a walk down the hierarchy
             // would give another order than the one wanted.
             child->AddComponent<Actor>("child");
             s.CreateObject("other")->AddComponent<Data>();
             parent->AddComponent<Actor>("parent");
             child->AddComponent<FrameOnly>("child2");
             parent->AddComponent<PhysicsOnly>("parent2");
             for (int i = 0; i < 3; ++i) Step();
         }},
        {"a component attached in a frame callback starts next frame",
         [](Scene& s) {
             auto* a = s.CreateObject("a")->AddComponent<Actor>("a");
             s.CreateObject("b")->AddComponent<Actor>("b");
             bool added = false;
             a->onUpdate = [a, &added] {
                 // The flag limits this to one new component; without it each frame would attach
                 // another.
                 if (!added) a->gameObject()->AddComponent<Actor>("late");
                 added = true;
             };
             for (int i = 0; i < 3; ++i) Step();
         }},
        {"a component attached in a Start starts in the same pass",
         [](Scene& s) {
             auto* a = s.CreateObject("a")->AddComponent<Actor>("a");
             // The new component has no hook of its own, so the chain of attachments ends after
             // one.
             a->onStart = [a] { a->gameObject()->AddComponent<Actor>("fromStart"); };
             for (int i = 0; i < 2; ++i) Step();
         }},
        {"an object hidden by an earlier callback misses the rest of the frame",
         [](Scene& s) {
             auto* a = s.CreateObject("a")->AddComponent<Actor>("a");
             GameObject* b = s.CreateObject("b");
             b->AddComponent<Actor>("b");
             int frame = 0;
             a->onUpdate = [b, &frame] {
                 ++frame;
                 // a is called before b, so b loses its Update in this very frame although its
                 // FixedUpdate has already run. In frame 4 b is shown again by the Update pass,
                 // after that frame's physics pass went by without it.
                 if (frame == 2) b->SetActive(false);
                 if (frame == 4) b->SetActive(true);
             };
             for (int i = 0; i < 6; ++i) Step();
         }},
        {"a parent hidden in the physics step stops its children's frame callbacks",
         [](Scene& s) {
             GameObject* root = s.CreateObject("root");
             auto* a = s.CreateObject("a", root)->AddComponent<Actor>("a");
             s.CreateObject("b", root)->AddComponent<FrameOnly>("b");
             int steps = 0;
             a->onFixed = [root, &steps] {
                 // a is itself under root, so hiding root in the second step also takes away a's
                 // own Update in that frame.
                 if (++steps == 2) root->SetActive(false);
             };
             for (int i = 0; i < 4; ++i) Step();
             // Shown from outside the callbacks: a is hidden too, so its hook could not do it. The
             // step counter goes on from 2, so root is not hidden a second time.
             root->SetActive(true);
             for (int i = 0; i < 2; ++i) Step();
         }},
        {"disabled and enabled again",
         [](Scene& s) {
             auto* a = s.CreateObject("a")->AddComponent<Actor>("a");
             auto* b = s.CreateObject("b")->AddComponent<Actor>("b");
             int frame = 0;
             a->onUpdate = [b, &frame] {
                 ++frame;
                 // Off in frames 1 and 2, on from frame 3. b's Start has already run in frame 1,
                 // before the first Update pass turns it off.
                 b->enabled = frame >= 3;
             };
             for (int i = 0; i < 5; ++i) Step();
         }},
        {"destroyed mid-frame: callbacks until the frame ends",
         [](Scene& s) {
             auto* a = s.CreateObject("a")->AddComponent<Actor>("a");
             GameObject* b = s.CreateObject("b");
             auto* bActor = b->AddComponent<Actor>("b");
             auto* c = s.CreateObject("c")->AddComponent<Actor>("c");
             int frame = 0;
             a->onUpdate = [&s, b, &frame] {
                 // b comes between a and c in the call order, so it is already marked for
                 // destruction when its own turn comes in frame 1.
                 if (++frame == 1) s.Destroy(b);
             };
             // Destroys itself; b's component is still called this frame.
             c->onUpdate = [&s, c, bActor, &frame] {
                 if (frame == 1) s.Destroy(c);
                 // The order of the two conditions matters: from frame 2 on b's component is gone,
                 // and the left side being true keeps the pointer from being followed.
                 EXPECT_TRUE(frame > 1 || bActor->gameObject() != nullptr);
             };
             for (int i = 0; i < 3; ++i) Step();
         }},
        {"re-parented under a hidden object, then back",
         [](Scene& s) {
             GameObject* hidden = s.CreateObject("hidden");
             hidden->SetActive(false);
             GameObject* b = s.CreateObject("b");
             // Attached before b's component although b's object is older, so a changes b's parent
             // before b's turn in the same frame.
             auto* a = s.CreateObject("a")->AddComponent<Actor>("a");
             b->AddComponent<Actor>("b");
             int frame = 0;
             a->onUpdate = [b, hidden, &frame] {
                 ++frame;
                 if (frame == 2) b->SetParent(hidden);
                 // A null parent makes b a root object again, out from under the hidden one.
                 if (frame == 4) b->SetParent(nullptr);
             };
             for (int i = 0; i < 6; ++i) Step();
         }},
        {"a component waiting hidden since the start is called once shown",
         [](Scene& s) {
             GameObject* window = s.CreateObject("window");
             window->SetActive(false);
             s.CreateObject("label", window)->AddComponent<FrameOnly>("label");
             s.CreateObject("slot", window)->AddComponent<Data>();
             // Three frames pass without a call to the label. The lists may not take that for a
             // component with nothing to do, or it would stay silent once the window is shown.
             for (int i = 0; i < 3; ++i) Step();
             window->SetActive(true);
             for (int i = 0; i < 2; ++i) Step();
             // Same types, built after the lists learnt them.
             s.CreateObject("late")->AddComponent<FrameOnly>("late");
             s.CreateObject("late2")->AddComponent<Data>();
             for (int i = 0; i < 2; ++i) Step();
         }},
        {"a frame of several physics steps, with a component removed between them",
         [](Scene& s) {
             auto* a = s.CreateObject("a")->AddComponent<Actor>("a");
             GameObject* b = s.CreateObject("b");
             auto* p = b->AddComponent<PhysicsOnly>("p");
             int steps = 0;
             a->onFixed = [&s, p, &steps] {
                 // Falls in the second of the three steps of the long frame. a is attached first,
                 // so p's turn in that step comes after its Destroy.
                 if (++steps == 2) s.Destroy(p);
             };
             Engine::Get().Frame(Time::kFixedDeltaTime * 3);
             Step();
         }},
    };
    return all;
}

TEST_F(CallbackListsTest, ListsCallWhatThePlainWalkCallsInTheSameOrder) {
    for (const Scenario& sc : Scenarios()) {
        auto [slow, fast] = BothWays(sc.run);
        // Two empty logs would be equal and prove nothing.
        EXPECT_FALSE(slow.empty()) << sc.name;
        EXPECT_EQ(fast, slow) << sc.name;
    }
}

TEST_F(CallbackListsTest, TheOrderIsTheAttachOrder) {
    // Relies on the attach order scenario staying first in the table.
    auto [slow, fast] = BothWays(Scenarios()[0].run);
    // One frame gives 2 starts, 3 fixed calls and 3 updates, 8 entries in all; FrameOnly and
    // PhysicsOnly log no start.
    const std::vector<std::string> firstFrame(fast.begin(), fast.begin() + 8);
    EXPECT_EQ(firstFrame, (std::vector<std::string>{"child.start", "parent.start", "child.fixed",
                                                    "parent.fixed", "parent2.fixed", "child.update",
                                                    "parent.update", "child2.update"}));
}

TEST_F(CallbackListsTest, ComponentsWithNothingToDoLeaveTheLists) {
    for (int i = 0; i < 50; ++i) scene().CreateObject("data")->AddComponent<Data>();
    GameObject* hiddenWindow = scene().CreateObject("window");
    hiddenWindow->SetActive(false);
    for (int i = 0; i < 20; ++i) scene().CreateObject("slot", hiddenWindow)->AddComponent<Data>();
    scene().CreateObject("f")->AddComponent<FrameOnly>("f");
    scene().CreateObject("p")->AddComponent<PhysicsOnly>("p");
    scene().CreateObject("a")->AddComponent<Actor>("a");
    Step();
    Step();
    // The hidden window's data went with the rest of its type, though never called itself.
    EXPECT_EQ(scene().UpdateListSize(), 2u);       // f, a
    EXPECT_EQ(scene().FixedUpdateListSize(), 2u);  // p, a
    // Nothing is left waiting for a Start, the hidden window's 20 components included.
    EXPECT_EQ(scene().StartListSize(), 0u);
    // A new one of a known type never joins.
    scene().CreateObject("more")->AddComponent<Data>();
    scene().CreateObject("f2")->AddComponent<FrameOnly>("f2");
    // Read before another frame runs: f2 joins on being attached, taking the list from 2 to 3,
    // while the new Data adds nothing.
    EXPECT_EQ(scene().UpdateListSize(), 3u);
    EXPECT_EQ(scene().FixedUpdateListSize(), 2u);
    // Destroyed ones leave at the end of the frame.
    scene().Destroy(scene().FindRoot("a"));
    // Destroy leaves the lists alone until a frame ends. The Actor was in both, so they go from 3
    // to 2 and from 2 to 1.
    Step();
    EXPECT_EQ(scene().UpdateListSize(), 2u);
    EXPECT_EQ(scene().FixedUpdateListSize(), 1u);
}

TEST_F(CallbackListsTest, TypeQueriesSeeAddedAndNotDestroyedComponents) {
    for (bool slow : {true, false}) {
        Engine::Reset();
        scene().SetSlowPath(slow);
        GameObject* hidden = scene().CreateObject("hidden");
        hidden->SetActive(false);
        auto* shownData = scene().CreateObject("a")->AddComponent<Data>();
        auto* hiddenData = hidden->AddComponent<Data>();
        // Hidden objects are left out unless the query's last argument is true; here the hidden
        // object is also the older one.
        EXPECT_EQ(scene().FindFirst<Data>(), shownData);
        EXPECT_EQ(scene().FindFirst<FrameOnly>(), nullptr);
        // The type's list, once made, follows additions, also those made while it is walked.
        std::vector<Data*> seen;
        scene().ForEach<Data>([&](Data* d) {
            seen.push_back(d);
            // The size check stops the walk from feeding itself, as each component added is
            // visited in turn. The 7 marks the new one.
            if (seen.size() == 1) d->gameObject()->AddComponent<Data>()->value = 7;
        });
        ASSERT_EQ(seen.size(), 2u) << "slow " << slow;
        EXPECT_EQ(seen[1]->value, 7);
        std::vector<Data*> all;
        scene().ForEach<Data>([&](Data* d) { all.push_back(d); }, true);
        // Attach order again: the hidden component came second, the one added during the walk
        // third.
        EXPECT_EQ(all, (std::vector<Data*>{shownData, hiddenData, seen[1]}));
        // Destroyed: gone from the queries at once, and from the lists at the frame's end.
        scene().Destroy(shownData->gameObject());
        Step();
        // The destroyed object carried two of the three, shownData and the one added during the
        // walk, so one hidden component remains.
        EXPECT_EQ(scene().FindFirst<Data>(true), hiddenData);
        int count = 0;
        scene().ForEach<Data>([&](Data*) { ++count; }, true);
        EXPECT_EQ(count, 1);
        // Queries by a base class find every derived type.
        scene().CreateObject("f")->AddComponent<FrameOnly>("f");
        count = 0;
        scene().ForEach<Component>([&](Component*) { ++count; }, true);
        // The hidden Data and the new FrameOnly.
        EXPECT_EQ(count, 2);
    }
}

TEST_F(CallbackListsTest, EndingTheSceneInsideACallbackStopsThePass) {
    for (bool slow : {true, false}) {
        Engine::Reset();
        scene().SetSlowPath(slow);
        g_calls.clear();
        auto* a = scene().CreateObject("a")->AddComponent<Actor>("a");
        scene().CreateObject("b")->AddComponent<Actor>("b");
        // Called from the first Update of the frame, so b.update must be missing from the log,
        // while both starts and both fixed calls came earlier.
        a->onUpdate = [this] { scene().DestroyAll(); };
        Step();
        EXPECT_EQ(g_calls, (std::vector<std::string>{"a.start", "b.start", "a.fixed", "b.fixed",
                                                     "a.update"}))
            << "slow " << slow;
        EXPECT_EQ(scene().ObjectCount(), 0u);
        Step();  // an empty scene runs on
    }
}

}  // namespace
