// SPDX-License-Identifier: MIT
#pragma once
// A vertical list that only keeps the cells it shows. Cells are made from a template and reused
// as the list scrolls; the owner fills each shown cell through the callback, which receives the
// cell object and its number counted from 1. The object's rectangle is the viewport and clips
// the cells.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace platform {

class GameObject;

class ScrollList : public Component {
  public:
    using CellCallback = std::function<void(GameObject* cell, int number)>;

    float cellHeight = 100;  // interface units
    float spacing = 0;
    float paddingTop = 0;
    float paddingBottom = 0;

    // "cell": an inline cell template, or "cellTemplate": a template resource path;
    // "cellHeight", "spacing", "paddingTop", "paddingBottom".
    void Configure(const nlohmann::json& v) override;
    // A resized screen can show more or fewer cells.
    void Update() override;
    void SetCellTemplate(const nlohmann::json& tmpl) { cellTemplate_ = tmpl; }

    void Init(CellCallback onCell) { onCell_ = std::move(onCell); }
    // The list's length. Cells that come into view are filled; the others keep their content.
    void SetCount(int n);
    int count() const { return count_; }
    // Fills every shown cell again.
    void RefreshCells();

    // 1 shows the top of the list, 0 its end.
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float v);
    // Moves the content up by `units` (towards the end of the list); clamped to the list.
    void ScrollBy(float units);

    // The shown cell of that number (from 1), or null when it is out of view.
    GameObject* CellAt(int number) const;
    int shownCount() const;
    // Every cell object made so far, shown or waiting for reuse.
    size_t cellObjectCount() const { return slots_.size(); }

  private:
    struct Slot {
        Handle<GameObject> obj;
        int number = 0;  // 0: free
    };
    void Place(bool refill);
    float ViewportHeight() const;
    float ViewportWidth() const;
    float MaxScroll() const;
    Slot* TakeFreeSlot();
    GameObject* MakeCell();
    void Position(GameObject* cell, int number);

    nlohmann::json cellTemplate_;
    std::vector<Slot> slots_;
    CellCallback onCell_;
    int count_ = 0;
    float scroll_ = 0;  // units the content has moved up
    bool warnedNoTemplate_ = false;
    int placedForWidth_ = 0, placedForHeight_ = 0;
};

}  // namespace platform
