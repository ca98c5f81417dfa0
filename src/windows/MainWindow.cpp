// SPDX-License-Identifier: MIT
#include "windows/MainWindow.h"

#include "foundation/scene/Util.h"
#include "platform/Engine.h"
#include "platform/core/Log.h"

using platform::GameObject;

// Ties the three strips of the main window to their objects and shows toasts. InitCtrl finds the
// parts; OnOpen and OnClose drive the bottom strip, and ClearBus takes the bottom and top strips
// off the message bus. Other code reaches the toast through the static ShowCon, which logs the
// text instead if there is no window.
void MainWindow::InitCtrl() {
    GameObject* go = gameObject();
    GameObject* top = Util::GetChildControl<GameObject>(go, "Root/Top");
    GameObject* mid = Util::GetChildControl<GameObject>(go, "Root/Mid");
    GameObject* bottom = Util::GetChildControl<GameObject>(go, "Root/Bottom");
    mainBottomProxy.Init(bottom);
    mainMidProxy.Init(mid);
    mainTopProxy.Init(top);
    Z = Util::GetChildControl<GameObject>(go, "Root/Z");
    txtZ1 = Util::GetChildControl<platform::Text>(go, "Root/Z/ToolTip/ToolTipText");
    txtZ2 = Util::GetChildControl<platform::Text>(go, "Root/Z/ToolTip/ToolTipText/ContentText");
}

void MainWindow::OnOpen() {
    mainBottomProxy.Open();
    BaseWindow::OnOpen();
}

void MainWindow::OnClose() {
    mainBottomProxy.Close();
    BaseWindow::OnClose();
}

void MainWindow::ClearBus() {
    // At shutdown the bus may already be gone, and then there is nothing to unregister from.
    if (!Send::HasInstance()) return;
    mainBottomProxy.Clear();
    mainTopProxy.Clear();
}

void MainWindow::ShowCon(const std::string& str) {
    MainWindow* window = Instance();
    if (window == nullptr) {
        platform::Log::Error("ShowCon without a main window: " + str);
        return;
    }
    window->ShowToast(str);
}

void MainWindow::ShowToast(const std::string& str) {
    if (Z != nullptr) Z->SetActive(true);
    mainMidProxy.SetView(true);
    Util::SetText(txtZ1, str);
    Util::SetText(txtZ2, str);
    // A handle, not the raw pointer: the window may be destroyed before the five seconds are up.
    platform::Handle<GameObject> toast(Z);
    platform::Tweens().DelayedCall(kToastSeconds, [toast] {
        if (GameObject* z = toast.get()) z->SetActive(false);
    });
}
