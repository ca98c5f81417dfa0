// SPDX-License-Identifier: MIT
#include "platform/ui/UiInput.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollList.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/Widgets.h"

namespace platform {

// Decides which widget a press meets, and turns a held pointer into either a click or a list drag.
// The drag calls share one static gesture; a click goes to Input::PressAt, and Route, once
// installed as the input's router, hit-tests a press and runs the button found. Lookups walk the
// nodes of UiLayout::Build backwards, so what is painted last is met first.
UiInput::Gesture UiInput::gesture_;

void UiInput::Install() {
    gesture_ = {};
    Input::SetUiRouter(&UiInput::Route);
}

void UiInput::Uninstall() {
    gesture_ = {};
    Input::SetUiRouter(nullptr);
}

static bool TakesPresses(const GameObject* o) {
    if (const Image* img = o->GetComponent<Image>(); img && img->enabled && img->raycastTarget)
        return true;
    if (const Text* t = o->GetComponent<Text>(); t && t->enabled && t->raycastTarget) return true;
    // Asks only for enabled: a button that is not interactable still takes the press and keeps it
    // from whatever lies beneath.
    const Button* b = o->GetComponent<Button>();
    return b != nullptr && b->enabled;
}

// The press bubbles up from the widget to the first button on the way.
static Button* ButtonFor(const GameObject* o) {
    // Stops at the first enabled button even if it cannot be pressed, so an outer button never
    // runs in its place.
    for (; o != nullptr; o = o->parent())
        if (Button* b = o->GetComponent<Button>(); b != nullptr && b->enabled) return b;
    return nullptr;
}

static bool Under(const UiNode& n, Vec2 p) {
    return n.screen.Contains(p) && (!n.clip || n.clipRect.Contains(p));
}

UiInput::Hit UiInput::HitTest(Vec2 p) {
    return HitTest(UiLayout::Build(), p);
}

UiInput::Hit UiInput::HitTest(const std::vector<UiNode>& nodes, Vec2 p) {
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        const UiNode& n = *it;
        if (!Under(n, p) || !TakesPresses(n.object)) continue;
        Hit hit;
        hit.target = n.object;
        Button* b = ButtonFor(n.object);
        if (b != nullptr && b->CanPress() && n.interactable) hit.button = b;
        // The topmost taker ends the search even without a button to run.
        return hit;
    }
    return {};
}

static ScrollList* ListAbove(GameObject* o) {
    for (; o != nullptr; o = o->parent())
        if (ScrollList* list = o->GetComponent<ScrollList>(); list != nullptr && list->enabled)
            return list;
    return nullptr;
}

ScrollList* UiInput::ListAt(Vec2 p) {
    const std::vector<UiNode>& nodes = UiLayout::Build();
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        if (!Under(*it, p)) continue;
        // Checked before the cover test, because a button in a cell takes presses itself yet
        // belongs to the list above it in the tree.
        if (ScrollList* list = ListAbove(it->object)) return list;
        // A panel that takes presses covers whatever list lies beneath it.
        if (TakesPresses(it->object)) return nullptr;
    }
    return nullptr;
}

bool UiInput::ScrollAt(Vec2 p, float units) {
    ScrollList* list = ListAt(p);
    if (list == nullptr) return false;
    list->ScrollBy(units);
    return true;
}

bool UiInput::Wheel(Vec2 p, float notches) {
    // The sign flips because positive units move towards the end: one notch away from the player
    // scrolls by -100.
    return ScrollAt(p, -notches * kWheelStep);
}

// Pixels of screen per unit of the list, vertically: a scaled dialog moves its list slower.
static float PixelsPerUnit(const ScrollList* list) {
    for (const UiNode& n : UiLayout::Build())
        if (n.object == list->gameObject()) return n.pixelScale > 0 ? n.pixelScale : 1.0f;
    return 1.0f;
}

void UiInput::DragBegin(Vec2 p) {
    gesture_ = {};
    gesture_.down = true;
    gesture_.start = gesture_.last = p;
    if (ScrollList* list = ListAt(p)) {
        gesture_.list = list;
        // At 2 pixels per unit, a pointer move of 20 pixels scrolls the list by 10 units.
        gesture_.pixelsPerUnit = PixelsPerUnit(list);
    }
}

void UiInput::DragMove(Vec2 p) {
    if (!gesture_.down) return;
    if (!gesture_.dragging) {
        Vec2 d = p - gesture_.start;
        if (std::fabs(d.x) <= kDragSlop && std::fabs(d.y) <= kDragSlop) return;
        // Stays set until the gesture ends, so returning to the start does not make it a click
        // again. The last point is still the start here, so the first scroll includes the slop
        // distance.
        gesture_.dragging = true;
    }
    // Screen rows count upwards: a pointer moving up carries the content up, towards the end.
    if (ScrollList* list = gesture_.list.get())
        list->ScrollBy((p.y - gesture_.last.y) / gesture_.pixelsPerUnit);
    gesture_.last = p;
}

bool UiInput::DragEnd(Vec2 p, Vec2* clickAt) {
    if (!gesture_.down) return false;
    // The release point counts as a final move, so a jump beyond the slop at release is a drag.
    DragMove(p);
    const bool click = !gesture_.dragging;
    const Vec2 at = gesture_.start;
    // Clearing wipes the start point and the dragging flag, which is why both were copied first.
    gesture_ = {};
    if (!click) return false;
    Input::PressAt(at);
    if (clickAt != nullptr) *clickAt = at;
    return true;
}

bool UiInput::dragging() {
    return gesture_.dragging;
}

bool UiInput::Route(Vec2 screen) {
    Hit hit = HitTest(screen);
    if (hit.target == nullptr) return false;
    if (hit.button != nullptr) hit.button->Press();
    // True even when no button ran, since the widget still covers the world behind it.
    return true;
}

}  // namespace platform
