// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "economy/BuildMgr.h"
#include "economy/CulMgr.h"
#include "economy/EconomyTestSupport.h"
#include "economy/functions/FunctionMgr.h"
#include "economy/functions/FunctionView.h"
#include "foundation/scene/ObjectPool.h"
#include "game/GameApp.h"
#include "platform/store/MemoryStore.h"
#include "world/OccupyControl.h"

using platform::GameObject;
using platform::LogLevel;

namespace {

// Counts the bus messages the House's view sends.
struct FruitListener {
    // Counts from Listen() on; anything sent while the level was starting is not included.
    int heard = 0;
    void On(const MsgArgs&) { ++heard; }
    void Listen() {
        Send::RegisterMsg(SendType::FruitShow, BroadcastCallBack::Bind<&FruitListener::On>(this));
    }
};

// Gives only the number of models switched on. Where it matters that these are the first ones, the
// caller checks each index as well.
int ShownModels(const FunctionView& view) {
    int shown = 0;
    for (const auto& m : view.GradeModel) shown += m->activeSelf() ? 1 : 0;
    return shown;
}

int ShownPieces(const std::vector<platform::Handle<GameObject>>& pile) {
    int shown = 0;
    for (const auto& p : pile) shown += p->activeSelf() ? 1 : 0;
    return shown;
}

// The whole level, as a fresh install starts it.
class FunctionBootTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        // The store is new and lives in memory, so each test begins without a save and leaves
        // nothing behind for the next.
        GameApp::Boot(GameOptions{}, std::make_unique<platform::MemoryStore>());
        RunFrames(1);
    }
    static FunctionMgr& mgr() { return FunctionMgr::Instance(); }
};

TEST_F(FunctionBootTest, FreshSaveBuildsTwelveHiddenFunctions) {
    // Asserted, not expected, because the loop below indexes all twelve entries.
    ASSERT_EQ(mgr().functionViews.size(), 12u);
    for (int k = 0; k < 12; ++k) {
        const FunctionView& view = *mgr().functionViews[k];
        const auto cdt = static_cast<FunctionCdt>(k);
        SCOPED_TRACE(EnumName(cdt));
        EXPECT_EQ(view.functionCdt, cdt);
        EXPECT_EQ(view.ObjectGo->name, EnumName(cdt));
        EXPECT_EQ(view.FUNCTIONSTATE, "FUNCTIONSTATE" + EnumName(cdt));
        // The starting state must really be written, not merely read as 0 because the key is
        // missing. The fallback -1 below guards the same point.
        ASSERT_TRUE(Store().HasKey(view.FUNCTIONSTATE));
        EXPECT_EQ(Store().GetInt(view.FUNCTIONSTATE, -1), 0);
        EXPECT_FALSE(view.ObjectGo->activeSelf());
        EXPECT_EQ(view.GradeModel.size(), 4u);
        EXPECT_EQ(ShownModels(view), 0);
    }
    EXPECT_EQ(mgr().Function->parent(), mgr().F.get());
    EXPECT_EQ(mgr().F->name, "Function");
}

TEST_F(FunctionBootTest, StoragesAreListedByMaterialIndex) {
    // The position in this list matters: the House is second and Stonestorage third.
    const FunctionCdt order[] = {FunctionCdt::Woodstorage, FunctionCdt::House,
                                 FunctionCdt::Stonestorage, FunctionCdt::Orestorage};
    ASSERT_EQ(mgr().FunctionStorage.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(mgr().FunctionStorage[i]->functionCdt, order[i]);
    // There are three bags for four storages, so the two lists do not share their indexes:
    // Stonestorage is 2 above and 1 here.
    ASSERT_EQ(mgr().FunctionBagF.size(), 3u);
    EXPECT_EQ(mgr().FunctionBagF[1]->parent()->name, "Stonestorage");
    EXPECT_FALSE(mgr().WoodSum.empty());
    EXPECT_FALSE(mgr().StoneSum.empty());
    EXPECT_FALSE(mgr().OreSum.empty());
}

TEST_F(FunctionBootTest, PilesShowOnePiecePerUnitInStock) {
    auto& stock = CurrencyMgr::Instance();
    const int woodPieces = static_cast<int>(mgr().WoodSum.size());
    EXPECT_EQ(ShownPieces(mgr().WoodSum), 0);  // drawn at the view set-up: all stocks 0
    // DecreaseMatNum adds its argument. Three units switch on the first three pieces, indexes 0 to
    // 2, and leave index 3 off.
    stock.DecreaseMatNum(PickCdt::Wood, 3);
    EXPECT_EQ(ShownPieces(mgr().WoodSum), 3);
    EXPECT_TRUE(mgr().WoodSum[2]->activeSelf());
    EXPECT_FALSE(mgr().WoodSum[3]->activeSelf());
    // The stock is now 8 units larger than the pile has pieces. All pieces show, and the surplus
    // must not lead past the end of the list.
    stock.DecreaseMatNum(PickCdt::Wood, woodPieces + 5);
    EXPECT_EQ(ShownPieces(mgr().WoodSum), woodPieces);
    // Takes away exactly the 3 and the woodPieces + 5 added before, so the stock is back at 0.
    stock.DecreaseMatNum(PickCdt::Wood, -(woodPieces + 8));
    EXPECT_EQ(ShownPieces(mgr().WoodSum), 0);
}

TEST_F(FunctionBootTest, OrePileFollowsTheOreStockNotFood) {
    auto& stock = CurrencyMgr::Instance();
    // Three different amounts, so a pile that followed the wrong material would show a wrong
    // number: an ore pile tied to food would have 5 pieces.
    stock.DecreaseMatNum(PickCdt::Food, 5);
    stock.DecreaseMatNum(PickCdt::Ore, 2);
    stock.DecreaseMatNum(PickCdt::Stone, 1);
    EXPECT_EQ(ShownPieces(mgr().OreSum), 2);
    EXPECT_EQ(ShownPieces(mgr().StoneSum), 1);
    EXPECT_EQ(ShownPieces(mgr().WoodSum), 0);
}

TEST_F(FunctionBootTest, HouseStandsOnAWiderRing) {
    const int n = CulMgr::Instance().MaxPlayerNum;
    for (FunctionCdt cdt : {FunctionCdt::House, FunctionCdt::Forge}) {
        SCOPED_TRACE(EnumName(cdt));
        const FunctionView& view = *mgr().GetView(cdt);
        const OccupyControl& ring = *view.occupyControl;
        // The first n places lie 0.8 from the centre at the House and 0.38 at the Forge; the other
        // n lie at 0.4 for both. In spite of its name, this distance is the smaller of the two at
        // the Forge.
        const float outer = cdt == FunctionCdt::House ? 0.8f : 0.38f;
        ASSERT_EQ(ring.OccupyPos.size(), static_cast<size_t>(2 * n));
        const platform::Vec3 centre = view.trans->position();
        for (int i = 0; i < 2 * n; ++i)
            EXPECT_NEAR(platform::Distance(ring.OccupyPos[i], centre), i < n ? outer : 0.4f, 1e-5f);
        // m_Radius is 0.4 for both functions, so the House's wider ring cannot be read from it.
        EXPECT_FLOAT_EQ(ring.m_Radius, 0.4f);
        EXPECT_EQ(ring.gameObject(), view.ObjectGo.get());
    }
}

TEST_F(FunctionBootTest, ShowingTheHouseAnnouncesItEveryTime) {
    FruitListener listener;
    listener.Listen();
    // ChangeState draws the view itself and so sends the first message; the plain SetView after it
    // sends the second. The Axe sends none, and neither does the House when it goes to Upgrade,
    // which leaves the count at 2.
    mgr().GetView(FunctionCdt::House)->ChangeState(FunctionState::Show);
    mgr().GetView(FunctionCdt::House)->SetView();
    mgr().GetView(FunctionCdt::Axe)->ChangeState(FunctionState::Show);
    mgr().GetView(FunctionCdt::House)->ChangeState(FunctionState::Upgrade);
    EXPECT_EQ(listener.heard, 2);
}

TEST_F(FunctionBootTest, StatesAreSavedAndDrawn) {
    FunctionView& axe = *mgr().GetView(FunctionCdt::Axe);
    axe.ChangeState(FunctionState::Lock);
    EXPECT_EQ(Store().GetInt("FUNCTIONSTATEAxe", -1), 1);
    EXPECT_FALSE(axe.ObjectGo->activeSelf());  // only the preview stands at its place
    axe.ChangeState(FunctionState::Show);
    EXPECT_EQ(Store().GetInt("FUNCTIONSTATEAxe", -1), 3);
    EXPECT_TRUE(axe.ObjectGo->activeSelf());
    EXPECT_EQ(ShownModels(axe), 0);  // built, but still at catalogue level 0
}

TEST_F(FunctionBootTest, SavedStateOutOfRangeChangesNothing) {
    FunctionView& tower = *mgr().GetView(FunctionCdt::Tower);
    // Set directly on the field, past the check that corrects a saved state at start, so SetView
    // really meets a value outside the four.
    tower.m_functionState = static_cast<FunctionState>(7);
    // Functions are hidden after a fresh start. Switching this one on first makes it visible if
    // SetView were to hide it again.
    tower.ObjectGo->SetActive(true);
    tower.SetView();
    EXPECT_TRUE(tower.ObjectGo->activeSelf());
    EXPECT_EQ(ShownModels(tower), 0);
}

// The functions alone, over a catalogue with chosen levels.
class FunctionLevelTest : public EconomyTest {
  protected:
    // The saved level and state go in before the Init calls, and the catalogue starts before the
    // functions, whose models depend on its levels. SetView comes last and draws the result.
    void StartWithAxeAt(int level, FunctionState state) {
        FillBuildTable();
        Store().SetInt("BUILDLV1001", level);
        Store().SetInt("FUNCTIONSTATEAxe", ToInt(state));
        CulMgr::Instance().MaxPlayerNum = 2;
        ObjectPool::Instance().Init();
        BuildMgr::Instance().Init();
        FunctionMgr::Instance().Init();
        FunctionMgr::Instance().SetView();
    }
};

TEST_F(FunctionLevelTest, LevelModelsFollowTheCatalogueLevel) {
    // One model shows per level, up to the four there are: level 2 shows two, level 7 still four.
    // Show and Upgrade are drawn alike in this respect.
    const struct {
        int level;
        FunctionState state;
        int shown;
    } cases[] = {{0, FunctionState::Show, 0},
                 {0, FunctionState::Upgrade, 0},
                 {2, FunctionState::Show, 2},
                 {4, FunctionState::Upgrade, 4},
                 {7, FunctionState::Show, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " " + EnumName(c.state));
        // Saved keys and managers would carry over from one case to the next, so each starts from
        // nothing.
        ResetProcessState();
        EconomyTest::SetUp();
        StartWithAxeAt(c.level, c.state);
        const FunctionView& axe = *FunctionMgr::Instance().GetView(FunctionCdt::Axe);
        // The level itself is not cut to the number of models: level 7 stays 7 while four are
        // shown.
        EXPECT_EQ(axe.GetLv(), c.level);
        EXPECT_EQ(ShownModels(axe), c.shown);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(axe.GradeModel[i]->activeSelf(), i < c.shown);
        EXPECT_TRUE(axe.ObjectGo->activeSelf());
    }
}

TEST_F(FunctionLevelTest, TemplateWithoutModelsOrBagsIsLoggedNotFatal) {
    const auto dir = std::filesystem::temp_directory_path() / "liftoff-function-fixture";
    std::filesystem::create_directories(dir / "Prefab/Building");
    // The stream is a temporary and is destroyed at the end of this statement, so the file is
    // complete before Init reads it. The template has an Axe with one model and a Woodstorage
    // without a bag.
    std::ofstream(dir / "Prefab/Building/functional building.json") << R"({
        "name": "functional building",
        "children": [{"name": "Axe", "children": [{"name": "lv1"}]}, {"name": "Woodstorage"}]})";
    // Has to happen before StartWithAxeAt, whose Init calls load the template from this folder.
    platform::Engine::Get().resources().SetRoot(dir.string());
    StartWithAxeAt(1, FunctionState::Show);
    FunctionMgr& mgr = FunctionMgr::Instance();
    EXPECT_EQ(mgr.functionViews.size(), 2u);
    EXPECT_EQ(mgr.GetView(FunctionCdt::Axe)->GradeModel.size(), 1u);
    // A function the template does not have gets no view, and GetView answers with null, so a
    // caller that cannot rule this out must check.
    EXPECT_EQ(mgr.GetView(FunctionCdt::Platform), nullptr);
    EXPECT_TRUE(mgr.WoodSum.empty());
    EXPECT_TRUE(Logged(LogLevel::Error, "FunctionMgr: Woodstorage has no \"Bag\""));
    Send::SendMsg(SendType::MainTopView);  // piles of missing bags: nothing to draw
    std::filesystem::remove_all(dir);
}

}  // namespace
