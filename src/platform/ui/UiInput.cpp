#include "platform/ui/UiInput.h"

#include "platform/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollList.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/Widgets.h"

namespace platform {

void UiInput::Install() {
    Input::SetUiRouter(&UiInput::Route);
}

void UiInput::Uninstall() {
    Input::SetUiRouter(nullptr);
}

static bool TakesPresses(const GameObject* o) {
    if (const Image* img = o->GetComponent<Image>(); img && img->enabled && img->raycastTarget)
        return true;
    if (const Text* t = o->GetComponent<Text>(); t && t->enabled && t->raycastTarget) return true;
    const Button* b = o->GetComponent<Button>();
    return b != nullptr && b->enabled;
}

// The press bubbles up from the widget to the first button on the way.
static Button* ButtonFor(const GameObject* o) {
    for (; o != nullptr; o = o->parent())
        if (Button* b = o->GetComponent<Button>(); b != nullptr && b->enabled) return b;
    return nullptr;
}

UiInput::Hit UiInput::HitTest(Vec2 p) {
    const std::vector<UiNode>& nodes = UiLayout::Build();
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        const UiNode& n = *it;
        if (!n.screen.Contains(p) || (n.clip && !n.clipRect.Contains(p))) continue;
        if (!TakesPresses(n.object)) continue;
        Hit hit;
        hit.target = n.object;
        Button* b = ButtonFor(n.object);
        if (b != nullptr && b->CanPress() && n.interactable) hit.button = b;
        return hit;
    }
    return {};
}

bool UiInput::ScrollAt(Vec2 p, float units) {
    const std::vector<UiNode>& nodes = UiLayout::Build();
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        if (!it->screen.Contains(p) || (it->clip && !it->clipRect.Contains(p))) continue;
        for (GameObject* o = it->object; o != nullptr; o = o->parent()) {
            ScrollList* list = o->GetComponent<ScrollList>();
            if (list == nullptr || !list->enabled) continue;
            list->ScrollBy(units);
            return true;
        }
    }
    return false;
}

bool UiInput::Route(Vec2 screen) {
    Hit hit = HitTest(screen);
    if (hit.target == nullptr) return false;
    if (hit.button != nullptr) hit.button->Press();
    return true;
}

}  // namespace platform
