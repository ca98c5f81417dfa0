// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "economy/BuildMgr.h"
#include "economy/CulMgr.h"
#include "platform/nav/NavAgent.h"
#include "platform/ui/Widgets.h"
#include "workers/WorkersTestSupport.h"

namespace {

// Checks a worker's body on a freshly booted level: its bag, progress display, tool, animation
// triggers, looks, table of works, smile and speed. Most tests set a field or a manager's value
// directly, call the one method that applies it, and read back the scene objects that method
// should have changed. The workers are shared with the booted game, so a bag test starts from
// EmptyBody. SpeedTest boots for itself, because its saved speeds must be in the store before the
// level starts.
class BodyTest : public CrewTest {
  protected:
    void SetUp() override {
        CrewTest::SetUp();
        Boot();
    }
    // Worker 0 with an empty bag and the Backpack at `level`.
    static PlayerControl& EmptyBody(int backpackLevel) {
        // The capacity is set on the manager, so it counts for the whole crew. The body returned
        // is the same one on each call, which is why its bag is cleared first.
        CulMgr::Instance().PackageCapacity = backpackLevel;
        PlayerControl& w = Body(0);
        w.ClearBag();
        return w;
    }
    static int PiecesShown(const std::vector<platform::Handle<platform::GameObject>>& pieces) {
        int shown = 0;
        // Counts each piece's own switch, so the number does not depend on whether the stack
        // around the pieces is shown.
        for (const auto& p : pieces) shown += p->activeSelf() ? 1 : 0;
        return shown;
    }
};

TEST_F(BodyTest, BagCapacityGrowsWithTheBackpack) {
    // In these rows wood and food get twice the backpack level plus one, the other materials the
    // level plus one: at level 3 that is 8 and 4.
    const struct {
        int backpack;
        int wood, stone, food, ore, metal;
    } cases[] = {{0, 2, 1, 2, 1, 1}, {1, 4, 2, 4, 2, 2}, {3, 8, 4, 8, 4, 4}};
    for (const auto& c : cases) {
        PlayerControl& w = EmptyBody(c.backpack);
        EXPECT_EQ(w.GetMaxBagNum(PickCdt::Wood), c.wood) << c.backpack;
        EXPECT_EQ(w.GetMaxBagNum(PickCdt::Stone), c.stone) << c.backpack;
        EXPECT_EQ(w.GetMaxBagNum(PickCdt::Food), c.food) << c.backpack;
        EXPECT_EQ(w.GetMaxBagNum(PickCdt::Ore), c.ore) << c.backpack;
        EXPECT_EQ(w.GetMaxBagNum(ToInt(PickCdt::Metal)), c.metal) << c.backpack;
        // The bag is empty, so the room left equals the full capacity.
        EXPECT_EQ(w.GetHaveBagNum(PickCdt::Wood), c.wood) << c.backpack;
    }
}

TEST_F(BodyTest, AMoreThanFitsRequestFillsTheBagAndReportsOnlyTheRoom) {
    PlayerControl& w = EmptyBody(0);
    // There is room for 2 wood, so a request for 5 stores 2 and the next request for 1 stores
    // none. A caller must go by the returned count, as the rest never entered the bag.
    EXPECT_EQ(w.AddToBag(PickCdt::Wood, 5), 2);
    EXPECT_EQ(w.GetBagNum(PickCdt::Wood), 2);
    EXPECT_EQ(w.AddToBag(PickCdt::Wood, 1), 0);
    EXPECT_EQ(w.GetBagNum(PickCdt::Wood), 2);
    EXPECT_EQ(w.JudgeBagMax(), PickCdt::Wood);
    EXPECT_EQ(w.NowNagPickCdt(), PickCdt::Wood);
}

TEST_F(BodyTest, OnlyTheStackJustChangedIsShownWithOnePiecePerUnit) {
    PlayerControl& w = EmptyBody(0);
    // Wood goes in first so that its stack has to give way when the food follows. BagF is indexed
    // by the material's number.
    w.AddToBag(PickCdt::Wood, 1);
    ASSERT_EQ(w.AddToBag(PickCdt::Food, 1), 1);
    EXPECT_EQ(w.AddToBag(PickCdt::Food, 1), 1);
    EXPECT_EQ(PiecesShown(w.FoodSum), 2);
    for (int k = 0; k < PlayerControl::kMaterials; ++k)
        EXPECT_EQ(w.BagF[static_cast<size_t>(k)]->activeSelf(), k == ToInt(PickCdt::Food)) << k;
    w.ClearBag();
    for (const auto& stack : w.BagF) EXPECT_FALSE(stack->activeSelf());
    EXPECT_EQ(w.NowNagPickCdt(), PickCdt::None);
}

TEST_F(BodyTest, AMixedBagAnswersItsFirstMaterialAndNoFullOne) {
    PlayerControl& w = EmptyBody(1);
    w.AddToBag(PickCdt::Food, 1);
    w.AddToBag(PickCdt::Stone, 1);
    // Food was added first, yet Stone is the answer: the order of the materials decides, not the
    // order of adding. At backpack level 1 there is room for 2 stone and 4 food, so one of each
    // fills neither.
    EXPECT_EQ(w.NowNagPickCdt(), PickCdt::Stone);
    EXPECT_EQ(w.JudgeBagMax(), PickCdt::None);
}

TEST_F(BodyTest, TheBagRefusesNoMaterialWithAnErrorLine) {
    PlayerControl& w = EmptyBody(0);
    // None is no valid material: the bag answers 0 and logs an error, and its contents stay as
    // they were.
    EXPECT_EQ(w.AddToBag(PickCdt::None, 1), 0);
    EXPECT_EQ(w.GetMaxBagNum(PickCdt::None), 0);
    EXPECT_FALSE(Lines(platform::LogLevel::Error).empty());
    EXPECT_EQ(w.NowNagPickCdt(), PickCdt::None);
}

TEST_F(BodyTest, ProgressShowsWholePercentsTruncated) {
    // Truncating keeps 0.999 at 99%, so 100% appears only when the work is really done. The bar
    // itself takes the exact rate.
    const struct {
        float rate;
        const char* text;
    } cases[] = {{0, "0%"}, {0.456f, "45%"}, {0.999f, "99%"}, {1, "100%"}};
    PlayerControl& w = Body(0);
    for (const auto& c : cases) {
        w.SetProgress(c.rate);
        EXPECT_EQ(w.txtProgress->text, c.text) << c.rate;
        EXPECT_FLOAT_EQ(w.imgProgress->fillAmount, c.rate);
    }
}

TEST_F(BodyTest, ToolsComeWithCatalogueProgress) {
    // Wood brings the Cut tool from build number 3, and ore and stone bring Dig from 7, each
    // tested just below its limit or at it. Food and None put the tool away, while Metal leaves
    // the one in hand, whatever the build number.
    const struct {
        int buildNum;
        PickCdt material;
        WeaponCtd before, after;
    } cases[] = {
        {2, PickCdt::Wood, WeaponCtd::None, WeaponCtd::None},
        {3, PickCdt::Wood, WeaponCtd::None, WeaponCtd::Cut},
        {6, PickCdt::Ore, WeaponCtd::None, WeaponCtd::None},
        {7, PickCdt::Ore, WeaponCtd::None, WeaponCtd::Dig},
        {7, PickCdt::Stone, WeaponCtd::Cut, WeaponCtd::Dig},
        {12, PickCdt::Food, WeaponCtd::Dig, WeaponCtd::None},
        {12, PickCdt::None, WeaponCtd::Cut, WeaponCtd::None},
        {12, PickCdt::Metal, WeaponCtd::Cut, WeaponCtd::Cut},
        {0, PickCdt::Metal, WeaponCtd::Dig, WeaponCtd::Dig},
    };
    PlayerControl& w = Body(0);
    for (const auto& c : cases) {
        BuildMgr::Instance().SetBuildNum(c.buildNum);
        // Only the field is set here, not the models. The Metal rows therefore also check that
        // ChangeWeapon shows the right model when the tool itself stays the same: the last row
        // starts with Dig while the Cut model is still out from the row before.
        w.weaponCtd = c.before;
        w.ChangeWeapon(c.material);
        EXPECT_EQ(w.weaponCtd, c.after) << c.buildNum << " " << EnumName(c.material);
        EXPECT_EQ(w.transWeapon[0]->activeSelf(), c.after == WeaponCtd::Cut);
        EXPECT_EQ(w.transWeapon[1]->activeSelf(), c.after == WeaponCtd::Dig);
    }
}

TEST_F(BodyTest, TriggersResetTheOneSetBefore) {
    PlayerControl& w = Body(0);
    w.SetTrigger("Beat");
    // No frame runs between the two calls, so Beat can only be cleared by the second SetTrigger
    // itself.
    w.SetTrigger("PickUp");
    EXPECT_EQ(w.LastTrigger, "PickUp");
    EXPECT_TRUE(w.ani->IsSet("PickUp"));
    EXPECT_FALSE(w.ani->IsSet("Beat"));
}

TEST_F(BodyTest, OnlyADimmedWorkerCanBeTapped) {
    PlayerControl& w = Body(1);
    w.playerShowCdt = PlayerShowCdt::Disable;
    w.SetView();
    EXPECT_TRUE(w.Box->enabled);
    EXPECT_TRUE(w.CanvasTools->activeSelf());
    EXPECT_TRUE(w.CanvasFace->activeSelf());
    EXPECT_TRUE(w.gameObject()->activeSelf());
    // Worker 1 takes entry 1 of either colour list: black while dimmed, white once enabled.
    EXPECT_EQ(w.bodyRenderer->color, Roster().materialsBlack[1]);

    w.playerShowCdt = PlayerShowCdt::Enable;
    w.SetView();
    EXPECT_FALSE(w.Box->enabled);
    EXPECT_FALSE(w.CanvasTools->activeSelf());
    EXPECT_FALSE(w.CanvasFace->activeSelf());
    EXPECT_EQ(w.bodyRenderer->color, Roster().materialsWhite[1]);

    w.playerShowCdt = PlayerShowCdt::None;
    w.SetView();
    EXPECT_FALSE(w.gameObject()->activeSelf());
    EXPECT_FALSE(w.Box->enabled);  // unchanged by hiding
}

TEST_F(BodyTest, BodyColoursRepeatEveryFiveWorkers) {
    ASSERT_EQ(Roster().materialsWhite.size(), 5u);
    // The colours must differ from each other first, or the comparisons below would pass with the
    // wrong entry.
    EXPECT_NE(Roster().materialsWhite[2], Roster().materialsWhite[0]);
    EXPECT_NE(Roster().materialsWhite[2], Roster().materialsBlack[2]);
    PlayerControl& seven = Body(7);
    seven.playerShowCdt = PlayerShowCdt::Enable;
    seven.SetView();
    // The index is the worker's number modulo five: 7 leaves 2.
    EXPECT_EQ(PlayerMgr::GetMaterialBh(7), 2);
    EXPECT_EQ(seven.bodyRenderer->color, Roster().materialsWhite[2]);
    PlayerControl& advert = Advert();
    advert.playerShowCdt = PlayerShowCdt::Enable;
    advert.SetView();
    EXPECT_EQ(advert.bodyRenderer->color, Roster().materialsWhite[0]);
}

TEST_F(BodyTest, TheWorkTableHoldsElevenWorksInOrder) {
    const WorkCdt order[] = {WorkCdt::Idle,         WorkCdt::GoFire,    WorkCdt::SubmitStorage,
                             WorkCdt::PickStorage,  WorkCdt::PickSmall, WorkCdt::PickBig,
                             WorkCdt::SubmitCraft,  WorkCdt::GoCraft,   WorkCdt::PickTreasure,
                             WorkCdt::SubimtRocket, WorkCdt::GoRocket};
    const PlayerControl& w = Body(0);
    ASSERT_EQ(w.works.size(), 11u);
    for (size_t i = 0; i < 11; ++i) {
        EXPECT_EQ(w.works[i]->workCdt, order[i]) << i;
        // Work finds an entry by its kind and must give the very object the table owns, not a
        // second one; each entry also points back to its worker.
        EXPECT_EQ(w.Work(order[i]), w.works[i].get());
        EXPECT_EQ(w.works[i]->playerControl, &w);
    }
}

TEST_F(BodyTest, TheSmileLastsThreeSecondsOfGameTime) {
    PlayerControl& w = Body(1);
    w.playerShowCdt = PlayerShowCdt::Disable;
    w.SetView();
    w.ShowThis();
    EXPECT_EQ(w.playerShowCdt, PlayerShowCdt::Enable);
    EXPECT_TRUE(w.IsSmile);
    ASSERT_TRUE(w.Face3D);
    EXPECT_EQ(w.Face3D->parent(), w.gameObject());
    RunFrames(174);  // 2.9 s
    EXPECT_TRUE(w.IsSmile);
    // Together 186 frames, or 3.1 s, so the end of the smile is pinned to within a tenth of a
    // second on either side of three.
    RunFrames(12);
    EXPECT_FALSE(w.IsSmile);
    EXPECT_FALSE(w.Face3D);
}

class SpeedTest : public CrewTest {};

TEST_F(SpeedTest, EachWorkerKeepsItsSavedSpeed) {
    // Three workers, but a saved speed only for number 2; the others start at 1.
    Boot({{{"PLAYERNUM", 3}}, {{"PLAYSPEED2", 1.5f}}});
    EXPECT_FLOAT_EQ(Body(2).PlayerSpeed(), 1.5f);
    EXPECT_FLOAT_EQ(Body(2).agent->speed(), 1.5f);
    EXPECT_FLOAT_EQ(Body(1).PlayerSpeed(), 1.0f);
    // The fallback is 0, so reading 1 shows that the starting speed was also written to the save.
    EXPECT_FLOAT_EQ(Store().GetFloat("PLAYSPEED1", 0), 1.0f);
}

TEST_F(SpeedTest, ASpeedForTheCrewReachesEveryBodyAndIsSaved) {
    Boot();
    Roster().ApplyPlayerSpeed(2.2f);
    for (PlayerControl* w : Roster().AllBodies()) {
        EXPECT_FLOAT_EQ(w->PlayerSpeed(), 2.2f) << w->bh;
        EXPECT_FLOAT_EQ(w->agent->speed(), 2.2f) << w->bh;
    }
    // This save started empty, so 2.2 under these keys can only have been written by the call
    // above.
    EXPECT_FLOAT_EQ(Store().GetFloat("PLAYSPEED50", 0), 2.2f);
    EXPECT_FLOAT_EQ(Store().GetFloat("PLAYSPEED10", 0), 2.2f);
}

}  // namespace
