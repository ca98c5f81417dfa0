// SPDX-License-Identifier: MIT
#include "windows/UpgradePeopleWindow.h"

#include "economy/UpgradeMgr.h"
#include "foundation/core/Send.h"
#include "foundation/scene/Util.h"
#include "platform/core/Log.h"
#include "platform/ui/ScrollList.h"
#include "windows/ListWindowSupport.h"
#include "windows/UpgradeView.h"

using platform::GameObject;

// Fills a scrolling list with one cell for each entry of UpgradeMgr. InitCtrl finds the list and
// gives it the OnCell callback. OnOpen then copies the entry pointers into dataList and sets the
// count, and the list calls back with a cell and a number, which OnCell turns into an UpgradeView
// bound to that entry. The pointers are borrowed and keep the manager's order.
void UpgradePeopleWindow::OpenThis() {
    WindowMgr::Instance().OpenWindow<UpgradePeopleWindow>();
}

void UpgradePeopleWindow::CloseThis() {
    WindowMgr::Instance().CloseWindow<UpgradePeopleWindow>();
}

void UpgradePeopleWindow::InitCtrl() {
    GameObject* self = gameObject();
    circularScroll = Util::GetChildControl<platform::ScrollList>(self, "Root/BG/BG/Scroll");
    if (platform::ScrollList* list = circularScroll.get())
        list->Init([this](GameObject* cell, int n) { OnCell(cell, n); });
    else
        platform::Log::Error("UpgradePeopleWindow has no list at Root/BG/BG/Scroll");
    SR = circularScroll;
    btnClose = Util::GetChildControl<platform::Button>(self, "Root/BG/buttonclose");
    transRoot = Util::GetChildControl<GameObject>(self, "Root");
    listwindow::ScaleRoot(transRoot.get());
}

void UpgradePeopleWindow::OnOpen() {
    // Without the clear, opening the same window again would append every skill a second time.
    dataList.clear();
    for (const auto& entry : UpgradeMgr::Instance().upgradeDatas) dataList.push_back(entry.get());
    if (platform::ScrollList* list = circularScroll.get()) {
        list->SetCount(static_cast<int>(dataList.size()));
        list->RefreshCells();
    }
    listwindow::ScrollToTopNextFrame(SR);
}

void UpgradePeopleWindow::InitMsg() {
    if (platform::Button* b = btnClose.get()) closeId_ = b->AddListener([this] { OnCloseClick(); });
}

void UpgradePeopleWindow::ClearMsg() {
    if (platform::Button* b = btnClose.get()) b->RemoveListener(closeId_);
    closeId_ = 0;
}

void UpgradePeopleWindow::OnCloseClick() {
    Send::SendMsg(SendType::ShowBottom);
    CloseThis();
}

void UpgradePeopleWindow::OnCell(GameObject* cell, int n) {
    if (cell == nullptr) return;
    // Cell numbers start at 1: with six entries, 1 to 6 map to indices 0 to 5, while 0 and 7 are
    // logged and the cell is left as it was.
    if (n < 1 || n > static_cast<int>(dataList.size())) {
        platform::Log::Error("the skill list has no entry " + std::to_string(n));
        return;
    }
    Util::AddMissingComponent<UpgradeView>(cell)->SetData(cell,
                                                          dataList[static_cast<size_t>(n - 1)]);
}
