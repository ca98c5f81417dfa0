// SPDX-License-Identifier: MIT
#include "windows/CraftAndBuildWindow.h"

#include "crafting/TaskMgr.h"
#include "economy/BuildMgr.h"
#include "foundation/core/Send.h"
#include "foundation/scene/Util.h"
#include "platform/core/Log.h"
#include "platform/ui/ScrollList.h"
#include "windows/BuildView.h"
#include "windows/ListWindowSupport.h"

using platform::GameObject;

// Shows the catalogue as a scrolling list of recycled cells. InitCtrl hands the list a callback,
// OnOpen takes the current entries and refreshes the cells, and OnCell then gives each cell's
// BuildView its entry.
void CraftAndBuildWindow::OpenThis() {
    WindowMgr::Instance().OpenWindow<CraftAndBuildWindow>();
}

void CraftAndBuildWindow::CloseThis() {
    WindowMgr::Instance().CloseWindow<CraftAndBuildWindow>();
}

void CraftAndBuildWindow::InitCtrl() {
    GameObject* self = gameObject();
    circularScroll = Util::GetChildControl<platform::ScrollList>(self, "Root/BG/BG/Scroll");
    if (platform::ScrollList* list = circularScroll.get())
        list->Init([this](GameObject* cell, int n) { OnCell(cell, n); });
    else
        platform::Log::Error("CraftAndBuildWindow has no list at Root/BG/BG/Scroll");
    SR = circularScroll;
    btnClose = Util::GetChildControl<platform::Button>(self, "Root/BG/buttonclose");
    transRoot = Util::GetChildControl<GameObject>(self, "Root");
    listwindow::ScaleRoot(transRoot.get());
}

void CraftAndBuildWindow::OnOpen() {
    // Taken anew at each opening and before the list is refreshed, since OnCell looks its entries
    // up here.
    dataList = BuildMgr::Instance().GetDataList();
    if (platform::ScrollList* list = circularScroll.get()) {
        list->SetCount(static_cast<int>(dataList.size()));
        list->RefreshCells();
    }
    listwindow::ScrollToTopNextFrame(SR);
}

void CraftAndBuildWindow::InitMsg() {
    if (platform::Button* b = btnClose.get()) closeId_ = b->AddListener([this] { OnCloseClick(); });
}

void CraftAndBuildWindow::ClearMsg() {
    if (platform::Button* b = btnClose.get()) b->RemoveListener(closeId_);
    closeId_ = 0;
}

void CraftAndBuildWindow::OnCloseClick() {
    // The close button does nothing while the guide runs. CloseThis itself has no such check, so a
    // craft press can still close the window.
    if (TaskMgr::Instance().Guide() != GuideCdt::None) return;
    Send::SendMsg(SendType::ShowBottom);
    CloseThis();
}

BuildData* CraftAndBuildWindow::EntryAt(int position) const {
    if (position < 0 || position >= static_cast<int>(dataList.size())) return nullptr;
    return dataList[static_cast<size_t>(position)];
}

void CraftAndBuildWindow::OnCell(GameObject* cell, int n) {
    if (cell == nullptr) return;
    // The list counts cells from 1 and dataList from 0, so cell 1 shows entry 0; EntryAt turns a
    // number out of range into null.
    BuildData* data = EntryAt(n - 1);
    if (data == nullptr) {
        platform::Log::Error("the craft list has no entry " + std::to_string(n));
        return;
    }
    // A recycled cell keeps the BuildView it got the first time, so its child lookup and button
    // listeners are not repeated.
    Util::AddMissingComponent<BuildView>(cell)->SetData(cell, data);
}
