// SPDX-License-Identifier: MIT
#include "foundation/windows/WindowMgr.h"

#include <algorithm>

#include "foundation/scene/LocalAssetMgr.h"
#include "foundation/windows/BaseWindow.h"
#include "foundation/windows/MaskItemView.h"
#include "foundation/windows/UIRootTwoD.h"
#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/UiLayout.h"

using platform::GameObject;
using platform::Log;

// Makes windows by name, caches them in allList and tracks the open ones in openList. Opening goes
// through GetWindow, which instantiates a window on first request and sorts it into its layer,
// then closes the window's group before showing it. The two lists are separate: closing takes a
// name out of openList but leaves the window cached for the next opening. Masks are pooled in
// maskItemViewList and reused once their state is None.
WindowMgr::WindowMgr() = default;
// Defined here, where MaskItemView is a complete type, because destroying the list of unique_ptr
// needs its destructor.
WindowMgr::~WindowMgr() = default;

BaseWindow* WindowMgr::GetWindow(const std::string& name) {
    auto it = allList.find(name);
    // An entry that holds null is returned as it is, so a name whose making failed is not tried
    // again.
    if (it != allList.end()) return it->second.get();
    // The entry exists before the window does: a window that asks for itself while it is being
    // made gets nothing instead of a second copy.
    allList[name] = nullptr;
    BaseWindow* window = InstantiateWin(name);
    allList[name] = platform::Handle<BaseWindow>(window);
    return window;
}

BaseWindow* WindowMgr::InstantiateWin(const std::string& winName) {
    const nlohmann::json* tmpl = LocalAssetMgr::Instance().Load_UI(winName);
    GameObject* go = nullptr;
    if (tmpl != nullptr) go = platform::Engine::Get().resources().Instantiate(*tmpl, nullptr);
    if (go == nullptr) {
        Log::Error("无法获得窗口" + winName + "资源！");
        return nullptr;
    }
    go->name = "Win_" + winName;
    // Hidden from the start: making a window does not show it, so GetWindow can be used just to
    // look one up.
    go->SetActive(false);
    BaseWindow* window = go->GetComponent<BaseWindow>();
    if (window == nullptr) {
        Log::Error("预制上没有挂对应的脚本:" + winName);
        return nullptr;
    }
    window->EnsureCreated();  // a template saved hidden has not woken yet
    WinSetParent(window);
    return window;
}

void WindowMgr::WinSetParent(BaseWindow* window) {
    if (window == nullptr) return;
    UIRootTwoD* root = UIRootTwoD::Instance();
    if (root == nullptr) {
        Log::Error("WinSetParent: no UIRoot2D for " + window->gameObject()->name);
        return;
    }
    // The layer comes from windowType, so the window's settings must be in place by now.
    root->SortWindow(window->gameObject(), window->windowInfo()->windowType);
    platform::UiLayout::Layout(window->gameObject());
}

void WindowMgr::OpenWindow(const std::string& name) {
    BaseWindow* window = GetWindow(name);
    if (window == nullptr) {
        Log::Error("open window fail window is null " + name);
        return;
    }
    // A second opening of an open window changes nothing, which keeps its name from entering
    // openList twice.
    if (window->hasOpen) return;
    int group = window->windowInfo()->group;
    // Runs before the name joins openList, so the window being opened is not closed with its own
    // group. Group 0 means ungrouped and closes nothing here.
    if (group != 0) CloseGroupWindow(group);
    openList.push_back(name);
    window->gameObject()->SetAsLastSibling();  // above the layer's other windows
    window->DoOpen();
}

void WindowMgr::CloseWindow(const std::string& winName) {
    // A name not asked for before is instantiated here, before hasOpen is looked at.
    BaseWindow* window = GetWindow(winName);
    if (window == nullptr) {
        Log::Error("open window fail window is null " + winName);
        return;
    }
    if (!window->hasOpen) return;
    auto it = std::find(openList.begin(), openList.end(), winName);
    if (it != openList.end()) openList.erase(it);
    window->DoClose(true);
}

void WindowMgr::CloseGroupWindow(int group) {
    // Closing changes openList: walk a copy.
    const std::vector<std::string> open = openList;
    for (const std::string& name : open) {
        BaseWindow* window = GetWindow(name);
        // Group 0 is matched like any other number, so a direct call with 0 closes the ungrouped
        // windows.
        if (window != nullptr && window->windowInfo()->group == group) window->CloseWindow();
    }
}

MaskItemView* WindowMgr::GetMaskView(GameObject* winTR) {
    MaskItemView* view = nullptr;
    for (auto& m : maskItemViewList)
        if (m->State == UIMaskState::None && m->ItemGO) {
            view = m.get();
            break;
        }
    if (view == nullptr) {
        const nlohmann::json* tmpl = LocalAssetMgr::Instance().Load_UIPrefab("WindowMask");
        if (tmpl == nullptr) return nullptr;
        GameObject* parent = winTR != nullptr ? winTR->parent() : nullptr;
        GameObject* go = platform::Engine::Get().resources().Instantiate(*tmpl, parent);
        if (go == nullptr) return nullptr;
        maskItemViewList.push_back(std::make_unique<MaskItemView>(go));
        view = maskItemViewList.back().get();
    }
    // New and reused masks both pass through here, which marks the mask as in use and moves it to
    // the window's current parent.
    view->SetData(winTR);
    return view;
}
