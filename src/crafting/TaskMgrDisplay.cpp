// SPDX-License-Identifier: MIT
// The crafting queue's displays: the panel over the site, the pre-build marker, and the close
// of a craft.
#include <algorithm>
#include <any>

#include "crafting/CraftingControl.h"
#include "crafting/PreBuildControl.h"
#include "crafting/TaskMgr.h"
#include "economy/BuildMgr.h"
#include "economy/functions/FunctionView.h"
#include "foundation/core/Send.h"
#include "foundation/scene/LocalAssetMgr.h"
#include "foundation/scene/ObjectPool.h"
#include "foundation/scene/ToolMgr.h"
#include "foundation/scene/Util.h"
#include "foundation/windows/UIRootTwoD.h"
#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiSpace.h"
#include "world/CameraMgr.h"

using platform::GameObject;
using platform::Vec3;

namespace {

// The panel stands a metre above the site's foot.
constexpr Vec3 kPanelLift{0, 1, 0};
// Half the interface's reference width, the margin kept free at either side, and where a
// panel too close to an edge is put back.
constexpr float kHalfWidth = 375;
constexpr float kEdgeMargin = 100;
constexpr float kEdgeLimit = 275;
// The band at the top of the screen that the stock counters fill, and half the panel's height:
// a site near the top edge still shows its panel whole, below the counters.
constexpr float kTopBand = 110;
constexpr float kPanelHalfHeight = 80;

GameObject* WindowPanel() {
    UIRootTwoD* root = UIRootTwoD::Instance();
    if (root == nullptr) return nullptr;
    GameObject* window = root->gameObject()->FindDescendant(TaskMgr::kMainWindow);
    return window != nullptr ? window->Find(TaskMgr::kPanelInWindow) : nullptr;
}

void SendTipState(BuildTipState state) {
    Send::SendMsg(SendType::ChangeBuildTipState, MsgArgs{std::any(state)});
}

}  // namespace

// The main window carries the panel at "Root/Bottom/crafting". The queue starts before the
// main window opens, so at first there may be no window to look in: the panel part is then
// made under the normal canvas, and given up for the window's own the first time the window
// is found, carrying over whether it was shown and a running timer.
void TaskMgr::FindPanel() {
    if (transCraft && !ownPanel_) return;
    if (GameObject* found = WindowPanel()) {
        if (found == transCraft.get()) return;
        GameObject* previous = transCraft.get();
        CraftingControl* before = craftingControl.get();
        transCraft = found;
        craftingControl = Util::AddMissingComponent<CraftingControl>(found);
        craftingControl->Init();
        if (previous != nullptr) {
            if (before != nullptr) {
                craftingControl->StartCraft = before->StartCraft;
                craftingControl->nowTime = before->nowTime;
                craftingControl->maxTime = before->maxTime;
            }
            found->SetPosition(previous->position());
            found->SetActive(previous->activeSelf());
            previous->SetActive(false);
            craftingControl->SetView();
            platform::Engine::Get().scene().Destroy(previous);
        } else {
            found->SetActive(false);
        }
        ownPanel_ = false;
        return;
    }
    if (transCraft) return;
    UIRootTwoD* root = UIRootTwoD::Instance();
    const nlohmann::json* part = LocalAssetMgr::Instance().Load_UIPrefab(kPanelPart);
    if (root == nullptr || root->normalCanvas == nullptr || part == nullptr) {
        platform::Log::Error("TaskMgr: no crafting panel (no main window, no interface root)");
        return;
    }
    GameObject* panel = platform::Engine::Get().resources().Instantiate(*part, root->normalCanvas);
    transCraft = panel;
    craftingControl = Util::AddMissingComponent<CraftingControl>(panel);
    craftingControl->Init();
    ownPanel_ = true;
}

void TaskMgr::FindPreBuild() {
    if (transPreBuild) return;
    GameObject* marker = ObjectPool::Instance().Get("Fx", "prebuild", false);
    if (marker == nullptr) {
        platform::Log::Error("TaskMgr: no pre-build marker \"Fx/prebuild\"");
        return;
    }
    transPreBuild = marker;
    preBuildControl = Util::AddMissingComponent<PreBuildControl>(marker);
}

GameObject* TaskMgr::Panel() {
    FindPanel();
    return transCraft.get();
}

CraftingControl* TaskMgr::Control() {
    FindPanel();
    return craftingControl.get();
}

PreBuildControl* TaskMgr::PreBuild() {
    return preBuildControl.get();
}

float TaskMgr::KeepOnScreenX(float x) {
    if (x >= 0 && kHalfWidth - x <= kEdgeMargin) return kEdgeLimit;
    if (x < 0 && x + kHalfWidth <= kEdgeMargin) return -kEdgeLimit;
    return x;
}

float TaskMgr::KeepBelowCounters(float y, float screenHeight) {
    return std::min(y, screenHeight / 2 - kTopBand - kPanelHalfHeight);
}

void TaskMgr::JudgmentUiInScreen(GameObject* panel, Vec3& pos) {
    if (panel == nullptr) return;
    auto* rect = panel->GetComponent<platform::RectTransform>();
    if (rect == nullptr) return;
    platform::Vec2 anchored = rect->anchoredPosition();
    anchored.x = KeepOnScreenX(anchored.x);
    rect->SetAnchoredPosition(anchored);
    pos = panel->position();
}

void TaskMgr::ShowCraft(FunctionView* view, Vec3 pos, CraftingCdt state, bool showPre) {
    functionView = view;
    GameObject* panel = Panel();
    const platform::Camera* camera = CameraMgr::Instance().camera.get();
    if (panel != nullptr && camera != nullptr) {
        Vec3 ui = ToolMgr::WorldPosToUI(pos + kPanelLift, *camera);
        ui.y = KeepBelowCounters(ui.y, platform::UiSpace::ReferenceHeight());
        if (GameObject* canvas = platform::UiLayout::RootCanvasOf(panel)) {
            Vec3 world = platform::UiSpace::CanvasToWorld(*canvas, {ui.x, ui.y});
            panel->SetPosition(world);
            JudgmentUiInScreen(panel, world);
        }
    }
    if (panel != nullptr) panel->SetActive(true);
    SetCraftingCdt(state);
    if (CraftingControl* control = Control()) control->SetView();
    if (state != CraftingCdt::None) SendTipState(BuildTipState::Disable);
    if (showPre) {
        if (GameObject* marker = transPreBuild.get()) {
            marker->SetPosition(pos);
            // The stage the deliveries have reached: 0 for a new recipe, and after a restart
            // the marker does not fall back to bare stakes until the next delivery.
            SetpreBuildView();
            marker->SetActive(true);
        }
    }
    Send::SendMsg(SendType::AddWork, MsgArgs{std::any(WorkThings::Craft)});
}

// The function is first shown at its old level; the level-up that follows redraws it.
void TaskMgr::HideCraft() {
    if (GameObject* panel = Panel()) panel->SetActive(false);
    SetFunctionView();
    BuildMgr::Instance().RefreshFunction();
    crew().AllPlayerToWait();
    SendTipState(BuildTipState::ShowTips);
}

void TaskMgr::SetFunctionView() {
    if (FunctionView* view = functionView.get()) view->ChangeState(FunctionState::Show);
    functionView = nullptr;
    if (GameObject* marker = transPreBuild.get()) marker->SetActive(false);
}

int TaskMgr::PreBuildStage() const {
    const CraftList& wood = lists_[0];
    const CraftList& stone = lists_[1];
    if (wood.remaining >= wood.total) return 0;
    if (wood.remaining < wood.total && stone.remaining < stone.total) return 2;
    return 1;
}

void TaskMgr::SetpreBuildView() {
    if (PreBuildControl* pre = PreBuild()) pre->SetView(PreBuildStage());
}

void TaskMgr::SetCraftingFunction(FunctionCdt function) {
    if (CraftingControl* display = Control()) {
        display->OnStart(ToInt(function));
        return;
    }
    LocalSave::SetInt(CraftingControl::kFunctionKey, ToInt(function));
}
