// SPDX-License-Identifier: MIT
#include "windows/AdWindow.h"

#include "foundation/scene/Util.h"

// Looks up the panel's labels and close button, and leads both the button and OnPreClose into
// RunOnClose, which does nothing while onClose is empty.
void AdWindow::InitCtrl() {
    platform::GameObject* go = gameObject();
    txtTitle = Util::GetChildControl<platform::Text>(go, "Root/title");
    txtPlacement = Util::GetChildControl<platform::Text>(go, "Root/placement");
    txtTime = Util::GetChildControl<platform::Text>(go, "Root/time");
    btnClose = Util::GetChildControl<platform::Button>(go, "Root/btnClose");
}

void AdWindow::InitMsg() {
    if (btnClose == nullptr) return;
    platform::Handle<AdWindow> self(this);
    // The listener holds a handle and resolves it at each press, so a press does nothing once the
    // window is gone.
    closeListener_ = btnClose->AddListener([self] {
        if (AdWindow* w = self.get()) w->RunOnClose();
    });
}

void AdWindow::ClearMsg() {
    if (btnClose != nullptr && closeListener_ != 0) btnClose->RemoveListener(closeListener_);
    // Zero marks that no listener is held, so a second ClearMsg removes nothing.
    closeListener_ = 0;
}

void AdWindow::RunOnClose() {
    // Copied first: the action closes this panel, and may set a new one.
    if (!onClose) return;
    auto action = onClose;
    action();
}

void AdWindow::SetTexts(const std::string& title, const std::string& placement) {
    Util::SetText(txtTitle, title);
    Util::SetText(txtPlacement, placement);
}

void AdWindow::SetTime(const std::string& time) {
    Util::SetText(txtTime, time);
}
