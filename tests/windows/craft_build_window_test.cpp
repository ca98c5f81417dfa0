// SPDX-License-Identifier: MIT
// The craft list: what each cell shows for its entry's state, level and the guide, what a
// craft or upgrade press hands over, and when the list may be closed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "crafting/TaskMgr.h"
#include "economy/BuildData.h"
#include "economy/BuildMgr.h"
#include "economy/functions/FunctionMgr.h"
#include "economy/functions/FunctionView.h"
#include "foundation/core/LocalSave.h"
#include "foundation/windows/WindowMgr.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollList.h"
#include "windows/BuildView.h"
#include "windows/CostLayouts.h"
#include "windows/CraftAndBuildWindow.h"
#include "windows/DialogTestSupport.h"
#include "windows/ListWindowSupport.h"

using platform::GameObject;

namespace {

using namespace dialogtest;

// The tests boot a save, open the list and read its cells back. Entries are named by function
// number k, counted from 0, while the scroll list numbers its cells from 1, so entry k is cell k +
// 1 throughout.
class CraftListTest : public DialogTest {
  protected:
    // Needs a booted game. Frames run until Settled accepts the window, then one more, so that the
    // callers read and tap a list that has finished opening.
    CraftAndBuildWindow* Open() {
        CraftAndBuildWindow::OpenThis();
        CraftAndBuildWindow* w = CraftAndBuildWindow::Instance();
        EXPECT_TRUE(RunUntil([w] { return Settled(w); }));
        RunFrames(1);
        return w;
    }
    // Looked up again on each call rather than kept, because a test may reset the process and boot
    // again, which leaves an older reference pointing at a window that is gone.
    static platform::ScrollList& List() { return *CraftAndBuildWindow::Instance()->circularScroll; }
    // The cell of entry k (function k), scrolled into view when it is not.
    static GameObject* Cell(int k) {
        // CellAt gives null while an entry has no cell. Scrolling recycles cells, so a pointer
        // taken before a call that scrolls may be showing another entry afterwards; read what you
        // need from one cell before asking for a distant one.
        if (List().CellAt(k + 1) == nullptr) ScrollToShow(k);
        GameObject* cell = List().CellAt(k + 1);
        // ASSERT_NE cannot be used in a function that returns a value, so a missing cell is
        // reported here and still returned as null. A caller that must not go on with null has to
        // assert it itself.
        EXPECT_NE(cell, nullptr) << "entry " << k << " is not shown";
        return cell;
    }
    static void ScrollToShow(int k) {
        platform::ScrollList& list = List();
        // The search only moves one way, so it starts from the top; otherwise an entry above the
        // current view would not be found.
        list.SetVerticalNormalizedPosition(1);
        // Moves in steps of 50 and stops as soon as the entry has a cell. The limit of 100 steps
        // ends the loop for an entry that never appears, and Cell then reports it.
        for (int i = 0; i < 100 && list.CellAt(k + 1) == nullptr; ++i) list.ScrollBy(50);
        list.ScrollBy(0);
    }
    // The position is the number of the guided entry while the stage is Craft: position 3 guides
    // the player to the Tower, which is function 3.
    static Saved GuideAt(GuideCdt stage, int position) {
        return {{"GUIDE", ToInt(stage)}, {"BUILDGUIDENUM", position}};
    }
    // The first list is taken by value, so the caller's own stays as it was. The second is
    // appended in order and repeated keys are not merged, so keep the keys of the two parts apart.
    static Saved Join(Saved a, const Saved& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }
};

TEST(CraftListShape, WideScreensShowTheContentAtEightTenths) {
    // The limit is a width of 0.7 of the height, and the limit itself still counts as narrow: 700
    // by 1000 keeps full size, 701 by 1000 is scaled. A height of 0 gives no usable ratio and has
    // to yield full size.
    struct Case {
        int w, h;
        float scale;
    } cases[] = {{1080, 1920, 1.0f}, {540, 960, 1.0f},   {700, 1000, 1.0f}, {701, 1000, 0.8f},
                 {1536, 2048, 0.8f}, {1920, 1080, 0.8f}, {100, 0, 1.0f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(listwindow::RootScaleFor(c.w, c.h), c.scale) << c.w << "x" << c.h;
}

TEST(CraftListShape, CostsAreRoundedToTheNearestWholeNumberHalvesToEven) {
    // Halves go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4, and the values just beside
    // 2.5 show that only exact halves do so. -0.5 must come out without a minus sign, and 1e300,
    // too large for any integer type, is shown as 0.
    struct Case {
        double value;
        const char* shown;
    } cases[] = {{2.5, "2"},    {3.5, "4"}, {16.5, "16"}, {17.5, "18"}, {2.4999, "2"},
                 {2.5001, "3"}, {0.0, "0"}, {-0.5, "0"},  {-1.5, "-2"}, {1e300, "0"}};
    for (const Case& c : cases) EXPECT_EQ(CostLayouts::Amount(c.value), c.shown) << c.value;
}

// Every child the dialogs look up is in their templates, with the widget they expect there.
TEST_F(CraftListTest, EveryPathTheDialogsLookUpExistsInTheirTemplates) {
    Boot();
    // Object asks only that the path exists; the other kinds also name the widget that must sit on
    // that very object, not on a parent or child.
    enum Kind { Object, Label, Picture, Press, List };
    struct Path {
        const char* path;
        Kind kind;
    };
    struct Template {
        const char* name;
        std::vector<Path> paths;
        const char* costs = nullptr;  // the parent of the three cost layouts, if any
    } templates[] = {
        {"ui/Win_CraftAndBuildWindow",
         {{"Root", Object}, {"Root/BG/BG/Scroll", List}, {"Root/BG/buttonclose", Press}}},
        {"ui/Win_UpgradePeopleWindow",
         {{"Root", Object}, {"Root/BG/BG/Scroll", List}, {"Root/BG/buttonclose", Press}}},
        {"ui/Prefab/BuildCell",
         {{"icon", Picture},
          {"title", Label},
          {"Introduction", Label},
          {"MatList/1/wood/Text", Label},
          {"MatList/2/stone/Text", Label},
          {"MatList/3/metal/Text", Label},
          {"ToolTipTurn", Object},
          {"ToolTipTurn/ToolTipText", Label},
          {"ToolTipTurn/ToolTipText/ContentText", Label},
          {"lv", Label},
          {"lv/Image", Object},
          {"buttonLock", Picture},
          {"unlock", Picture},
          {"unlock/1", Object},
          {"unlock/2", Object},
          {"unlock/1/Text", Label},
          {"buttonCRART", Press},
          {"buttonUpgrade", Press}}},
        {"ui/Prefab/UpgradeCell",
         {{"icon", Picture},
          {"title", Label},
          {"Introduction", Label},
          {"lv", Label},
          {"buttonUpgrade", Press},
          {"buttonLock", Picture},
          {"MatList/List/icon1/Text", Label}}},
        {"ui/Win_UpgradeWindow",
         {{"Root/BG/buttonclose", Press},
          {"Root/BG/bg/icon", Picture},
          {"Root/BG/bg/title", Label},
          {"Root/BG/bg/Introduction", Label},
          {"Root/BG/bg/lv", Label},
          {"Root/BG/bg/button", Press},
          {"Root/BG/bg/unlock", Picture},
          {"Root/BG/bg/unlock/1/Text", Label},
          {"Root/BG/bg/buttonLock", Picture},
          {"Root/BG/bg/MatList/3/metal/Text", Label}}},
        {"ui/Win_GetWindow",
         {{"Root/BG/buttonclose", Press},
          {"Root/BG/bg/icon", Picture},
          {"Root/BG/bg/title", Label},
          {"Root/BG/bg/Introduction", Label},
          {"Root/BG/bg/button", Press}}},
        {"ui/Win_SpaceSheepWindow",
         {{"Root/BG/title/Text", Label},
          {"Root/BG/txt", Label},
          {"Root/BG/button", Press},
          {"Root/BG/button/icon/Text", Label},
          {"Root/BG/close", Press},
          {"Root/BG/bg/FoodList/List1", Object},
          {"Root/BG/bg/FoodList/List1/icon1/Text", Label},
          {"Root/BG/bg/MatList/1/wood/Text", Label},
          {"Root/BG/bg/MatList/2/stone/Text", Label},
          {"Root/BG/bg/MatList/3/ore/Text", Label}},
         "Root/BG/bg/MatList"},
    };
    auto& res = platform::Engine::Get().resources();
    for (const Template& t : templates) {
        SCOPED_TRACE(t.name);
        // The templates are loaded and built directly, without opening their windows, so a renamed
        // child fails here with its path instead of as a null somewhere in a dialog.
        const nlohmann::json* tmpl = res.LoadJson(t.name);
        ASSERT_NE(tmpl, nullptr);
        GameObject* root = res.Instantiate(*tmpl, nullptr);
        ASSERT_NE(root, nullptr);
        for (const Path& p : t.paths) {
            const GameObject* o = root->Find(p.path);
            // Asserted, not expected, because the widget checks below dereference the object.
            ASSERT_NE(o, nullptr) << p.path;
            switch (p.kind) {
                case Label:
                    EXPECT_NE(o->GetComponent<platform::Text>(), nullptr) << p.path;
                    break;
                case Picture:
                    EXPECT_NE(o->GetComponent<platform::Image>(), nullptr) << p.path;
                    break;
                case Press:
                    EXPECT_NE(o->GetComponent<platform::Button>(), nullptr) << p.path;
                    break;
                case List:
                    EXPECT_NE(o->GetComponent<platform::ScrollList>(), nullptr) << p.path;
                    break;
                case Object:
                    break;
            }
        }
        // Each layout's amounts sit, in order, on the first child of each of its entries.
        if (t.costs != nullptr) {
            // Only the Win_SpaceSheepWindow row names a cost parent; the other rows leave it null
            // and skip this. The layout at index i must have i + 1 entries, so the three hold one,
            // two and three costs.
            const GameObject* mats = root->Find(t.costs);
            ASSERT_NE(mats, nullptr) << t.costs;
            ASSERT_EQ(mats->childCount(), 3u);
            for (size_t i = 0; i < 3; ++i) EXPECT_EQ(mats->GetChild(i)->childCount(), i + 1);
        }
        // Each instance is removed before the next template is built, so they do not pile up in
        // the scene.
        platform::Engine::Get().scene().Destroy(root);
    }
}

TEST_F(CraftListTest, OnAWideScreenTheRootIsScaledDown) {
    Boot();
    // The size changes after Boot and the window is never opened here, so the root has to take the
    // new scale without an opening. 1536 / 2048 is 0.75, above the 0.7 limit.
    platform::Screen::SetSize(1536, 2048);
    CraftAndBuildWindow* w = CraftAndBuildWindow::Instance();
    ASSERT_NE(w, nullptr);
    EXPECT_FLOAT_EQ(w->transRoot->localScale.x, 0.8f);
    EXPECT_FLOAT_EQ(w->transRoot->localScale.z, 0.8f);
}

// A fresh save: the Axe can be crafted, the Wood Storage is next, everything after is locked.
TEST_F(CraftListTest, AFreshSaveShowsTheAxeTheNextEntryAndTheLockedRest) {
    Boot();
    CraftAndBuildWindow* w = Open();
    EXPECT_EQ(List().count(), 12);
    EXPECT_EQ(w->dataList.size(), 12u);
    // Reading this after the list has opened also covers errors logged while the cells were bound.
    EXPECT_TRUE(Lines(platform::LogLevel::Error).empty());

    GameObject* axe = Cell(0);
    EXPECT_EQ(TextIn(axe, "title"), "Axe");
    EXPECT_EQ(SpriteIn(axe, "icon"), "01AXE");
    EXPECT_EQ(TextIn(axe, "Introduction"), BuildMgr::Instance().GetDataList()[0]->refBuild.Desc);
    EXPECT_TRUE(ShownIn(axe, "buttonCRART"));
    EXPECT_FALSE(ShownIn(axe, "buttonUpgrade"));
    EXPECT_FALSE(ShownIn(axe, "lv"));
    EXPECT_FALSE(ShownIn(axe, "unlock"));
    EXPECT_FALSE(ShownIn(axe, "buttonLock")) << "the guided entry is free";
    EXPECT_FALSE(ShownIn(axe, "ToolTipTurn"));
    // Level 0 of the Axe needs wood only: 2 x 3.
    EXPECT_TRUE(ShownIn(axe, "MatList/1"));
    EXPECT_FALSE(ShownIn(axe, "MatList/2"));
    EXPECT_EQ(TextIn(axe, "MatList/1/wood/Text"), "6");

    GameObject* next = Cell(1);
    // A locked cell names the entry just before it as its condition, so entry 1 asks for the Axe
    // and entry 2, further down, for the Wood Storage.
    EXPECT_EQ(TextIn(next, "unlock/1/Text"), "Craft the Axe");
    EXPECT_TRUE(ShownIn(next, "unlock/1"));
    EXPECT_FALSE(ShownIn(next, "unlock/2"));
    EXPECT_TRUE(ShownIn(next, "lv"));
    EXPECT_TRUE(ShownIn(next, "lv/Image")) << "the next entry to unlock is marked";
    // The guide points at the Axe; its tip sits on the cell below and says so.
    ASSERT_TRUE(ShownIn(next, "ToolTipTurn"));
    // The text comes from entry 1, whose cell carries the tip, and not from the Axe that the guide
    // points at. Both text layers of the tip must hold the same string.
    const std::string tip = BuildMgr::Instance().GetDataList()[1]->refBuild.Tips;
    EXPECT_EQ(TextIn(next, "ToolTipTurn/ToolTipText"), tip);
    EXPECT_EQ(TextIn(next, "ToolTipTurn/ToolTipText/ContentText"), tip);

    GameObject* locked = Cell(2);
    EXPECT_EQ(TextIn(locked, "unlock/1/Text"), "Craft the Wood Storage");
    EXPECT_TRUE(ShownIn(locked, "unlock"));
    // Only the next entry shows its level and the marker; entries further down keep both hidden.
    EXPECT_FALSE(ShownIn(locked, "lv"));
    EXPECT_FALSE(ShownIn(locked, "lv/Image"));
    EXPECT_FALSE(ShownIn(locked, "ToolTipTurn"));
}

// Four functions unlocked, the guide at the Tower (position 3): only the Tower may be pressed,
// and the tip stands on the Pickaxe's cell, below it.
TEST_F(CraftListTest, WhileTheGuideRunsOnlyTheGuidedEntryIsFree) {
    // A build number of 4 unlocks functions 0 to 3. The Tower has no saved level, so it counts as
    // level 0 and offers crafting, while the three with a level offer upgrading.
    Boot(Join({{kBuildNum, 4},
               {LevelKey(FunctionCdt::Axe), 1},
               {LevelKey(FunctionCdt::Woodstorage), 2},
               {LevelKey(FunctionCdt::Workbench), 1}},
              GuideAt(GuideCdt::Craft, 3)));
    Open();
    struct Row {
        FunctionCdt f;
        bool craft, upgrade, level, guideLock, tip;
        const char* levelText;
    } rows[] = {
        {FunctionCdt::Axe, false, true, true, true, false, "Lv1"},
        {FunctionCdt::Woodstorage, false, true, true, true, false, "Lv2"},
        {FunctionCdt::Workbench, false, true, true, true, false, "Lv1"},
        {FunctionCdt::Tower, true, false, false, false, false, "Lv0"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(EnumName(r.f));
        GameObject* cell = Cell(ToInt(r.f));
        EXPECT_EQ(ShownIn(cell, "buttonCRART"), r.craft);
        EXPECT_EQ(ShownIn(cell, "buttonUpgrade"), r.upgrade);
        EXPECT_EQ(ShownIn(cell, "lv"), r.level);
        // The label is compared even where it is hidden: the Tower's text is still set to Lv0.
        EXPECT_EQ(TextIn(cell, "lv"), r.levelText);
        EXPECT_EQ(ShownIn(cell, "buttonLock"), r.guideLock);
        EXPECT_EQ(ShownIn(cell, "ToolTipTurn"), r.tip);
        EXPECT_FALSE(ShownIn(cell, "unlock"));
        EXPECT_FALSE(ShownIn(cell, "lv/Image"));
    }
    GameObject* pickaxe = Cell(ToInt(FunctionCdt::Pickaxe));
    EXPECT_TRUE(ShownIn(pickaxe, "ToolTipTurn"));
    EXPECT_EQ(TextIn(pickaxe, "unlock/1/Text"), "Craft the Watchtower");

    // A finger on the covered upgrade button of the Axe reaches nothing behind the cover.
    const FunctionState before = FunctionMgr::Instance().GetView(FunctionCdt::Axe)->functionState();
    const int32_t crafting = platform::Engine::Get().store().GetInt("FUNCTIONCDT", -1);
    // The Axe's upgrade button is active here, as its row above checks, so what stops the tap is
    // the cover lying over it and not a hidden button.
    TapMiddle(Cell(0)->Find("buttonUpgrade"));
    EXPECT_TRUE(CraftAndBuildWindow::Instance()->hasOpen);
    EXPECT_EQ(ads.interstitials, 0);
    EXPECT_EQ(FunctionMgr::Instance().GetView(FunctionCdt::Axe)->functionState(), before);
    EXPECT_EQ(platform::Engine::Get().store().GetInt("FUNCTIONCDT", -1), crafting);
}

TEST_F(CraftListTest, OnceTheGuideIsOverNoEntryIsCoveredAndNoTipShows) {
    Boot(Join({{kBuildNum, 4}, {LevelKey(FunctionCdt::Axe), 1}}, GuideAt(GuideCdt::None, 8)));
    Open();
    // Entries 0 to 3 are unlocked and entry 4 is the next one, so the loop covers both kinds of
    // cell.
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        EXPECT_FALSE(ShownIn(Cell(k), "buttonLock"));
        EXPECT_FALSE(ShownIn(Cell(k), "ToolTipTurn"));
    }
    EXPECT_TRUE(ShownIn(Cell(4), "lv/Image"));
}

TEST_F(CraftListTest, AnEntryAtTheTopLevelShowsLvMaxOverItsButtons) {
    Boot(Join({{kBuildNum, 2}, {LevelKey(FunctionCdt::Axe), 10}}, GuideAt(GuideCdt::None, 8)));
    Open();
    GameObject* axe = Cell(0);
    // The panel that names the unlock condition on locked entries is used again for the top level,
    // so a visible unlock panel does not by itself mean that the entry is locked.
    EXPECT_EQ(TextIn(axe, "unlock/1/Text"), "Lv Max");
    EXPECT_TRUE(ShownIn(axe, "unlock"));
    EXPECT_TRUE(ShownIn(axe, "unlock/1"));
    EXPECT_EQ(TextIn(axe, "lv"), "Lv10");
    TapMiddle(axe->Find("buttonUpgrade"));
    EXPECT_EQ(ads.interstitials, 0) << "the panel takes the press";
}

// The Axe's fourth level needs wood, stone and metal: blocked until the Smelter stands.
TEST_F(CraftListTest, ARecipeWithMetalStaysBlockedUntilMetalCanBeMade) {
    // A saved level of 3 makes the cell show the cost of the fourth level. The guide is over, so
    // the lock seen below comes from the metal and not from the guide.
    Boot(Join({{kBuildNum, 2}, {LevelKey(FunctionCdt::Axe), 3}}, GuideAt(GuideCdt::None, 8)));
    Open();
    GameObject* axe = Cell(0);
    ASSERT_TRUE(ShownIn(axe, "MatList/3"));
    EXPECT_FALSE(ShownIn(axe, "MatList/1"));
    EXPECT_TRUE(ShownIn(axe, "buttonLock"));
    const BuildData& data = *BuildMgr::Instance().GetDataList()[0];
    // MatNum holds wood, stone and metal in that order. The expected texts are formed from it with
    // the same rounding as the cells use, so new costs in the data do not break the test.
    EXPECT_EQ(TextIn(axe, "MatList/3/wood/Text"), CostLayouts::Amount(data.MatNum[0]));
    EXPECT_EQ(TextIn(axe, "MatList/3/stone/Text"), CostLayouts::Amount(data.MatNum[1]));
    EXPECT_EQ(TextIn(axe, "MatList/3/metal/Text"), CostLayouts::Amount(data.MatNum[2]));

    // The Smelter allows metal; the queue saves that at once.
    TaskMgr::Instance().SetCanMetal(true);
    LocalSave::SetBool("CANMETAL", true);
    // The cells already in view have to be bound again before the lock is read, since it was
    // decided while metal was not yet allowed.
    List().RefreshCells();
    EXPECT_FALSE(ShownIn(Cell(0), "buttonLock"));
}

TEST_F(CraftListTest, CraftingAnEntryHandsItOverUnlocksTheNextAndClosesTheList) {
    // Handing a function over can send tip messages of its own. Their number is taken first as a
    // baseline, so the assertion below can single out the one message that the list adds.
    const int drawn = TipsFromHandOff({}, FunctionCdt::Axe, FunctionState::Lock);
    bus.Listen({SendType::ChangeBuildTipState, SendType::ShowBottom});
    Open();
    // An empty save starts with one unlocked entry. Crafting it must raise the number by exactly
    // one, to 2, which makes entry 1 Show and entry 2 Next.
    ASSERT_EQ(BuildMgr::Instance().BuildNum(), 1);
    TapMiddle(Cell(0)->Find("buttonCRART"));

    EXPECT_EQ(FunctionMgr::Instance().GetView(FunctionCdt::Axe)->functionState(),
              FunctionState::Lock);
    EXPECT_EQ(platform::Engine::Get().store().GetInt("FUNCTIONCDT", -1), 0);
    EXPECT_EQ(BuildMgr::Instance().BuildNum(), 2);
    EXPECT_EQ(platform::Engine::Get().store().GetInt(kBuildNum, -1), 2);
    EXPECT_EQ(BuildMgr::Instance().GetDataList()[1]->buildState, BuildState::Show);
    EXPECT_EQ(BuildMgr::Instance().GetDataList()[2]->buildState, BuildState::Next);
    // The list hides the build button on top of whatever drawing the function did.
    ASSERT_EQ(bus.Count(SendType::ChangeBuildTipState), drawn + 1);
    EXPECT_EQ(bus.Arg<BuildTipState>(SendType::ChangeBuildTipState, 0), BuildTipState::Disable);
    // Closing by a craft must not bring the bottom bar back; the close button, tested further
    // down, is what sends ShowBottom.
    EXPECT_EQ(bus.Count(SendType::ShowBottom), 0);
    EXPECT_FALSE(CraftAndBuildWindow::Instance()->hasOpen);
    EXPECT_EQ(ads.interstitials, 1);
}

TEST_F(CraftListTest, UpgradingAnEntryNeitherUnlocksAnotherNorTouchesTheBuildButton) {
    const Saved saved =
        Join({{kBuildNum, 3}, {LevelKey(FunctionCdt::Woodstorage), 2}}, GuideAt(GuideCdt::None, 8));
    // The same baseline as for crafting, but here the count after the press must equal it, because
    // an upgrade adds no message of the list's own.
    const int drawn = TipsFromHandOff(saved, FunctionCdt::Woodstorage, FunctionState::Upgrade);
    bus.Listen({SendType::ChangeBuildTipState});
    Open();
    TapMiddle(Cell(1)->Find("buttonUpgrade"));
    EXPECT_EQ(FunctionMgr::Instance().GetView(FunctionCdt::Woodstorage)->functionState(),
              FunctionState::Upgrade);
    EXPECT_EQ(platform::Engine::Get().store().GetInt("FUNCTIONCDT", -1), 1);
    EXPECT_EQ(BuildMgr::Instance().BuildNum(), 3);
    EXPECT_EQ(bus.Count(SendType::ChangeBuildTipState), drawn) << "none of the list's own";
    EXPECT_FALSE(CraftAndBuildWindow::Instance()->hasOpen);
    EXPECT_EQ(ads.interstitials, 1);
}

TEST_F(CraftListTest, TheListClosesOnlyAfterTheGuide) {
    struct Case {
        GuideCdt stage;
        bool closes;
    } cases[] = {{GuideCdt::Craft, false}, {GuideCdt::Upgrade, false}, {GuideCdt::None, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumName(c.stage));
        // The fixture or the previous case has left a game running, and the guide stage comes from
        // the save, so each case starts again from a reset process.
        ResetProcessState();
        Boot(GuideAt(c.stage, c.stage == GuideCdt::None ? 8 : 7));
        // A new log drops the messages counted in the previous case; it has to listen again before
        // the button is tapped.
        bus = BusLog{};
        bus.Listen({SendType::ShowBottom});
        CraftAndBuildWindow* w = Open();
        ASSERT_EQ(platform::TapPath("Win_CraftAndBuildWindow/Root/BG/buttonclose"), "");
        EXPECT_EQ(w->hasOpen, !c.closes);
        EXPECT_EQ(bus.Count(SendType::ShowBottom), c.closes ? 1 : 0);
    }
}

// Cells are recycled as the list scrolls; each shown cell is bound to the entry of its number.
TEST_F(CraftListTest, ScrolledCellsAreReboundToTheirEntries) {
    Boot(GuideAt(GuideCdt::None, 8));
    CraftAndBuildWindow* w = Open();
    // The number of cell objects before scrolling. Reaching the last entry may add at most two
    // more, which shows that cells are reused instead of being made for all twelve entries.
    const size_t made = List().cellObjectCount();
    EXPECT_LT(made, 12u) << "only the cells in view are made";
    ScrollToShow(11);
    GameObject* last = Cell(11);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(TextIn(last, "title"), "Launch Platform");
    EXPECT_EQ(TextIn(last, "unlock/1/Text"), "Craft the Forge");
    for (int n = 1; n <= 12; ++n) {
        GameObject* cell = List().CellAt(n);
        // Numbers without a cell at this scroll position are skipped; only cells in view have a
        // binding to check.
        if (cell == nullptr) continue;
        const BuildView* view = cell->GetComponent<BuildView>();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->data, w->dataList[static_cast<size_t>(n - 1)]) << n;
        // Build IDs run on from 100: cell 1 has 100 and cell 12 has 111.
        EXPECT_EQ(view->buildID, 99 + n);
    }
    EXPECT_LE(List().cellObjectCount(), made + 2);
    // 1 is the top of the list. Being below it here proves that the list did move, without which
    // the check after reopening would show nothing.
    EXPECT_LT(List().verticalNormalizedPosition(), 1.0f);

    // Opened again, the list starts from its top.
    ASSERT_EQ(platform::TapPath("Win_CraftAndBuildWindow/Root/BG/buttonclose"), "");
    Open();
    EXPECT_FLOAT_EQ(List().verticalNormalizedPosition(), 1.0f);
    EXPECT_NE(List().CellAt(1), nullptr);
}

}  // namespace
