// SPDX-License-Identifier: MIT
#include "windows/GetWindow.h"

#include "foundation/scene/Util.h"
#include "platform/ui/Widgets.h"

using platform::GameObject;

namespace {
// Tells the player which tool was made. OpenThis leaves the tool in the window's field, and
// OnPreOpen turns that field into icon, title and text through TextFor. InitCtrl must have looked
// up the controls before OnPreOpen fills them and before InitMsg attaches the listeners that
// ClearMsg later removes.
struct ToolText {
    const char* icon;
    const char* title;
    const char* text;
};
ToolText TextFor(GetCdt getCdt) {
    switch (getCdt) {
        case GetCdt::Pickaxe:
            return {"05Pickaxe", "pickaxe", "Congratulations you got the pickaxe"};
        case GetCdt::Axe:
            break;
    }
    // Placed after the switch so that every value returns something: the axe and any value without
    // a case of its own get this text.
    return {"01AXE", "axe", "Congratulations you got the axe"};
}
}  // namespace

void GetWindow::OpenThis(GetCdt getCdt) {
    // Set before the window is asked to open, because OnPreOpen chooses the texts from this field.
    if (GetWindow* window = Instance()) window->getCdt = getCdt;
    WindowMgr::Instance().OpenWindow<GetWindow>();
}

void GetWindow::CloseThis() {
    WindowMgr::Instance().CloseWindow<GetWindow>();
}

void GetWindow::InitCtrl() {
    GameObject* self = gameObject();
    btnClose = Util::GetChildControl<platform::Button>(self, "Root/BG/buttonclose");
    imgIcon = Util::GetChildControl<platform::Image>(self, "Root/BG/bg/icon");
    txtTitle = Util::GetChildControl<platform::Text>(self, "Root/BG/bg/title");
    txtIntro = Util::GetChildControl<platform::Text>(self, "Root/BG/bg/Introduction");
    btnGet = Util::GetChildControl<platform::Button>(self, "Root/BG/bg/button");
}

void GetWindow::OnPreOpen() {
    const ToolText t = TextFor(getCdt);
    Util::SetSprite(imgIcon.get(), t.icon, "UI", false);
    Util::SetText(txtTitle.get(), t.title);
    Util::SetText(txtIntro.get(), t.text);
}

void GetWindow::InitMsg() {
    // The handle is resolved at each use, so a button that no longer exists gives null and is
    // skipped. The callback captures nothing and reaches the window through the static CloseThis.
    if (platform::Button* b = btnClose.get()) closeId_ = b->AddListener([] { CloseThis(); });
    if (platform::Button* b = btnGet.get()) getId_ = b->AddListener([] { CloseThis(); });
}

void GetWindow::ClearMsg() {
    if (platform::Button* b = btnClose.get()) b->RemoveListener(closeId_);
    if (platform::Button* b = btnGet.get()) b->RemoveListener(getId_);
    closeId_ = getId_ = 0;
}
