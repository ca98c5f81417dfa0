// SPDX-License-Identifier: MIT
#include "foundation/windows/WindowEscape.h"

#include <array>
#include <deque>
#include <string_view>
#include <unordered_map>

#include "foundation/windows/BaseWindow.h"
#include "foundation/windows/WindowMgr.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiLayout.h"

using platform::GameObject;
using platform::UiNode;

namespace {

// Finds the open window painted last and presses its close button. The layout's node list serves
// twice: its indices rank the windows, and its entry for the button tells whether a press may
// reach it. The result is filled step by step, so an early return still reports the window and
// button found so far.
constexpr std::array<std::string_view, 3> kCloseNames = {"buttonclose", "close", "btnClose"};

bool IsCloseName(const std::string& name) {
    for (std::string_view n : kCloseNames)
        if (name == n) return true;
    return false;
}

platform::Button* CloseButtonOf(GameObject* window) {
    std::deque<GameObject*> queue{window};
    while (!queue.empty()) {
        GameObject* o = queue.front();
        queue.pop_front();
        // The window itself is skipped even if its name matches, and a matching object without a
        // Button does not end the search: its children are queued like the others.
        if (o != window && IsCloseName(o->name))
            if (platform::Button* b = o->GetComponent<platform::Button>()) return b;
        for (const auto& child : o->children()) queue.push_back(child.get());
    }
    return nullptr;
}

}  // namespace

EscapeResult PressTopWindowClose() {
    // Painting order is stacking order: the window whose object is painted last is on top.
    const std::vector<UiNode>& nodes = platform::UiLayout::Build();
    // Maps each object to its index in the node list, so a higher number means painted later.
    std::unordered_map<const GameObject*, size_t> order;
    for (size_t i = 0; i < nodes.size(); ++i) order[nodes[i].object] = i;

    WindowMgr& mgr = WindowMgr::Instance();
    BaseWindow* top = nullptr;
    size_t topOrder = 0;
    for (const std::string& name : mgr.openList) {
        auto entry = mgr.allList.find(name);
        BaseWindow* w = entry != mgr.allList.end() ? entry->second.get() : nullptr;
        if (w == nullptr || !w->gameObject()->activeInHierarchy()) continue;
        auto at = order.find(w->gameObject());
        // A window absent from the layout is not painted, so it cannot be on top.
        if (at == order.end()) continue;
        // Opening order does not decide: with windows at 12 and 40, the one at 40 wins even if it
        // opened first.
        if (top == nullptr || at->second > topOrder) {
            top = w;
            topOrder = at->second;
        }
    }
    EscapeResult result;
    if (top == nullptr) return result;
    result.window = std::string(top->windowName());
    platform::Button* button = CloseButtonOf(top->gameObject());
    if (button == nullptr) return result;
    result.button = button->gameObject()->Path();
    // Shown and interactable on screen, as a click needs it: the same test as a press.
    auto at = order.find(button->gameObject());
    if (at == order.end() || !nodes[at->second].interactable || !button->CanPress()) return result;
    button->Press();
    result.pressed = true;
    return result;
}
