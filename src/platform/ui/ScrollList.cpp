// SPDX-License-Identifier: MIT
#include "platform/ui/ScrollList.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/core/JsonRead.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"

namespace platform {

// Shows a long vertical list through a few reused cell objects. Scrolling and length changes
// adjust the shared scroll offset, keep it between zero and MaxScroll, and end in Place, which
// frees the slots that left the view, binds slots to the numbers now in view and calls the owner's
// callback for newly bound cells. Update calls Place again only when the screen size differs from
// the one last placed for. A cell template must be set before the first cell can be made.
void ScrollList::Configure(const nlohmann::json& v) {
    cellHeight = platform::JsonRead(v, "cellHeight", cellHeight);
    spacing = platform::JsonRead(v, "spacing", spacing);
    paddingTop = platform::JsonRead(v, "paddingTop", paddingTop);
    paddingBottom = platform::JsonRead(v, "paddingBottom", paddingBottom);
    if (v.contains("cell") && v["cell"].is_object()) cellTemplate_ = v["cell"];
    // Read after "cell", so a loaded resource replaces the inline template, while a failed load
    // leaves the earlier one in use.
    if (v.contains("cellTemplate") && v["cellTemplate"].is_string()) {
        const std::string path = v["cellTemplate"].get<std::string>();
        if (const nlohmann::json* t = Engine::Get().resources().LoadJson(path))
            cellTemplate_ = *t;
        else
            Log::Error("ScrollList cell template not found: " + path);
    }
}

void ScrollList::Update() {
    if (Screen::width() != placedForWidth_ || Screen::height() != placedForHeight_) Place(false);
}

void ScrollList::SetCount(int n) {
    if (n < 0) {
        Log::Error("ScrollList count below zero: " + std::to_string(n));
        n = 0;
    }
    count_ = n;
    // A shorter list may end above the current offset, so the offset is pulled back before
    // placing.
    scroll_ = std::clamp(scroll_, 0.0f, MaxScroll());
    Place(false);
}

void ScrollList::RefreshCells() {
    Place(true);
}

float ScrollList::verticalNormalizedPosition() const {
    float max = MaxScroll();
    // A list that fits its viewport has nothing to scroll and reports the top, which also avoids
    // dividing by zero.
    return max <= 0 ? 1.0f : 1.0f - scroll_ / max;
}

void ScrollList::SetVerticalNormalizedPosition(float v) {
    // With a MaxScroll of 400, 0.25 gives an offset of 300.
    scroll_ = (1.0f - std::clamp(v, 0.0f, 1.0f)) * MaxScroll();
    Place(false);
}

void ScrollList::ScrollBy(float units) {
    scroll_ = std::clamp(scroll_ + units, 0.0f, MaxScroll());
    Place(false);
}

GameObject* ScrollList::CellAt(int number) const {
    // Free slots carry number 0, so the test for a positive number keeps CellAt(0) from returning
    // a hidden cell.
    for (const Slot& s : slots_)
        if (s.number == number && number > 0) return s.obj.get();
    return nullptr;
}

int ScrollList::shownCount() const {
    return static_cast<int>(
        std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.number > 0; }));
}

float ScrollList::ViewportHeight() const {
    // The laid-out size exists only under a screen canvas; elsewhere sizeDelta stands in for it.
    if (auto size = UiLayout::LocalSize(gameObject())) return size->y;
    const RectTransform* rt = gameObject()->GetComponent<RectTransform>();
    return rt != nullptr ? rt->sizeDelta.y : 0.0f;
}

float ScrollList::ViewportWidth() const {
    if (auto size = UiLayout::LocalSize(gameObject())) return size->x;
    const RectTransform* rt = gameObject()->GetComponent<RectTransform>();
    return rt != nullptr ? rt->sizeDelta.x : 0.0f;
}

float ScrollList::MaxScroll() const {
    if (count_ <= 0) return 0;
    // Ten cells of 100 with spacing 10 and paddings of 20 make 40 + 1000 + 90 = 1130 units; a
    // viewport of 500 leaves 630 to scroll.
    float content = paddingTop + paddingBottom + count_ * cellHeight + (count_ - 1) * spacing;
    return std::max(0.0f, content - ViewportHeight());
}

ScrollList::Slot* ScrollList::TakeFreeSlot() {
    for (Slot& s : slots_)
        if (s.number == 0 && s.obj) return &s;
    GameObject* cell = MakeCell();
    if (cell == nullptr) return nullptr;
    slots_.push_back({Handle<GameObject>(cell), 0});
    // The pointer holds only until slots_ next grows or is erased from, so use it at once.
    return &slots_.back();
}

GameObject* ScrollList::MakeCell() {
    if (!cellTemplate_.is_object()) {
        if (!warnedNoTemplate_)
            Log::Error("ScrollList has no cell template: " + gameObject()->Path());
        warnedNoTemplate_ = true;
        return nullptr;
    }
    GameObject* cell = Engine::Get().resources().Instantiate(cellTemplate_, gameObject());
    if (cell == nullptr) return nullptr;
    // Cells hang from the top edge, one below the other.
    RectTransform* rt = cell->GetComponent<RectTransform>();
    if (rt == nullptr) {
        rt = cell->AddComponent<RectTransform>();
        rt->sizeDelta = {ViewportWidth(), cellHeight};
    }
    // Overrides the template's own anchors and pivot, because Position measures from the
    // viewport's top edge to the cell's top edge.
    rt->anchorMin = {0.5f, 1.0f};
    rt->anchorMax = {0.5f, 1.0f};
    rt->pivot = {0.5f, 1.0f};
    return cell;
}

void ScrollList::Position(GameObject* cell, int number) {
    // With padding 20 and a step of 110, cell 3 has its top at 240; scrolled by 50 it is placed at
    // y = -190, as y grows upwards.
    float top = paddingTop + static_cast<float>(number - 1) * (cellHeight + spacing);
    if (RectTransform* rt = cell->GetComponent<RectTransform>())
        rt->SetAnchoredPosition({0, scroll_ - top});
}

void ScrollList::Place(bool refill) {
    // Stored before the early returns below, so Update does not repeat the work every frame when
    // there is nothing to place.
    placedForWidth_ = Screen::width();
    placedForHeight_ = Screen::height();
    // Cells destroyed from outside are simply forgotten.
    slots_.erase(std::remove_if(slots_.begin(), slots_.end(), [](const Slot& s) { return !s.obj; }),
                 slots_.end());
    const float view = ViewportHeight();
    const float step = cellHeight + spacing;
    auto topOf = [&](int number) { return paddingTop + static_cast<float>(number - 1) * step; };
    auto inView = [&](int number) {
        if (number < 1 || number > count_) return false;
        float top = topOf(number);
        return top + cellHeight > scroll_ && top < scroll_ + view;
    };
    // Cells that left the view wait hidden for reuse.
    for (Slot& s : slots_) {
        if (s.number == 0 || inView(s.number)) continue;
        // Freed before the loop below, so a cell that just scrolled out can serve a number that
        // scrolled in during the same pass.
        s.number = 0;
        s.obj->SetActive(false);
    }
    if (count_ <= 0 || view <= 0 || step <= 0) return;
    // With padding 20, step 110 and offset 250 this gives 3. At offset 235 it gives 2, but a cell
    // 100 high ends at 230, so the loop skips it.
    int first = std::max(1, static_cast<int>(std::floor((scroll_ - paddingTop) / step)) + 1);
    for (int number = first; number <= count_ && topOf(number) < scroll_ + view; ++number) {
        if (!inView(number)) continue;  // the view's top edge lies in the gap above it
        GameObject* cell = CellAt(number);
        bool fresh = cell == nullptr;
        if (fresh) {
            Slot* slot = TakeFreeSlot();
            if (slot == nullptr) return;
            slot->number = number;
            cell = slot->obj.get();
        }
        Position(cell, number);
        cell->SetActive(true);
        // A fresh cell may be a reused one still holding another number's content, so the callback
        // must set everything that varies between cells.
        if ((fresh || refill) && onCell_) onCell_(cell, number);
    }
}

}  // namespace platform
