// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/nav/NavAgent.h"
#include "platform/scene/Components.h"
#include "platform/ui/Widgets.h"
#include "support/TestSupport.h"

using namespace platform;

namespace {

// Exercises the scene layer through the shared engine: the object tree, component callbacks, frame
// order, deferred destruction, templates, ray casts and the camera. Recorder and Chain components
// append strings such as "r.update" to g_calls, and most tests of ordering compare that list with
// an exact sequence. The list is shared by the whole file, so the fixture empties it before a
// test, and a test empties it again when callbacks from its own setup would blur the result.
// Callbacks are provoked by activating objects, running frames, flushing destroyed objects or
// shutting down, not called directly.
std::vector<std::string> g_calls;

// The id arrives through the constructor, so it is already set when the first callback logs it.
struct Recorder : Component {
    std::string id;
    explicit Recorder(std::string i = "") : id(std::move(i)) {}
    void Awake() override { g_calls.push_back(id + ".awake"); }
    void Start() override { g_calls.push_back(id + ".start"); }
    void Update() override { g_calls.push_back(id + ".update"); }
    void FixedUpdate() override { g_calls.push_back(id + ".fixed"); }
    void OnDestroy() override { g_calls.push_back(id + ".destroy"); }
};

class SceneTest : public GameTest {
  protected:
    // Clearing comes after the base setup, so callbacks that setup might trigger are dropped along
    // with the previous test's entries.
    void SetUp() override {
        GameTest::SetUp();
        g_calls.clear();
    }
    // Asks the engine anew on each call, so no test keeps a scene reference across
    // Engine::Reset().
    Scene& scene() { return Engine::Get().scene(); }
};

TEST_F(SceneTest, FindsDescendantsBySlashPathsAndKeepsChildOrder) {
    GameObject* root = scene().CreateObject("Win_Main");
    GameObject* a = scene().CreateObject("Root", root);
    GameObject* b = scene().CreateObject("CRAFT AND BUILD", a);
    GameObject* c = scene().CreateObject("entity", b);
    // Find() starts below the object it is called on, so the path leaves out "Win_Main", while
    // FindPath() starts with the root's own name. Only the slash separates names; spaces belong to
    // them.
    EXPECT_EQ(root->Find("Root/CRAFT AND BUILD/entity"), c);
    EXPECT_EQ(scene().FindPath("Win_Main/Root/CRAFT AND BUILD"), b);
    EXPECT_EQ(root->Find("Root/missing"), nullptr);
    EXPECT_EQ(c->Path(), "Win_Main/Root/CRAFT AND BUILD/entity");

    GameObject* d = scene().CreateObject("second", a);
    // Moving d from index 1 to 0 pushes b from 0 to 1; making d the last sibling afterwards swaps
    // them back.
    d->SetSiblingIndex(0);
    EXPECT_EQ(a->GetChild(0), d);
    EXPECT_EQ(b->GetSiblingIndex(), 1);
    d->SetAsLastSibling();
    EXPECT_EQ(a->GetChild(1), d);
}

TEST_F(SceneTest, HiddenParentHidesTheHierarchyAndDefersAwake) {
    GameObject* parent = scene().CreateObject("p");
    // The parent is hidden before the child exists, so the recorder is added inside a hidden
    // hierarchy. The child's own flag stays true throughout; only the combined state changes.
    parent->SetActive(false);
    GameObject* child = scene().CreateObject("c", parent);
    child->AddComponent<Recorder>("c");
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_TRUE(g_calls.empty());  // wakes only once shown
    parent->SetActive(true);
    // Showing the parent wakes the component at once, without a frame. Start is missing from the
    // exact list because no frame has run yet.
    EXPECT_EQ(g_calls, std::vector<std::string>{"c.awake"});
}

TEST_F(SceneTest, FrameOrderIsStartPhysicsUpdateThenTweens) {
    GameObject* o = scene().CreateObject("o");
    o->AddComponent<Recorder>("r");
    // Queued before the frame with no delay, yet logged last: even a zero delay waits for the
    // tween stage of the next frame.
    Tweens().DelayedCall(0, [] { g_calls.push_back("tween"); });
    // 0.02 s is one whole physics step (50 to the second), so "r.fixed" appears exactly once. A
    // shorter frame could pass without a step.
    Engine::Get().Frame(0.02f);
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"r.awake", "r.start", "r.fixed", "r.update", "tween"}));
}

TEST_F(SceneTest, PhysicsStepsAreFixedWhateverTheFrameRate) {
    GameObject* o = scene().CreateObject("o");
    o->AddComponent<Recorder>("r");
    // In each case dt times frames is one second, which at 0.02 s a step gives 50 steps. At 60
    // frames a second some frames run no step; at 0.1 s a frame runs about five.
    struct Case {
        float dt;
        int frames;
        int steps;
    };
    for (Case c : {Case{1.0f / 60, 60, 50}, Case{1.0f / 30, 30, 50}, Case{0.02f, 50, 50},
                   Case{0.1f, 10, 50}}) {
        // Time left over from the previous case would otherwise count towards this one's steps.
        Engine::Get().ResetFixedStep();
        g_calls.clear();
        for (int i = 0; i < c.frames; ++i) Engine::Get().Frame(c.dt);
        int steps = 0;
        for (auto& s : g_calls) steps += s == "r.fixed";
        // Sums of float frame times can land just short of or just past a step boundary, so one
        // step either way is accepted.
        EXPECT_NEAR(steps, c.steps, 1) << "dt " << c.dt;
    }
}

// The engine's state changes only through the facades, which keep it in range; a fresh engine
// starts from the defaults again, whatever the last one was left at.
TEST_F(SceneTest, TheFacadesKeepTheEnginesStateInRangeAndAResetStartsItAfresh) {
    Screen::SetSize(0, -5);
    Screen::SetVSyncCount(-2);
    Screen::SetKeepAwake(true);
    Time::SetTimeScale(-1);
    // The scale of -1 was held at 0, so this half second moves the real-time clock only and game
    // time stays at 0.
    Engine::Get().Frame(0.5f);
    EXPECT_EQ(Screen::width(), 1);
    EXPECT_EQ(Screen::height(), 1);
    EXPECT_EQ(Engine::Get().display().vSyncCount, 0);
    EXPECT_TRUE(Engine::Get().display().keepAwake);
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_EQ(Time::time(), 0);
    EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 0.5f);

    Engine::Reset();
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::height(), 1920);
    EXPECT_EQ(Engine::Get().display().vSyncCount, 1);
    EXPECT_FALSE(Engine::Get().display().keepAwake);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(Time::realtimeSinceStartup(), 0);
    EXPECT_EQ(Time::frameCount(), 0);
    // Leftover physics time would make the fresh engine's first step come early.
    EXPECT_EQ(Engine::Get().clock().fixedAccumulator, 0);
}

TEST_F(SceneTest, DestroyIsDeferredAndHandlesExpire) {
    GameObject* o = scene().CreateObject("o");
    GameObject* child = scene().CreateObject("child", o);
    auto* r = child->AddComponent<Recorder>("r");
    // One handle watches the destroyed object, the other a component on its child, so expiry has
    // to reach down the whole subtree.
    Handle<GameObject> h(o);
    Handle<Recorder> hr(r);
    scene().Destroy(o);
    EXPECT_TRUE(h);  // still there until the frame ends
    Engine::Get().Frame(0.01f);
    EXPECT_FALSE(h);
    EXPECT_FALSE(hr);
    // Only the last entry is compared, because the frame may log the recorder's other callbacks
    // before the flush destroys it.
    EXPECT_EQ(g_calls.back(), "r.destroy");
    EXPECT_EQ(scene().FindRoot("o"), nullptr);
}

// Destroys another component from its own destruction callback.
struct Chain : Component {
    // A plain pointer, not a handle: the target must still be alive when OnDestroy() runs. Null
    // ends the chain.
    Component* next = nullptr;
    void OnDestroy() override {
        g_calls.push_back("chain.destroy");
        if (next != nullptr) gameObject()->scene()->Destroy(next);
    }
};

TEST_F(SceneTest, APendingComponentFreedEarlierInTheSameFlushIsSkipped) {
    // Listed twice in one frame: the first entry frees it, the second must not touch it.
    auto* twice = scene().CreateObject("twice")->AddComponent<Recorder>("twice");
    scene().Destroy(twice);
    scene().Destroy(twice);
    // Listed by a callback while its object is about to be freed in the same flush.
    auto* chain = scene().CreateObject("a")->AddComponent<Chain>();
    GameObject* b = scene().CreateObject("b");
    chain->next = b->AddComponent<Recorder>("b");
    // The order matters: a is listed before b, so the chain's callback adds b's recorder to the
    // list behind b. By the time that entry is reached, freeing b has already freed the recorder.
    scene().Destroy(chain->gameObject());
    scene().Destroy(b);
    g_calls.clear();
    scene().FlushDestroyed();
    // Each callback shows up exactly once, although two of the components were listed for
    // destruction twice over.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"twice.destroy", "chain.destroy", "b.destroy"}));
    // Destroying a component leaves its object in the scene, merely without components.
    EXPECT_EQ(scene().FindRoot("twice")->components().size(), 0u);
    EXPECT_EQ(scene().FindRoot("a"), nullptr);
    EXPECT_EQ(scene().FindRoot("b"), nullptr);
}

TEST_F(SceneTest, ReachingThroughAHandleOfAGoneObjectIsCaught) {
    GameObject* o = scene().CreateObject("o");
    // Two ways to hold nothing: a handle whose object has gone and one that was never set. Both
    // must behave alike.
    Handle<GameObject> gone(o);
    Handle<GameObject> never;
    scene().Destroy(o);
    scene().FlushDestroyed();
    EXPECT_EQ(gone.get(), nullptr);  // asking is always fine
    EXPECT_FALSE(never);
    // Debug builds stop at once; release builds log the line and hand back the null. (A
    // GoogleTest without death tests, the browser build's, has no processes to die in.)
#if GTEST_HAS_DEATH_TEST
    EXPECT_DEBUG_DEATH(EXPECT_EQ(gone.operator->(), nullptr), "object that is gone");
    EXPECT_DEBUG_DEATH(EXPECT_EQ(never.operator->(), nullptr), "object that is gone");
#else
    EXPECT_EQ(gone.operator->(), nullptr);
    EXPECT_EQ(never.operator->(), nullptr);
#endif
#ifdef NDEBUG
    // One line for each arrow access above. In release builds those statements run in this
    // process, so their log lines are seen here; in a debug death test they would be logged in the
    // child that dies.
    EXPECT_EQ(Lines(LogLevel::Error).size(), 2u);
#endif
}

TEST_F(SceneTest, OrderlyShutdownCallsEveryDestroyCallback) {
    scene().CreateObject("a")->AddComponent<Recorder>("a");
    scene().CreateObject("b")->AddComponent<Recorder>("b");
    g_calls.clear();
    // No frame or flush comes first: shutdown itself runs the callbacks, here in the order the
    // objects were created.
    Engine::Get().Shutdown();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.destroy", "b.destroy"}));
    EXPECT_EQ(scene().ObjectCount(), 0u);
}

TEST_F(SceneTest, ReparentingKeepsTheWorldPosition) {
    GameObject* a = scene().CreateObject("a");
    a->localPosition = {1, 2, 3};
    GameObject* b = scene().CreateObject("b");
    b->localPosition = {10, 0, 0};
    // Keeping the world position rewrites the local one: x = 1 under a parent at 10 becomes 1 - 10
    // = -9.
    a->SetParent(b, true);
    Vec3 p = a->position();
    EXPECT_NEAR(p.x, 1, 1e-5);
    EXPECT_NEAR(a->localPosition.x, -9, 1e-5);
    // Without that flag the local position is kept instead, so the object jumps from world x = 1
    // to -9 once the parent's offset is gone.
    a->SetParent(nullptr, false);
    EXPECT_NEAR(a->position().x, -9, 1e-5);
}

TEST_F(SceneTest, TemplatesBuildTreesWithRegisteredComponents) {
    // The child "odd" collects the malformed entries: an unknown type, a shape given as a number,
    // types that are not strings, and an entry that is not an object. The tree must still be built
    // around them.
    auto tmpl = nlohmann::json::parse(R"({
        "name": "tree 1", "position": [1, 0, 2], "tag": "Tree",
        "components": [{"type": "BoxCollider", "size": [1, 2, 1]}],
        "children": [
            {"name": "crown", "active": false, "components": [{"type": "Shape", "shape": "cone", "color": "#00ff00"}]},
            {"name": "odd", "components": [{"type": "NoSuchThing"}, {"type": "Shape", "shape": 7},
                                            {"type": true}, {"type": 7}, 3]}
        ]})");
    GameObject* o = Engine::Get().resources().Instantiate(tmpl, nullptr);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->tag, "Tree");
    EXPECT_EQ(o->GetComponent<BoxCollider>()->size, (Vec3{1, 2, 1}));
    Shape* crown = o->Find("crown")->GetComponent<Shape>();
    ASSERT_NE(crown, nullptr);
    EXPECT_EQ(crown->kind, ShapeKind::Cone);
    EXPECT_FLOAT_EQ(crown->color.g, 1.0f);
    // Find() reaches the inactive child too, so a hidden part of a template can be looked up
    // before it is shown.
    EXPECT_FALSE(o->Find("crown")->activeSelf());
    // Bad data is logged and skipped, never fatal.
    EXPECT_NE(o->Find("odd")->GetComponent<Shape>(), nullptr);
    EXPECT_TRUE(Logged(LogLevel::Error, "Unknown component type \"NoSuchThing\" on odd"));
    // A type that is not a string is reported with an empty name.
    EXPECT_TRUE(Logged(LogLevel::Error, "Unknown component type \"\" on odd"));
}

// Found by fuzzing the template loader: an authored number no field can hold is refused with an
// error line and the field keeps its default, never converted out of range.
TEST_F(SceneTest, AuthoredNumbersBeyondAFieldsRangeKeepTheDefault) {
    // 3.2e68 is beyond an int and 1e300 beyond a float, while "close" has the wrong type
    // altogether. All take the same way out.
    auto tmpl = nlohmann::json::parse(R"({"name": "huge", "components": [
        {"type": "Canvas", "sortingOrder": 3.2e68},
        {"type": "Camera", "fieldOfView": 1e300, "near": "close"},
        {"type": "Shape", "size": [1e300, -1e300, 2]},
        {"type": "NavAgent", "radius": 1e300}]})");
    GameObject* o = Engine::Get().resources().Instantiate(tmpl, nullptr);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->GetComponent<Canvas>()->sortingOrder, 0);
    EXPECT_FLOAT_EQ(o->GetComponent<Camera>()->fieldOfView, 60.0f);
    EXPECT_FLOAT_EQ(o->GetComponent<Camera>()->nearClipPlane, 0.3f);
    // Elements are judged one by one: the two that do not fit become 0 and the valid 2 is kept.
    EXPECT_EQ(o->GetComponent<Shape>()->size, (Vec3{0, 0, 2}));
    // The default radius is only bracketed, not pinned. A conversion that overflowed to infinity
    // would fail the upper bound.
    EXPECT_GT(o->GetComponent<NavAgent>()->radius(), 0.0f);
    EXPECT_LT(o->GetComponent<NavAgent>()->radius(), 1.0f);
    EXPECT_TRUE(Logged(LogLevel::Error, "Bad value for \"sortingOrder\": 3.2e+68"));
    EXPECT_TRUE(Logged(LogLevel::Error, "Bad value for \"near\": \"close\""));
}

TEST_F(SceneTest, ResourcePathsNeverLeaveTheAssetFolder) {
    auto& res = Engine::Get().resources();
    // Three ways out of the folder are tried: a leading "..", an absolute path, and a path that
    // goes down one level and then up two. Refusal is an empty optional from LoadText() and null
    // from LoadJson().
    EXPECT_FALSE(res.LoadText("../CMakeLists").has_value());
    EXPECT_FALSE(res.LoadText("/etc/passwd").has_value());
    EXPECT_EQ(res.LoadJson("refdata/../../x"), nullptr);
}

TEST_F(SceneTest, RayCastHitsTheNearestEnabledShownCollider) {
    auto make = [&](const char* name, float z) {
        GameObject* o = scene().CreateObject(name);
        o->localPosition = {0, 0, z};
        return o->AddComponent<BoxCollider>();
    };
    // The far box is created first, so a cast that returned the first collider found, rather than
    // the nearest, would fail.
    BoxCollider* far = make("far", 10);
    BoxCollider* near = make("near", 5);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.object->name, "near");
    // The box is centred at z = 5 and one unit deep by default, so its front face lies at 5 - 0.5
    // = 4.5.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4);
    // One collider is taken out by disabling the component and the other by hiding its object.
    // Both count from the very next cast, with no frame between.
    near->enabled = false;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.object->name, "far");
    far->gameObject()->SetActive(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, -1}, hit));
}

TEST_F(SceneTest, CameraProjectsAndCastsRaysConsistently) {
    // The size is fixed because the viewport point is turned into pixels with these same numbers
    // below.
    Screen::SetSize(1080, 1920);
    GameObject* co = scene().CreateObject("cam");
    co->localPosition = {0, 5, -8};
    co->localEulerAngles = {30, 0, 0};
    Camera* cam = co->AddComponent<Camera>();
    cam->fieldOfView = 60;
    Vec3 target{0.3f, 0.0f, 1.0f};
    Vec3 vp = cam->WorldToViewportPoint(target);
    EXPECT_GT(vp.z, 0);
    Camera::Ray ray = cam->ScreenPointToRay({vp.x * 1080, vp.y * 1920});
    // The ray through the projected point passes through the point.
    Vec3 toTarget = Normalize(target - ray.origin);
    // Both vectors have unit length, so a dot product of 1 means they point the same way.
    EXPECT_NEAR(Dot(toTarget, ray.direction), 1.0f, 1e-4);
    // The centre of the view looks down the camera's forward axis.
    Vec3 c = cam->WorldToViewportPoint(co->position() + co->forward() * 3);
    EXPECT_NEAR(c.x, 0.5f, 1e-5);
    EXPECT_NEAR(c.y, 0.5f, 1e-5);
    // The z of a viewport point is the distance along the forward axis in world units: 3 units
    // ahead gives 3.
    EXPECT_NEAR(c.z, 3.0f, 1e-4);
    // Behind the camera: negative depth.
    EXPECT_LT(cam->WorldToViewportPoint(co->position() - co->forward()).z, 0);
}

}  // namespace
