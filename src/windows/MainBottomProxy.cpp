// SPDX-License-Identifier: MIT
#include "windows/MainBottomProxy.h"

#include <any>

#include "crafting/TaskMgr.h"
#include "crafting/TipSumMgr.h"
#include "economy/BuildMgr.h"
#include "foundation/core/LocalSave.h"
#include "foundation/scene/Util.h"
#include "foundation/windows/WindowMgr.h"
#include "platform/Engine.h"
#include "platform/core/Log.h"

using platform::GameObject;

namespace {

// Runs the two button groups at the bottom of the main window. Init finds the controls, reads
// whether the upgrade group is unlocked and subscribes to the messages. Open, a press of the build
// button and ChangeBuildTipState messages all go through ShowBuildTips, which sets the build group
// by the given state and then sets the upgrade group again from ShowUpgrade and ShowUpgradeTip.
// Pressing either button hides both groups and opens that button's window.
void SetShown(GameObject* obj, bool shown) {
    if (obj != nullptr) obj->SetActive(shown);
}

void SetShown(platform::Button* button, bool shown) {
    if (button != nullptr) button->gameObject()->SetActive(shown);
}

bool GuideAtCraft() {
    return TaskMgr::Instance().Guide() == GuideCdt::Craft;
}

}  // namespace

void MainBottomProxy::Init(GameObject* bottom) {
    transBuild = Util::GetChildControl<GameObject>(bottom, "CRAFT AND BUILD");
    transUpgrade = Util::GetChildControl<GameObject>(bottom, "UPGRADE PEOPLE");
    btnBuild = Util::GetChildControl<platform::Button>(bottom, "CRAFT AND BUILD/entity");
    btnUpgrade = Util::GetChildControl<platform::Button>(bottom, "UPGRADE PEOPLE/entity");
    transBuildTool = Util::GetChildControl<GameObject>(bottom, "CRAFT AND BUILD/ToolTip");
    transUpgradeTool = Util::GetChildControl<GameObject>(bottom, "UPGRADE PEOPLE/ToolTip");
    txtBuild = Util::GetChildControl<platform::Text>(
        bottom, "CRAFT AND BUILD/ToolTip/ToolTipText/ContentText");
    txtBuildF =
        Util::GetChildControl<platform::Text>(bottom, "CRAFT AND BUILD/ToolTip/ToolTipText");
    txtUpgrade = Util::GetChildControl<platform::Text>(
        bottom, "UPGRADE PEOPLE/ToolTip/ToolTipText/ContentText");
    txtUpgradeF =
        Util::GetChildControl<platform::Text>(bottom, "UPGRADE PEOPLE/ToolTip/ToolTipText");

    // A save without the key starts locked. When the unlock comes from the save, ShowUpgradeTip is
    // still false, so the group appears without its tooltip.
    ShowUpgrade = LocalSave::GetBool(SHOWUPGRADE, false);

    // The bus and the buttons keep a pointer to this object, so it must neither move nor go away
    // while they can still call it.
    Send::RegisterMsg(SendType::FruitShow, Bind<&MainBottomProxy::OnFruitShow>());
    if (btnBuild != nullptr) buildListener_ = btnBuild->AddListener([this] { OnBuildPressed(); });
    Send::RegisterMsg(SendType::ChangeBuildTipState,
                      Bind<&MainBottomProxy::OnChangeBuildTipState>());
    if (btnUpgrade != nullptr)
        upgradeListener_ = btnUpgrade->AddListener([this] { OnUpgradePressed(); });
    Send::RegisterMsg(SendType::ShowBottom, Bind<&MainBottomProxy::OnShowBottom>());
}

// Each binding is built anew from the same object and method as in Init, so the two must be kept
// in step: a subscription added there needs its counterpart here.
void MainBottomProxy::Clear() {
    Send::UnregisterMsg(SendType::FruitShow, Bind<&MainBottomProxy::OnFruitShow>());
    Send::UnregisterMsg(SendType::ChangeBuildTipState,
                        Bind<&MainBottomProxy::OnChangeBuildTipState>());
    Send::UnregisterMsg(SendType::ShowBottom, Bind<&MainBottomProxy::OnShowBottom>());
}

void MainBottomProxy::Open() {
    ShowBuildTips(TipSumMgr::Instance().ShowTip() ? BuildTipState::ShowTips
                                                  : BuildTipState::Enable);
}

void MainBottomProxy::Close() {
    if (btnBuild != nullptr && buildListener_ != 0) btnBuild->RemoveListener(buildListener_);
    // Back to zero, so that closing twice doesn't remove the listener twice.
    buildListener_ = 0;
    Send::UnregisterMsg(SendType::ChangeBuildTipState,
                        Bind<&MainBottomProxy::OnChangeBuildTipState>());
}

void MainBottomProxy::ShowUpgradeNow() {
    // FruitShow may arrive again after the unlock. Returning here keeps the tooltip from coming
    // back once the player has pressed the button.
    if (ShowUpgrade) return;
    ShowUpgrade = true;
    platform::Engine::Get().store().SetInt(SHOWUPGRADE, 1);
    ShowUpgradeTip = true;  // the group itself appears at the next ShowBuildTips
}

void MainBottomProxy::ShowBuildTips(BuildTipState state) {
    // The build tip follows the number of unlocked catalogue entries while the guide crafts.
    const TipSumMgr& tips = TipSumMgr::Instance();
    const int32_t buildNum = BuildMgr::Instance().BuildNum();
    // Entry n uses tip n - 1: with 3 unlocked the text is BuildTips[2], so at least 3 tips must
    // exist. With 0 unlocked the index would wrap to a huge number, hence the lower bound. When
    // the test fails both texts stay as they are.
    if (GuideAtCraft() && buildNum >= 1 && tips.GetBuildTipsCount() >= buildNum) {
        const std::string& tip = tips.BuildTips[static_cast<size_t>(buildNum - 1)];
        Util::SetText(txtBuild, tip);
        Util::SetText(txtBuildF, tip);
    }
    switch (state) {
        case BuildTipState::None:
            SetShown(transBuild, false);
            break;
        case BuildTipState::Disable:
            SetShown(transBuild, true);
            SetShown(btnBuild, false);
            SetShown(transBuildTool, false);
            break;
        case BuildTipState::Enable:
            SetShown(transBuild, true);
            SetShown(btnBuild, true);
            SetShown(transBuildTool, false);
            break;
        case BuildTipState::ShowTips:
            SetShown(transBuild, true);
            SetShown(btnBuild, true);
            // While the upgrade tooltip is new, the build tooltip keeps whatever state it has;
            // the first press of the upgrade button brings it back.
            if (!GuideAtCraft())
                SetShown(transBuildTool, false);
            else if (!ShowUpgradeTip)
                SetShown(transBuildTool, true);
            break;
    }
    // Runs after every state, None included. The tooltip is touched only once the group is
    // unlocked, while the group itself is set each time, so a locked one is hidden again.
    if (ShowUpgrade) SetShown(transUpgradeTool, ShowUpgradeTip);
    SetShown(transUpgrade, ShowUpgrade);
}

void MainBottomProxy::OnChangeBuildTipState(const MsgArgs& args) {
    // The pointer form of any_cast gives null for a wrong type instead of throwing. The match is
    // exact: a plain integer sent in place of the enum is logged and ignored.
    const BuildTipState* state = args.empty() ? nullptr : std::any_cast<BuildTipState>(&args[0]);
    if (state == nullptr) {
        platform::Log::Error("ChangeBuildTipState without a BuildTipState; ignored");
        return;
    }
    ShowBuildTips(*state);
}

void MainBottomProxy::OnBuildPressed() {
    // This call shows the upgrade group whenever it is unlocked, so both groups have to be hidden
    // after it, not before.
    ShowBuildTips(BuildTipState::None);
    SetShown(transBuild, false);
    SetShown(transUpgrade, false);
    WindowMgr::Instance().OpenWindow("CraftAndBuildWindow");
}

void MainBottomProxy::OnUpgradePressed() {
    // The flag must be tested before it is cleared, as only the first press after the unlock
    // restores the build tooltip. Its parent group is hidden just below, so the tooltip is seen
    // only when that group returns.
    if (ShowUpgradeTip) SetShown(transBuildTool, true);
    ShowUpgradeTip = false;
    SetShown(transBuild, false);
    SetShown(transUpgrade, false);
    SetShown(transUpgradeTool, false);
    WindowMgr::Instance().OpenWindow("UpgradePeopleWindow");
}

void MainBottomProxy::OnShowBottom(const MsgArgs&) {
    SetShown(transBuild, true);
    SetShown(transUpgrade, true);
}
