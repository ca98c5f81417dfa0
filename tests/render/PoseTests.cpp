// SPDX-License-Identifier: MIT
// What the crew looks like in motion: the drawn poses of each state, walkers drawn between
// physics steps, body parts following the body's colour, and none of it touching the game.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Engine.h"
#include "platform/nav/NavAgent.h"
#include "platform/render/DrawTransforms.h"
#include "platform/render/PoseMath.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/scene/Components.h"
#include "support/TestSupport.h"

using platform::Animator;
using platform::GameObject;
using platform::Mat4;
using platform::Vec3;
using platform::render::DrawClock;
using platform::render::DrawTransforms;
using platform::render::PoseOf;

namespace {

float Turn(const char* state, const char* role, float t) {
    return PoseOf(state, role, t).euler.x;
}

TEST(PoseTest, EachStateMovesItsParts) {
    // Walking: the legs swing opposite each other, and each arm against its own leg.
    for (float t : {0.1f, 0.3f}) {
        EXPECT_NEAR(Turn("Run", "legL", t), -Turn("Run", "legR", t), 1e-4f);
        EXPECT_LT(Turn("Run", "legL", t) * Turn("Run", "armL", t), 0);
        EXPECT_GT(std::fabs(Turn("Run", "legL", t)), 15);
    }
    EXPECT_GT(PoseOf("Run", "body", 0.21f).offset.y, PoseOf("Run", "body", 0.1f).offset.y);
    // Hitting: the tool arm is raised high before the strike and comes down past the front,
    // once a second.
    EXPECT_LT(Turn("Beat", "armR", 0.5f), -120);
    EXPECT_GT(Turn("Beat", "armR", 0.7f), -40);
    EXPECT_NEAR(Turn("Beat", "armR", 1.5f), Turn("Beat", "armR", 0.5f), 1e-3f);
    // Picking: bends and stays bent; straightening up ends upright.
    EXPECT_GT(Turn("PickDown", "waist", 0.35f), 40);
    EXPECT_FLOAT_EQ(Turn("PickDown", "waist", 1.4f), Turn("PickDown", "waist", 0.35f));
    EXPECT_GT(Turn("PickUp", "waist", 0.0f), 40);
    EXPECT_TRUE(PoseOf("PickUp", "waist", 0.5f).IsRest());
    // Crafting: the hammer arm goes up and down within half a second.
    EXPECT_LT(Turn("Craft", "armR", 0.29f), Turn("Craft", "armR", 0.01f) - 50);
    // Standing: a breath, never more than a few degrees or millimetres.
    for (float t = 0; t < 3; t += 0.25f) {
        EXPECT_LT(std::fabs(PoseOf("Idle", "armR", t).euler.z), 8);
        EXPECT_LT(PoseOf("Idle", "body", t).offset.y, 0.004f);
    }
    EXPECT_FALSE(PoseOf("", "armR", 0).IsRest());  // before any trigger: standing
    // A state or a part the poses do not know stays at rest.
    EXPECT_TRUE(PoseOf("Cut", "armR", 0.5f).IsRest());
    EXPECT_TRUE(PoseOf("Run", "tail", 0.1f).IsRest());
}

TEST(PoseTest, StepsAreCountedFromTheAccumulator) {
    struct Case {
        float before, dt, after;
        int steps;
    } cases[] = {
        {0.000f, 0.0069f, 0.0069f, 0},
        {0.0138f, 0.0069f, 0.0007f, 1},
        {0.01f, 0.05f, 0.0f, 3},
        {0.01f, 0.0f, 0.01f, 0},  // paused
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::render::StepsInFrame(c.before, c.dt, c.after), c.steps)
            << c.before << " + " << c.dt << " -> " << c.after;
}

class DrawTransformsTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        platform::RegisterEngineComponents();
    }
    static GameObject* Make(const nlohmann::json& tmpl, GameObject* parent = nullptr) {
        return platform::Engine::Get().resources().Instantiate(tmpl, parent);
    }
    // One drawn frame: `dt` game seconds, with `after` left in the accumulator.
    void Draw(float dt, float after) {
        time += dt;
        transforms.Update(platform::Engine::Get().scene(), DrawClock{time, dt, after});
    }
    DrawTransforms transforms;
    float time = 0;
};

TEST_F(DrawTransformsTest, WalkersAreDrawnBetweenTheirLastTwoSteps) {
    GameObject* crew = Make({{"name", "Player"}});
    GameObject* w = Make(
        {{"name", "player"}, {"children", {{{"name", "head"}, {"position", {0, 0.3, 0}}}}}}, crew);
    w->AddComponent<platform::NavAgent>();
    GameObject* head = w->Find("head");

    Draw(0.01f, 0.01f);  // half a step gathered, nothing moved yet
    EXPECT_FLOAT_EQ(transforms.World(head).GetTranslation().x, 0);
    w->localPosition.x = 0.02f;  // one step walked
    Draw(0.01f, 0.0f);
    EXPECT_FLOAT_EQ(transforms.World(head).GetTranslation().x, 0);  // at the step before
    Draw(0.005f, 0.005f);
    EXPECT_NEAR(transforms.World(head).GetTranslation().x, 0.005f, 1e-6f);
    EXPECT_NEAR(transforms.World(head).GetTranslation().y, 0.3f, 1e-6f);
    EXPECT_FLOAT_EQ(w->localPosition.x, 0.02f);  // the game's place is untouched
    // Two steps in one frame: the last one covered half of the way.
    w->localPosition.x = 0.06f;
    Draw(0.035f, 0.0f);
    Draw(0.01f, 0.01f);
    EXPECT_NEAR(transforms.World(w).GetTranslation().x, 0.05f, 1e-6f);
    // Standing through a step: drawn where it stands.
    Draw(0.01f, 0.0f);
    EXPECT_NEAR(transforms.World(w).GetTranslation().x, 0.06f, 1e-6f);
    // Placed outside the physics step (or too far for a step): drawn there at once.
    w->localPosition.x = 3;
    Draw(0.005f, 0.005f);
    EXPECT_FLOAT_EQ(transforms.World(w).GetTranslation().x, 3);
    w->localPosition.x = 1;
    Draw(0.015f, 0.0f);
    EXPECT_FLOAT_EQ(transforms.World(w).GetTranslation().x, 1);
}

TEST_F(DrawTransformsTest, AnimatedBodiesAreDrawnInTheirStatesPose) {
    GameObject* body =
        Make({{"name", "model"},
              {"components",
               {{{"type", "Animator"}, {"joints", {{"armR", "arm"}, {"carry", "../bag"}}}}}},
              {"children",
               {{{"name", "arm"},
                 {"position", {0.05, 0.18, 0}},
                 {"children", {{{"name", "hand"}, {"position", {0, -0.08, 0}}}}}}}}});
    GameObject* owner = Make({{"name", "worker"}, {"children", {{{"name", "bag"}}}}});
    body->SetParent(owner, false);
    GameObject* hand = body->Find("arm/hand");
    auto* animator = body->GetComponent<Animator>();
    ASSERT_EQ(animator->joints().size(), 2u);

    platform::Engine::Get().Frame(0.5f);  // game time 1/3 s (frames are capped)
    EXPECT_EQ(animator->stateSince(), 0);
    animator->SetTrigger("Beat");
    EXPECT_FLOAT_EQ(animator->stateSince(), platform::Time::time());
    // The same trigger again keeps the swing going; only a new state starts over.
    const float began = animator->stateSince();
    platform::Engine::Get().Frame(0.25f);
    animator->SetTrigger("Beat");
    EXPECT_FLOAT_EQ(animator->stateSince(), began);
    time = animator->stateSince() + 0.5f;  // the arm is raised over the head
    transforms.Update(platform::Engine::Get().scene(), DrawClock{time, 0, 0});
    Vec3 drawn = transforms.World(hand).GetTranslation();
    Vec3 logical = hand->position();
    EXPECT_NEAR(logical.y, 0.10f, 1e-6f);
    EXPECT_GT(drawn.y, 0.2f);  // above the shoulder
    EXPECT_NEAR(hand->position().y, logical.y, 1e-7f);
    // A role the state leaves at rest, and a state no pose knows, draw the scene as it is.
    EXPECT_EQ(transforms.World(owner->Find("bag")).GetTranslation(), Vec3{});
    animator->SetTrigger("Cut");
    EXPECT_GT(animator->stateSince(), began);
    transforms.Update(platform::Engine::Get().scene(), DrawClock{time, 0, 0});
    EXPECT_EQ(transforms.World(hand).GetTranslation(), logical);
}

TEST_F(DrawTransformsTest, BadJointsAreReportedAndSkipped) {
    GameObject* body = Make(
        {{"name", "model"},
         {"components", {{{"type", "Animator"}, {"joints", {{"armR", 3}, {"legL", "no/such"}}}}}}});
    EXPECT_TRUE(
        Logged(platform::LogLevel::Error, "Animator: joint armR needs a child path, not 3"));
    auto* animator = body->GetComponent<Animator>();
    ASSERT_EQ(animator->joints().size(), 1u);
    animator->SetTrigger("Run");
    transforms.Update(platform::Engine::Get().scene(), DrawClock{0.1f, 0, 0});
    EXPECT_EQ(transforms.World(body).GetTranslation(), Vec3{});
}

TEST_F(DrawTransformsTest, PartsMarkedToFollowTakeTheBodysColour) {
    GameObject* model =
        Make({{"name", "model"},
              {"children",
               {{{"name", "suit"}, {"components", {{{"type", "Shape"}, {"color", "#ff8000"}}}}},
                {{"name", "arm"},
                 {"children",
                  {{{"name", "glove"},
                    {"components",
                     {{{"type", "Shape"},
                       {"color", "#00ff00"},
                       {"colorFrom", "suit"},
                       {"shade", 0.5}}}}},
                   {{"name", "stray"},
                    {"components",
                     {{{"type", "Shape"}, {"color", "#0000ff"}, {"colorFrom", "nobody"}}}}}}}}}}});
    auto* suit = model->Find("suit")->GetComponent<platform::Shape>();
    auto* glove = model->Find("arm/glove")->GetComponent<platform::Shape>();
    auto* stray = model->Find("arm/stray")->GetComponent<platform::Shape>();
    EXPECT_EQ(glove->DrawColor(), (platform::Color{1.0f * 0.5f, 128 / 255.0f * 0.5f, 0, 1}));
    suit->color = {0.2f, 0.4f, 0.6f, 1};  // the game recolours the body only
    EXPECT_EQ(glove->DrawColor(), (platform::Color{0.1f, 0.2f, 0.3f, 1}));
    EXPECT_EQ(stray->DrawColor(), stray->color);  // no such body: its own colour
    platform::CurrentScene().Destroy(model->Find("suit"));
    platform::CurrentScene().FlushDestroyed();
    EXPECT_EQ(glove->DrawColor(), glove->color);
    Make({{"name", "model"}, {"components", {{{"type", "Shape"}, {"shade", -1}}}}});
    EXPECT_TRUE(
        Logged(platform::LogLevel::Error, "Shape: shade must be a number of at least 0, not -1"));
}

}  // namespace

namespace {

// A part of one stage of a model stands under another object (the rocket's body, which
// flies, under the finished stage): it is drawn only while that stage is shown.
TEST_F(DrawTransformsTest, AShapeShownWithAStageIsDrawnOnlyWhileThatStageIsShown) {
    GameObject* model = Make(
        {{"name", "model"},
         {"children",
          {{{"name", "stage 2"}, {"active", false}},
           {{"name", "body"},
            {"children",
             {{{"name", "hull"}, {"components", {{{"type", "Shape"}, {"shownWith", "stage 2"}}}}},
              {{"name", "stray"},
               {"components", {{{"type", "Shape"}, {"shownWith", "nobody"}}}}}}}}}}});
    auto* hull = model->Find("body/hull")->GetComponent<platform::Shape>();
    auto* stray = model->Find("body/stray")->GetComponent<platform::Shape>();
    EXPECT_FALSE(hull->ShownWithItsStage());
    model->Find("stage 2")->SetActive(true);
    EXPECT_TRUE(hull->ShownWithItsStage());
    model->SetActive(false);  // shown in its own hierarchy only
    EXPECT_FALSE(hull->ShownWithItsStage());
    EXPECT_TRUE(stray->ShownWithItsStage());  // no such stage: always drawn
}

}  // namespace

namespace {

// The crew is drawn larger round its feet, whether standing or walking between two steps;
// the game's own transform stays as it is.
TEST_F(DrawTransformsTest, ADrawScaleGrowsTheDrawnObjectRoundItsOriginOnly) {
    GameObject* worker = Make({{"name", "worker"},
                               {"position", {1, 0, 2}},
                               {"components", {{{"type", "DrawScale"}, {"scale", 1.5}}}},
                               {"children", {{{"name", "head"}, {"position", {0, 0.2, 0}}}}}});
    GameObject* head = worker->Find("head");
    Draw(0.1f, 0);
    EXPECT_EQ(transforms.World(worker).GetTranslation(), (Vec3{1, 0, 2}));
    Vec3 drawn = transforms.World(head).GetTranslation();
    EXPECT_NEAR(drawn.y, 0.3f, 1e-5f);
    EXPECT_EQ(head->WorldMatrix().GetTranslation(), (Vec3{1, 0.2f, 2}));
}

}  // namespace
