// SPDX-License-Identifier: MIT
// The island as shipped: what the camera opens at each Tower level on a common phone.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "economy/functions/FunctionMgr.h"
#include "economy/functions/FunctionView.h"
#include "game/GameApp.h"
#include "platform/store/MemoryStore.h"
#include "support/TestSupport.h"
#include "world/BackgroundMgr.h"
#include "world/BigItemControl.h"
#include "world/CameraMgr.h"
#include "world/CollectFControl.h"
#include "world/CollectMgr.h"
#include "world/SmallItemControl.h"

namespace {

// Boots the whole game on an empty store and checks the shipped island: which nodes come into view
// at each Tower level, how far apart things stand and what a tap hits. The fixture boots one
// screen shape, and tests that need another boot again. Visibility is measured by moving the real
// camera to a level and asking it about each node's position, so the camera stays at the last
// level asked for. The tap tests send a point through the camera to the screen and back into the
// scene as a ray.
struct Counts {
    int big = 0, small = 0;
};

// Loops over the levels include both 0 and this one, which makes eleven camera positions.
constexpr int kTopTowerLevel = 10;

// Every resource node of the island, big and small, from every field.
std::vector<platform::GameObject*> AllNodes() {
    // The list holds plain pointers into the current world, so collect it after the Boot it is
    // meant for. Fields come in manager order, with the big nodes of a field before its small
    // ones.
    std::vector<platform::GameObject*> out;
    for (const auto& field : CollectMgr::Instance().collectFControls) {
        for (const auto& big : field->BigItemControls) out.push_back(big->gameObject());
        for (const auto& small : field->SmallItemControls) out.push_back(small->gameObject());
    }
    return out;
}

// The ring in a node's name ("tree 3-2" is in ring 3): the Tower level that opens it on the
// narrowest common phone.
int RingOf(const std::string& name) {
    // The space is searched backwards from the dash, so names of several words work too. In "tree
    // 3-2" the dash is at 6 and the space at 4, which leaves one character from position 5: "3". A
    // ring of two digits is read the same way, and text that isn't a number makes stoi throw.
    const size_t dash = name.rfind('-');
    const size_t space = name.rfind(' ', dash);
    return std::stoi(name.substr(space + 1, dash - space - 1));
}

class IslandLayoutTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        Boot(1080, 1920);
    }
    static void Boot(int width, int height) {
        // The reset comes first so that nothing of the previous boot is left in the singletons.
        // This lets one test boot several screens in turn.
        ResetProcessState();
        GameOptions options;
        options.screenWidth = width;
        options.screenHeight = height;
        // A new MemoryStore holds no progress, so the island is seen as a new player gets it.
        GameApp::Boot(options, std::make_unique<platform::MemoryStore>());
        RunFrames(1);
    }
    // Nodes of each field whose position the camera judges on screen at Tower level lv.
    static std::map<CollectCdt, Counts> InView(int lv) {
        // The camera is left at this level afterwards, and some callers use the function just for
        // that.
        CameraMgr::Instance().ChangeView(lv);
        std::map<CollectCdt, Counts> out;
        for (const auto& field : CollectMgr::Instance().collectFControls) {
            // Indexing creates the entry even when nothing of the field is in view, so such a
            // field reports zeros instead of being absent.
            Counts& c = out[field->collectCdt];
            for (auto* big : field->GetBigControl())
                c.big += CameraMgr::Instance().IsInView(big->gameObject()->position()) ? 1 : 0;
            for (auto* small : field->GetSmallControl())
                c.small += CameraMgr::Instance().IsInView(small->gameObject()->position()) ? 1 : 0;
        }
        return out;
    }
};

TEST_F(IslandLayoutTest, EachTowerLevelOpensMoreNodes) {
    const CollectCdt kinds[] = {CollectCdt::wood, CollectCdt::stone, CollectCdt::Fruit,
                                CollectCdt::Ore};
    // The widest and the narrowest common phone open something at every level; a tall phone
    // (70 degrees) sees the front bands one level early and has all by level 9.
    const struct {
        int width, height;
        // Decides whether a level may add nothing. 1080x2160 is exactly 0.5 and still gets 60
        // degrees, while 1080x2400 is 0.45 and gets 70, so its levels open at another pace.
        bool everyLevelOpens;
    } screens[] = {{1080, 1920, true}, {1080, 2160, true}, {1080, 2400, false}};
    for (auto [width, height, everyLevelOpens] : screens) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        Boot(width, height);
        std::printf("%dx%d\nTower  trees logs  rocks stones  fruit  ore-big ore-small  total\n",
                    width, height);
        // Starts below zero so that level 0 passes the comparison with any count; the minimums for
        // that level are checked separately.
        int previous = -1;
        for (int lv = 0; lv <= kTopTowerLevel; ++lv) {
            auto counts = InView(lv);
            int total = 0;
            for (CollectCdt k : kinds) total += counts[k].big + counts[k].small;
            std::printf("%5d  %5d %4d  %5d %6d  %5d  %7d %9d  %5d\n", lv,
                        counts[CollectCdt::wood].big, counts[CollectCdt::wood].small,
                        counts[CollectCdt::stone].big, counts[CollectCdt::stone].small,
                        counts[CollectCdt::Fruit].big, counts[CollectCdt::Ore].big,
                        counts[CollectCdt::Ore].small, total);
            if (everyLevelOpens) {
                EXPECT_GT(total, previous) << "Tower level " << lv << " opens nothing new";
            }
            // Holds on the tall phone too: the total may stand still from one level to the next
            // but must not fall.
            EXPECT_GE(total, previous);
            previous = total;
            if (lv == 0) {
                // The Axe (6 wood) comes from logs only; the first Tower needs 3 small stones.
                EXPECT_GE(counts[CollectCdt::wood].small, 6);
                EXPECT_GE(counts[CollectCdt::stone].small, 3);
                for (CollectCdt k : kinds) EXPECT_GE(counts[k].big, 2) << EnumName(k);
            }
        }
    }
}

TEST_F(IslandLayoutTest, EveryNodeIsOpenAtTheTopTowerLevel) {
    // Called only to move the camera; the counts are dropped.
    InView(kTopTowerLevel);
    for (const auto* node : AllNodes())
        EXPECT_TRUE(CameraMgr::Instance().IsInView(node->position())) << node->name;
}

TEST_F(IslandLayoutTest, EachRingOpensAtItsTowerLevelOnTheNarrowestPhone) {
    // The ring numbers in the names are meant for this shape, so the 1080x1920 world from SetUp is
    // replaced before the nodes are collected.
    Boot(1080, 2160);
    std::map<platform::GameObject*, int> opened;
    // Going from the top level down, each sighting overwrites the one before, so the lowest level
    // in view is what remains. A node seen from level 10 down to level 3 ends with 3.
    for (int lv = kTopTowerLevel; lv >= 0; --lv) {
        CameraMgr::Instance().ChangeView(lv);
        for (auto* node : AllNodes())
            if (CameraMgr::Instance().IsInView(node->position())) opened[node] = lv;
    }
    for (auto* node : AllNodes()) {
        // Must come before the lookup below: indexing a missing node would insert 0, and a ring 0
        // node that was not seen at all would then pass.
        ASSERT_TRUE(opened.count(node)) << node->name;
        EXPECT_EQ(opened[node], RingOf(node->name)) << node->name;
    }
}

TEST_F(IslandLayoutTest, NodesStandClearOfEachOther) {
    const auto nodes = AllNodes();
    // Starting j after i compares each pair once and keeps a node from being measured against
    // itself. The slack of 1e-4 lets nodes set exactly half a unit apart pass despite float
    // rounding.
    for (size_t i = 0; i < nodes.size(); ++i)
        for (size_t j = i + 1; j < nodes.size(); ++j)
            EXPECT_GE(platform::Distance(nodes[i]->position(), nodes[j]->position()), 0.5f - 1e-4f)
                << nodes[i]->name << " / " << nodes[j]->name;
}

TEST_F(IslandLayoutTest, FieldsHoldTheNodesTheWorksNeed) {
    // The counts are exact, so adding or removing a node in a template means changing this table
    // as well.
    const struct {
        CollectCdt kind;
        size_t big, small;
    } expected[] = {{CollectCdt::Fruit, 7, 0},
                    {CollectCdt::Ore, 9, 4},
                    {CollectCdt::stone, 23, 18},
                    {CollectCdt::wood, 24, 30}};
    for (const auto& e : expected) {
        const CollectFControl* field = CollectMgr::Instance().Field(e.kind);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->BigItemControls.size(), e.big) << EnumName(e.kind);
        EXPECT_EQ(field->SmallItemControls.size(), e.small) << EnumName(e.kind);
    }
    // A fruit tree shows one fruit per hit point and has 28 points when full, so a shorter list
    // could not show a full tree.
    for (const auto& big : CollectMgr::Instance().Field(CollectCdt::Fruit)->BigItemControls)
        EXPECT_GE(big->ListFruit.size(), 28u);
    for (const auto& big : CollectMgr::Instance().Field(CollectCdt::wood)->BigItemControls) {
        // Felling a tree hides the trunk and triggers an animation, so each wood node needs both
        // parts.
        EXPECT_TRUE(big->Trunk);
        EXPECT_TRUE(big->ani);
    }
    EXPECT_TRUE(Lines(platform::LogLevel::Error).empty());
}

TEST_F(IslandLayoutTest, BuildingsStandOnScreenClearOfTheNodes) {
    // Level 0 is the nearest view, so the buildings have to be visible before any Tower is built.
    CameraMgr::Instance().ChangeView(0);
    for (const auto& view : FunctionMgr::Instance().functionViews) {
        const platform::Vec3 at = view->trans->position();
        EXPECT_TRUE(CameraMgr::Instance().IsInView(at)) << view->ObjectGo->name;
        for (const auto& field : CollectMgr::Instance().collectFControls) {
            for (auto* big : field->GetBigControl())
                EXPECT_GE(platform::Distance(at, big->gameObject()->position()), 0.5f)
                    << view->ObjectGo->name << " / " << big->gameObject()->name;
            for (auto* small : field->GetSmallControl())
                EXPECT_GE(platform::Distance(at, small->gameObject()->position()), 0.5f)
                    << view->ObjectGo->name << " / " << small->gameObject()->name;
        }
    }
}

}  // namespace

namespace {

// What a tap at a world point's place on the screen hits.
platform::GameObject* TapAt(platform::Vec3 world) {
    const platform::Camera& cam = *CameraMgr::Instance().camera;
    const platform::Vec3 screen = cam.WorldToScreenPoint(world);
    // Only x and y go back into the ray, as with a finger on the glass; the depth is lost. The ray
    // may therefore hit something other than the object at the given point, which is what the
    // callers check.
    const auto ray = cam.ScreenPointToRay({screen.x, screen.y});
    platform::RaycastHit hit;
    return platform::Physics::Raycast(ray.origin, ray.direction, hit) ? hit.object : nullptr;
}

TEST_F(IslandLayoutTest, TapsReachEveryBuiltFunctionThroughItsCollider) {
    // All functions are shown before the first tap, so a building that covers its neighbour's tap
    // point is noticed.
    for (const auto& view : FunctionMgr::Instance().functionViews)
        view->ChangeState(FunctionState::Show);
    for (const auto& view : FunctionMgr::Instance().functionViews) {
        // Aims 0.3 above the base, at the body of the building instead of the ground line.
        platform::GameObject* hit = TapAt(view->trans->position() + platform::Vec3{0, 0.3f, 0});
        ASSERT_NE(hit, nullptr) << view->ObjectGo->name;
        EXPECT_EQ(hit->tag, "Building");
        ASSERT_NE(hit->parent(), nullptr);
        // The collider with the tag sits on a child object, and the view that handles the tap is
        // found on its parent.
        const FunctionView* tapped = hit->parent()->GetComponent<FunctionView>();
        ASSERT_NE(tapped, nullptr);
        EXPECT_EQ(tapped->functionCdt, view->functionCdt);
    }
}

TEST_F(IslandLayoutTest, SheepUfoAndRocketCarryTheirTapTags) {
    auto& bg = BackgroundMgr::Instance();
    // Both wanderers are put at fixed points, so the result doesn't depend on where their movement
    // has taken them.
    bg.spaceSheep->SetPosition({0.5f, 0, -5.5f});
    bg.UFO->SetPosition({-0.5f, 2.5f, -3.5f});
    const std::pair<platform::GameObject*, const char*> targets[] = {
        {bg.spaceSheep.get(), "ADCow"}, {bg.UFO.get(), "ADFly"}, {bg.transRocket.get(), "Rocket"}};
    for (auto [obj, tag] : targets) {
        // One wandering object on screen at a time, as in play.
        bg.spaceSheep->SetActive(obj == bg.spaceSheep.get());
        bg.UFO->SetActive(obj == bg.UFO.get());
        platform::GameObject* hit = TapAt(obj->position() + platform::Vec3{0, 0.3f, 0});
        ASSERT_NE(hit, nullptr) << tag;
        EXPECT_EQ(hit->tag, tag);
        // Unlike a building, the tagged object carries the collider itself, so no step to the
        // parent is needed.
        EXPECT_EQ(hit, obj);
    }
}

}  // namespace
