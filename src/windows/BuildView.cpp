// SPDX-License-Identifier: MIT
#include "windows/BuildView.h"

#include <vector>

#include "crafting/TaskMgr.h"
#include "economy/BuildData.h"
#include "economy/BuildMgr.h"
#include "foundation/core/Send.h"
#include "foundation/scene/Util.h"
#include "platform/core/Log.h"
#include "platform/ui/Widgets.h"
#include "windows/AdRequests.h"
#include "windows/CraftAndBuildWindow.h"
#include "windows/CraftHandOff.h"

using platform::GameObject;

namespace {
// Binds a list cell to a catalogue entry and draws it by the entry's state. SetData runs Init,
// RefreshData and RefreshView in that order, since drawing relies on the child handles, buildID
// and showNum set by the earlier steps. An entry's position in the list is its item number minus
// kFirstItemID, and the lock texts, the guide checks and the hand-off all use that position. Both
// click handlers start the work through CraftHandOff, close the window, redraw the cell and ask
// for an interstitial last.
constexpr int32_t kFirstItemID = 100;
constexpr size_t kSmelterEntry = 9;  // the entry whose craft lets metal be made

// An empty handle is skipped, so a cell that lacks one of the children still draws the rest.
void Show(const platform::Handle<GameObject>& obj, bool shown) {
    if (GameObject* o = obj.get()) o->SetActive(shown);
}
template <class C>
void Show(const platform::Handle<C>& c, bool shown) {
    if (C* comp = c.get()) comp->gameObject()->SetActive(shown);
}
}  // namespace

void BuildView::SetData(GameObject* cell, BuildData* entry) {
    Init(cell);
    data = entry;
    RefreshData();
    RefreshView();
    if (cell != nullptr) cell->SetActive(true);
}

void BuildView::Init(GameObject* cell) {
    // Runs once per view, even though SetData is called for each new entry. A second pass would
    // add the button listeners again, and one press would then start the craft twice.
    if (cell_ || cell == nullptr) return;
    cell_ = cell;
    imgIcon = Util::GetChildControl<platform::Image>(cell, "icon");
    txtTitle = Util::GetChildControl<platform::Text>(cell, "title");
    txtIntroduction = Util::GetChildControl<platform::Text>(cell, "Introduction");
    costs.Gather(Util::GetChildControl<GameObject>(cell, "MatList"));
    transTips = Util::GetChildControl<GameObject>(cell, "ToolTipTurn");
    TipF = Util::GetChildControl<platform::Text>(cell, "ToolTipTurn/ToolTipText");
    Tip = Util::GetChildControl<platform::Text>(cell, "ToolTipTurn/ToolTipText/ContentText");
    txtLevel = Util::GetChildControl<platform::Text>(cell, "lv");
    transNext = Util::GetChildControl<GameObject>(cell, "lv/Image");
    transGuideLock = Util::GetChildControl<GameObject>(cell, "buttonLock");
    txtGuideLock = Util::GetChildControl<platform::Text>(cell, "buttonLock/why");
    transLock = Util::GetChildControl<GameObject>(cell, "unlock");
    transLock1 = Util::GetChildControl<GameObject>(cell, "unlock/1");
    transLock2 = Util::GetChildControl<GameObject>(cell, "unlock/2");
    txtLock = Util::GetChildControl<platform::Text>(cell, "unlock/1/Text");
    btnCraft = Util::GetChildControl<platform::Button>(cell, "buttonCRART");
    btnUpgrade = Util::GetChildControl<platform::Button>(cell, "buttonUpgrade");
    // The listeners read `data` and `buildID` when pressed, so after the cell is recycled they act
    // on the entry it shows now.
    if (platform::Button* b = btnCraft.get()) b->AddListener([this] { OnCraftClick(); });
    if (platform::Button* b = btnUpgrade.get()) b->AddListener([this] { OnUpgradeClick(); });
}

void BuildView::RefreshData() {
    if (data == nullptr) return;
    const RefBuild& row = data->refBuild;
    buildID = row.ItemID;
    Util::SetSprite(imgIcon.get(), row.Icon, "UI", false);
    Util::SetText(txtTitle.get(), row.Name);
    Util::SetText(txtIntroduction.get(), row.Desc);
    // Kept for RefreshView, which picks the cost layout by it and tests it for the metal rule.
    showNum = data->GetMaterialHaveNum();
    std::vector<std::string> amounts;
    // Stops at the end of MatNum, so a count larger than the list cannot read past it. The number
    // of amounts collected decides which layout's labels Fill writes to.
    for (int i = 0; i < showNum && i < static_cast<int>(data->MatNum.size()); ++i)
        amounts.push_back(CostLayouts::Amount(data->MatNum[static_cast<size_t>(i)]));
    costs.Fill(amounts);
    Util::SetText(TipF.get(), row.Tips);
    Util::SetText(Tip.get(), row.Tips);
}

void BuildView::RefreshView() {
    if (data == nullptr) return;
    switch (data->buildState) {
        case BuildState::Lock:
            ViewLocked(false);
            break;
        case BuildState::Next:
            ViewLocked(true);
            break;
        case BuildState::Show:
            ViewShown();
            break;
    }
}

bool BuildView::GuideRuns() {
    return TaskMgr::Instance().Guide() != GuideCdt::None;
}

// "Craft the Axe": the entry before this one must be crafted first. The first entry has none.
void BuildView::ShowLockedBy() {
    if (buildID == kFirstItemID) return;
    const std::vector<BuildData*> list = BuildMgr::Instance().GetDataList();
    // Item 103 sits at position 3, so the entry before it is 103 - 100 - 1 = 2.
    const int32_t before = buildID - kFirstItemID - 1;
    // An item number outside the catalogue leaves the old lock text in place and logs an error
    // instead of indexing the list.
    if (before < 0 || before >= static_cast<int32_t>(list.size())) {
        platform::Log::Error("the craft list has no entry before item " + std::to_string(buildID));
        return;
    }
    Util::SetText(txtLock.get(), "Craft the " + list[static_cast<size_t>(before)]->refBuild.Name);
}

// The tip sits on the cell below the guided entry and points up at it.
void BuildView::ShowGuideTip() {
    // With the guide at position 2, item 103 gives 103 - 100 - 1 = 2 and shows the tip, while the
    // guided item 102 gives 1 and does not.
    Show(transTips,
         GuideRuns() && buildID - kFirstItemID - 1 == TaskMgr::Instance().guide().GetGuideNum());
}

// Lock and Next share the lock panel and its "Craft the ..." line. Only Next also shows the level
// label with its child image, and may carry the guide tip. The image sits under the label, so the
// two are switched together.
void BuildView::ViewLocked(bool next) {
    ShowLockedBy();
    Show(txtLevel, next);
    Show(transNext, next);
    Show(transLock, true);
    Show(transLock1, true);
    Show(transLock2, false);
    if (next)
        ShowGuideTip();
    else
        Show(transTips, false);
}

// Draws in layers: the level and cost first, then the guide's block, then the metal block. Later
// steps overwrite earlier ones, so their order decides which lock reason the player reads. Each
// object switched on in one case is switched off in the other, because a recycled cell still has
// the state of its previous entry.
void BuildView::ViewShown() {
    const int32_t level = data->BuildLv();
    Util::SetText(txtLevel.get(), "Lv" + std::to_string(level));
    costs.ShowFor(showNum);
    if (level >= data->BuildLvMax) {
        // The lock panel covers both buttons at the top level and says "Lv Max" itself.
        Util::SetText(txtLock.get(), "Lv Max");
        Show(transLock, true);
        Show(txtLevel, false);
    } else {
        Show(transLock, false);
        // Level 0 means not crafted yet, so exactly one of the two buttons shows: craft at 0,
        // upgrade above it.
        Show(btnCraft, level == 0);
        Show(btnUpgrade, level > 0);
        Show(txtLevel, level > 0);
    }
    Show(transNext, false);
    Show(transTips, false);
    const std::vector<BuildData*> list = BuildMgr::Instance().GetDataList();
    // Gives an empty name for a position past the end of the list, so a lock reason can be built
    // without a range check at each use.
    auto nameOf = [&list](size_t entry) {
        return entry < list.size() ? list[entry]->refBuild.Name : std::string();
    };
    if (GuideRuns()) {
        TaskGuide& guide = TaskMgr::Instance().guide();
        const int32_t guided = guide.GetGuideNum();
        // Blocks every entry except the guided one; the tip goes to the entry right after it.
        Show(transGuideLock, buildID - kFirstItemID != guided);
        Show(transTips, buildID - kFirstItemID - 1 == guided);
        // A negative position must not reach the cast to size_t, which would turn it into a huge
        // index; the reason text then stays as it was.
        if (guided >= 0)
            ShowLockReason("Craft the " + nameOf(static_cast<size_t>(guided)) + " first");
    } else {
        Show(transGuideLock, false);
        Show(transTips, false);
    }
    // Comes after the guide's block on purpose: it can cover the buttons of the guided entry too,
    // and its reason replaces the guide's.
    if (showNum == 3 && !CraftHandOff::CanMetal()) {
        Show(transGuideLock, true);
        ShowLockReason("Craft the " + nameOf(kSmelterEntry) + " first");
    }
}

// The dimmed button keeps its label; the line under it says what to do instead.
void BuildView::ShowLockReason(const std::string& why) {
    Util::SetText(txtGuideLock.get(), why);
}

// Unlike an upgrade, a first craft also raises the catalogue's build number, calls ChangeState and
// sends the Disable tip state. These come before the redraw, so RefreshView draws from the entry's
// state after them.
void BuildView::OnCraftClick() {
    if (data == nullptr) return;
    CraftHandOff::Start(*data, buildID - kFirstItemID, FunctionState::Lock);
    BuildMgr& catalogue = BuildMgr::Instance();
    catalogue.SetBuildNum(catalogue.BuildNum() + 1);
    catalogue.ChangeState();
    Send::SendMsg(SendType::ChangeBuildTipState, {BuildTipState::Disable});
    CraftAndBuildWindow::CloseThis();
    RefreshData();
    RefreshView();
    AdRequests::Instance().ShowInterstitialAD();
}

void BuildView::OnUpgradeClick() {
    if (data == nullptr) return;
    // Passes FunctionState::Upgrade where a first craft passes Lock; this is how the hand-off
    // tells the two apart.
    CraftHandOff::Start(*data, buildID - kFirstItemID, FunctionState::Upgrade);
    CraftAndBuildWindow::CloseThis();
    RefreshData();
    RefreshView();
    AdRequests::Instance().ShowInterstitialAD();
}
