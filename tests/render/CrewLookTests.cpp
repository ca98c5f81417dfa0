// SPDX-License-Identifier: MIT
// The crew's templates as the game and the renderer use them: every part the worker's code
// looks up, posed joints that exist, suit parts that find the body's colour, ten body colours
// of which the dark ones read as dimmed, and the panels the chest and the effects carry.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "game/GameApp.h"
#include "platform/Engine.h"
#include "platform/nav/NavAgent.h"
#include "platform/scene/Components.h"
#include "platform/ui/Widgets.h"
#include "support/TestSupport.h"

using platform::GameObject;

namespace {

// Loads the crew, chest and effect templates through the engine's resources and inspects the
// object trees they produce, without running a frame, so what is checked is the state the
// templates themselves give. Load turns a template into live objects, while the colour test reads
// the material JSON directly. The paths, names, child orders and hidden flags written out here
// stand for lookups by string or index, so renaming or moving a node in a template shows up as a
// failure. The worker and chest tests finish by reading the log, which makes complaints during
// loading count as well.
constexpr const char* kModel = "player/SM_Chr_ScifiWorlds_SpaceSuit_Male_02";
// The last name appears twice because the body's node has the same name as the model it sits
// under. These paths are relative to the worker's root.
constexpr const char* kBody =
    "player/SM_Chr_ScifiWorlds_SpaceSuit_Male_02/SM_Chr_ScifiWorlds_SpaceSuit_Male_02";
// Ends in a slash so that a tool's name can be appended directly.
constexpr const char* kHand =
    "player/SM_Chr_ScifiWorlds_SpaceSuit_Male_02/Root/Hips/Spine_01/Spine_02/Spine_03/"
    "Clavicle_R/Shoulder_R/Elbow_R/Hand_R/";

class CrewLookTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        // Registered before any template is instantiated in a test body.
        RegisterGameComponents();
    }
    static GameObject* Load(const std::string& path) {
        const nlohmann::json* t = platform::Engine::Get().resources().LoadJson(path);
        // A missing template comes back as null, which the callers turn into a fatal failure
        // before using the object.
        if (t == nullptr) return nullptr;
        return platform::Engine::Get().resources().Instantiate(*t, nullptr);
    }
    // The weights add up to 1, so white gives 1 and pure blue only 0.11. Alpha plays no part.
    static float Luma(platform::Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }
};

TEST_F(CrewLookTest, TheWorkerHasEveryPartItsCodeLooksUp) {
    GameObject* w = Load("Prefab/Player/player");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->tag, "Player");
    EXPECT_NE(w->GetComponent<platform::BoxCollider>(), nullptr);
    EXPECT_NE(w->GetComponent<platform::NavAgent>(), nullptr);
    ASSERT_NE(w->Find(kModel), nullptr);
    EXPECT_NE(w->Find(kModel)->GetComponent<platform::Animator>(), nullptr);
    ASSERT_NE(w->Find(kBody), nullptr);
    EXPECT_NE(w->Find(kBody)->GetComponent<platform::Shape>(), nullptr);

    struct Part {
        std::string path;
        // This is the object's own flag, not whether it can be seen: the ring and its text are on
        // while the progress bar above them is off, so switching on that one parent reveals both.
        bool shown;
    } parts[] = {
        {std::string(kHand) + "AXE", false},
        {std::string(kHand) + "Pickaxe", false},
        {"Tool3D", false},
        {"face3D", false},
        {"Progress/progress bar", false},
        {"Progress/progress bar/ring/ring", true},
        {"Progress/progress bar/ring/Text", true},
    };
    for (const Part& p : parts) {
        GameObject* o = w->Find(p.path);
        // Fatal, because the next line uses the object.
        ASSERT_NE(o, nullptr) << p.path;
        EXPECT_EQ(o->activeSelf(), p.shown) << p.path;
    }
    EXPECT_GE(w->Find("Tool3D")->childCount(), 1u);
    EXPECT_GE(w->Find("face3D")->childCount(), 1u);
    EXPECT_NE(w->Find("Progress/progress bar/ring/ring")->GetComponent<platform::Image>(), nullptr);
    EXPECT_EQ(w->Find("Progress/progress bar/ring/Text")->GetComponent<platform::Text>()->text,
              "0%");
    // The ring and the dimmed worker's sign and face are panels in the world.
    for (GameObject* panel : {w->Find("Progress/progress bar"), w->Find("Tool3D")->GetChild(0),
                              w->Find("face3D")->GetChild(0)}) {
        auto* canvas = panel->GetComponent<platform::Canvas>();
        ASSERT_NE(canvas, nullptr) << panel->Path();
        EXPECT_TRUE(canvas->isWorld()) << panel->Path();
    }
    // The bag: exactly five stacks in material order, hidden, each with hidden pieces.
    GameObject* bag = w->Find("Bag");
    ASSERT_NE(bag, nullptr);
    const char* stacks[] = {"Wood", "Stone", "Food", "Ore", "Metal"};
    // An exact count, fatal on mismatch, since the loop below fetches the stacks by index and
    // matches each position to its name.
    ASSERT_EQ(bag->childCount(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        GameObject* s = bag->GetChild(i);
        EXPECT_EQ(s->name, stacks[i]);
        EXPECT_FALSE(s->activeSelf());
        EXPECT_GE(s->childCount(), 4u) << stacks[i];
        for (size_t k = 0; k < s->childCount(); ++k) EXPECT_FALSE(s->GetChild(k)->activeSelf());
    }
    // Any line fails here, warnings included. The message after << is evaluated only on failure,
    // so front() is never called on an empty history.
    EXPECT_TRUE(platform::Log::History().empty()) << platform::Log::History().front().text;
}

TEST_F(CrewLookTest, PosedJointsExistAndTheSuitFollowsTheBodysColour) {
    GameObject* w = Load("Prefab/Player/player");
    ASSERT_NE(w, nullptr);
    GameObject* model = w->Find(kModel);
    std::set<std::string> roles;
    for (const auto& j : model->GetComponent<platform::Animator>()->joints()) {
        roles.insert(j.role);
        const GameObject* node = model;
        std::string path = j.path;
        // Joint paths start at the model, and each leading "../" climbs one parent: "../../X"
        // looks for X from the model's grandparent. A path used up by climbing means the node
        // reached.
        while (path.rfind("../", 0) == 0) {
            node = node->parent();
            path.erase(0, 3);
        }
        EXPECT_NE(path.empty() ? node : node->Find(path), nullptr) << j.role << ": " << j.path;
    }
    // Comparing whole sets catches a missing role and an unknown one alike; joints that share a
    // role count once.
    EXPECT_EQ(roles, (std::set<std::string>{"body", "waist", "head", "armL", "armR", "legL", "legR",
                                            "carry"}));
    // The game sets one colour; every suit part takes it.
    auto* body = w->Find(kBody)->GetComponent<platform::Shape>();
    // Blue is nine times red here. That ratio survives any common shading factor, for example 0.05
    // and 0.45 at half brightness, so parts may be darker than the body and still be recognised as
    // following it.
    body->color = {0.1f, 0.2f, 0.9f, 1};
    std::vector<platform::Shape*> shapes;
    w->GetComponentsInChildren(shapes);
    int following = 0;
    for (const platform::Shape* s : shapes) {
        // Shapes with an empty colorFrom follow nobody, so they are not tested.
        if (s->colorFrom.empty()) continue;
        ++following;
        platform::Color c = s->DrawColor();
        // The lower bound on red avoids a division by zero.
        EXPECT_NEAR(c.b / std::max(c.r, 1e-3f), 9.0f, 0.1f) << s->gameObject()->Path();
    }
    // Without this minimum the loop would pass even if no part followed the body.
    EXPECT_GE(following, 10);
}

TEST_F(CrewLookTest, TheTenBodyColoursAreDistinctAndTheDarkOnesReadAsDimmed) {
    std::vector<platform::Color> light;
    // Each number names a pair: "01" is the light colour and "01-1" its dimmed version.
    for (const char* n : {"01", "02", "03", "04", "05"}) {
        const nlohmann::json* l =
            platform::Engine::Get().resources().LoadJson(std::string("Prefab/Materials/") + n);
        const nlohmann::json* d = platform::Engine::Get().resources().LoadJson(
            std::string("Prefab/Materials/") + n + "-1");
        ASSERT_TRUE(l != nullptr && d != nullptr) << n;
        // The fallback is transparent black, so a light material that ended up with it would fail
        // the alpha and brightness checks below.
        platform::Color lc = platform::JsonColor((*l)["color"], {0, 0, 0, 0});
        platform::Color dc = platform::JsonColor((*d)["color"], {0, 0, 0, 0});
        EXPECT_EQ(lc.a, 1) << n;
        EXPECT_GT(Luma(lc), 0.6f) << n;
        EXPECT_LT(Luma(dc), 0.42f) << n;
        // Below a light luma of 0.7 this relative limit is the stricter one: a light of 0.65 needs
        // a dark under 0.39. Above it, the fixed 0.42 decides.
        EXPECT_LT(Luma(dc), Luma(lc) * 0.6f) << n;
        // Compares with the light colours collected so far, so the five give ten pairs, each
        // checked once. The distance is the sum over the channels: 0.1 in all three makes 0.3 and
        // passes, 0.08 makes 0.24 and fails.
        for (const platform::Color& other : light) {
            float diff =
                std::fabs(other.r - lc.r) + std::fabs(other.g - lc.g) + std::fabs(other.b - lc.b);
            EXPECT_GT(diff, 0.25f) << n << " is too close to another crew colour";
        }
        light.push_back(lc);
    }
}

TEST_F(CrewLookTest, TheChestsCountsAndTheEffectsArePanelsWhereTheGameLooks) {
    GameObject* chest = Load("Prefab/Background/treasure chest");
    ASSERT_NE(chest, nullptr);
    GameObject* list = chest->Find("Txt/MatList");
    ASSERT_NE(list, nullptr);
    // The layout at index i shows i + 1 materials, in the order wood, stone, ore.
    const std::vector<std::vector<std::string>> rows = {
        {"icon wood"}, {"icon wood", "icon stone"}, {"icon wood", "icon stone", "icon ore"}};
    ASSERT_EQ(list->childCount(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        GameObject* layout = list->GetChild(i);
        ASSERT_NE(layout->GetComponent<platform::Canvas>(), nullptr) << layout->name;
        EXPECT_TRUE(layout->GetComponent<platform::Canvas>()->isWorld());
        // Fatal on a mismatch, as the icons are then fetched by index.
        ASSERT_EQ(layout->childCount(), rows[i].size()) << layout->name;
        for (size_t k = 0; k < rows[i].size(); ++k) {
            GameObject* icon = layout->GetChild(k);
            EXPECT_EQ(icon->name, rows[i][k]);
            ASSERT_NE(icon->GetComponent<platform::Image>(), nullptr) << icon->Path();
            EXPECT_NE(icon->GetComponent<platform::Image>()->sprite(), nullptr) << icon->Path();
            // The count's text has to be the icon's first child, not just somewhere below it.
            ASSERT_EQ(icon->GetChild(0)->name, "num");
            EXPECT_NE(icon->GetChild(0)->GetComponent<platform::Text>(), nullptr) << icon->Path();
        }
    }
    // The smile: its first child is the face the game turns to the camera.
    GameObject* smile = Load("Prefab/Fx/face3D");
    ASSERT_NE(smile, nullptr);
    ASSERT_GE(smile->childCount(), 1u);
    EXPECT_NE(smile->GetChild(0)->GetComponent<platform::Canvas>(), nullptr);
    // Hit effects are sized for the crew: chips a few centimetres across.
    for (const char* hit : {"Prefab/Fx/tree", "Prefab/Fx/Stone", "Prefab/Fx/Ore"}) {
        GameObject* fx = Load(hit);
        ASSERT_NE(fx, nullptr) << hit;
        std::vector<platform::ParticleSystem*> bursts;
        fx->GetComponentsInChildren(bursts);
        // The bursts may sit on any object the search reaches, but the size limit applies to the
        // effect's root.
        EXPECT_GE(bursts.size(), 1u) << hit;
        EXPECT_LT(fx->localScale.x, 0.5f) << hit;
    }
    // Milder than the worker's test: only lines of level Error fail here.
    for (const auto& l : platform::Log::History())
        EXPECT_NE(l.level, platform::LogLevel::Error) << l.text;
}

}  // namespace
