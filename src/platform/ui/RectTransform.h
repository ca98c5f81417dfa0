// SPDX-License-Identifier: MIT
#pragma once
// Where a widget sits inside its parent's rectangle, in interface units.
//
// The object's local position is the widget's pivot relative to its parent's pivot, so world
// positions of widgets stay what the scene computes. The anchored position is the same place
// measured from the anchor reference point; the layout keeps the two in step when the parent's
// size changes (a top bar stays at the top of a taller screen). Authored "position" values are
// anchored positions.
#include <nlohmann/json.hpp>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace platform {

class RectTransform : public Component {
  public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    // Size beyond what the anchors span (the whole size when both anchors coincide).
    Vec2 sizeDelta{100, 100};
    // Anchored to the screen's sides rather than the parent's: on a screen wider than the
    // interface's column, a widget whose parent spans the column reaches out beside it, over
    // the island's edges (the column's own widgets stay put).
    bool toScreenSides = false;

    void Configure(const nlohmann::json& v) override;

    Vec2 anchoredPosition() const;
    void SetAnchoredPosition(Vec2 p);
    // Anchors at the parent's corners, no extra size: the widget covers its parent.
    void StretchToParent();

    Vec2 SizeIn(Vec2 parentSize) const;
    // The anchor reference point in the parent's local units, given the parent's rectangle.
    Vec2 AnchorReference(Vec2 parentMin, Vec2 parentSize) const;
    // Called by the layout: local position = anchor reference + anchored position.
    void Sync(Vec2 anchorReference);

  private:
    bool synced_ = false;
    bool hasAuthored_ = false;
    Vec2 anchored_;
    Vec2 lastLocal_;
    Vec2 lastReference_;
    const GameObject* lastParent_ = nullptr;
};

Vec2 JsonVec2(const nlohmann::json& v, Vec2 fallback);

}  // namespace platform
