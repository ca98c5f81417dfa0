// SPDX-License-Identifier: MIT
#include "windows/UpgradeWindow.h"

#include <string>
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
#include "windows/UpgradePeopleWindow.h"

using platform::GameObject;

namespace {
// Shows one function's next upgrade and passes it on to CraftHandOff. SetData loads the entry from
// BuildMgr through Fill, which decides between the level panel, the guide lock and the button;
// OpenThis is a separate call that only asks for the window to be shown. FindControls serves both
// InitCtrl and Fill, whichever comes first. OnUpgradeClick works from the data and buildID that
// the last Fill left. The constant turns an item id into the number used for the guide and the
// hand-off: 103 becomes 3.
constexpr int32_t kFirstItemID = 100;

template <class C>
void Show(const platform::Handle<C>& c, bool shown) {
    // A GameObject is switched itself; for a component, the object it sits on is switched. An
    // empty handle is skipped.
    if constexpr (std::is_same_v<C, GameObject>) {
        if (GameObject* o = c.get()) o->SetActive(shown);
    } else {
        if (C* comp = c.get()) comp->gameObject()->SetActive(shown);
    }
}

bool Shown(const BaseWindow* window) {
    return window != nullptr && window->hasOpen;
}
}  // namespace

void UpgradeWindow::SetData(FunctionCdt functionCdt) {
    if (UpgradeWindow* window = Instance()) window->Fill(functionCdt);
}

void UpgradeWindow::OpenThis() {
    if (Shown(CraftAndBuildWindow::Instance()) || Shown(UpgradePeopleWindow::Instance())) return;
    WindowMgr::Instance().OpenWindow<UpgradeWindow>();
}

void UpgradeWindow::CloseThis() {
    WindowMgr::Instance().CloseWindow<UpgradeWindow>();
}

void UpgradeWindow::InitCtrl() {
    FindControls();
}

void UpgradeWindow::FindControls() {
    // Fill can arrive before InitCtrl, so the first caller does the lookup and the later one
    // returns here.
    if (found_) return;
    found_ = true;
    GameObject* self = gameObject();
    btnClose = Util::GetChildControl<platform::Button>(self, "Root/BG/buttonclose");
    imgIcon = Util::GetChildControl<platform::Image>(self, "Root/BG/bg/icon");
    txtTitle = Util::GetChildControl<platform::Text>(self, "Root/BG/bg/title");
    txtIntro = Util::GetChildControl<platform::Text>(self, "Root/BG/bg/Introduction");
    txtLv = Util::GetChildControl<platform::Text>(self, "Root/BG/bg/lv");
    btnUpgrade = Util::GetChildControl<platform::Button>(self, "Root/BG/bg/button");
    transLock = Util::GetChildControl<GameObject>(self, "Root/BG/bg/unlock");
    txtLock = Util::GetChildControl<platform::Text>(self, "Root/BG/bg/unlock/1/Text");
    transGuideLock = Util::GetChildControl<GameObject>(self, "Root/BG/bg/buttonLock");
    costs.Gather(Util::GetChildControl<GameObject>(self, "Root/BG/bg/MatList"));
}

void UpgradeWindow::InitMsg() {
    if (platform::Button* b = btnClose.get()) closeId_ = b->AddListener([] { CloseThis(); });
    if (platform::Button* b = btnUpgrade.get())
        upgradeId_ = b->AddListener([this] { OnUpgradeClick(); });
}

void UpgradeWindow::ClearMsg() {
    if (platform::Button* b = btnClose.get()) b->RemoveListener(closeId_);
    if (platform::Button* b = btnUpgrade.get()) b->RemoveListener(upgradeId_);
    closeId_ = upgradeId_ = 0;
}

void UpgradeWindow::Fill(FunctionCdt functionCdt) {
    FindControls();
    data = BuildMgr::Instance().GetBuildData(functionCdt);
    if (data == nullptr) return;  // the catalogue has said why
    const RefBuild& row = data->refBuild;
    buildID = row.ItemID;
    Util::SetSprite(imgIcon.get(), row.Icon, "UI", false);
    Util::SetText(txtTitle.get(), row.Name);
    Util::SetText(txtIntro.get(), row.Desc);
    showNum = data->GetMaterialHaveNum();
    std::vector<std::string> amounts;
    // The second bound keeps the index inside MatNum if showNum is larger.
    for (int i = 0; i < showNum && i < static_cast<int>(data->MatNum.size()); ++i)
        amounts.push_back(CostLayouts::Amount(data->MatNum[static_cast<size_t>(i)]));
    costs.Fill(amounts);
    const int32_t level = data->BuildLv();
    Util::SetText(txtLv.get(), "Lv" + std::to_string(level));
    costs.ShowFor(showNum);
    if (level >= kMaxLevel) {
        // The panel covers the button; its visibility is left as it was.
        Util::SetText(txtLock.get(), "Lv Max");
        Show(transLock, true);
    } else {
        Show(transLock, false);
        // At level 0 the button is hidden; levels 1 to 3 show it.
        Show(btnUpgrade, level > 0);
    }
    TaskMgr& task = TaskMgr::Instance();
    // During the guide only the function it points at stays unlocked: with guide number 2, item
    // 102 is free and item 103 is covered.
    if (task.Guide() != GuideCdt::None)
        Show(transGuideLock, buildID - kFirstItemID != task.guide().GetGuideNum());
    else
        Show(transGuideLock, false);
    // Comes last because it can only add the lock: a recipe with three materials stays covered
    // while CanMetal is false, even if the guide check above has just cleared it.
    if (showNum == 3 && !CraftHandOff::CanMetal()) Show(transGuideLock, true);
}

void UpgradeWindow::OnUpgradeClick() {
    // Null when the last Fill found no entry, or when none has run.
    if (data == nullptr) return;
    CraftHandOff::Start(*data, buildID - kFirstItemID, FunctionState::Lock);
    Send::SendMsg(SendType::ChangeBuildTipState, {BuildTipState::Disable});
    CloseThis();
    AdRequests::Instance().ShowInterstitialAD();
}
