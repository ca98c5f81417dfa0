// SPDX-License-Identifier: MIT
#pragma once
// Lays out the interface trees: every object under a root canvas gets a rectangle, from the
// root's reference size (750 units wide) down through anchors, positions and scales.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/GameObject.h"

namespace platform {

struct UiRect {
    float x = 0, y = 0, w = 0, h = 0;  // bottom-left corner and size
    bool Contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    UiRect Intersect(const UiRect& o) const;
};

// One object's place: `origin` and `scale` take its local units to canvas units (origin at the
// screen's middle); `min` and `size` are its own rectangle in local units around its pivot.
struct UiFrame {
    Vec2 origin;
    Vec2 scale{1, 1};
    Vec2 min;
    Vec2 size;
    UiRect CanvasRect() const;
};

// A shown object of an interface tree, in painting order.
struct UiNode {
    GameObject* object = nullptr;
    UiRect screen;             // pixels, bottom-left origin
    float alpha = 1;           // every CanvasGroup alpha above and on it
    bool interactable = true;  // no CanvasGroup above or on it forbids interaction
    bool clip = false;         // inside a scroll area: only `clipRect` shows and takes presses
    UiRect clipRect;
    float pixelScale = 1;  // pixels per local unit, vertically (font sizes)
    int sortingOrder = 0;
    int sequence = 0;
};

class RectTransform;

// What one tree's last layout read and wrote: the shape of the scene, the screen, every
// widget's anchors, pivot and size, and the local position the layout left. While all of that
// stays the same, laying the tree out again would write back exactly what is there, so a root
// canvas skips it. Below a hidden object nothing is compared until it is shown again (it then
// gets a layout of its own): a hidden window's widgets cost a frame nothing. The storage is
// reused from one layout to the next.
class UiLayoutMemo {
  public:
    // Lays out `root` and everything below it, unless the last layout of it still holds.
    void LayoutIfChanged(GameObject* root);
    void Forget() { valid_ = false; }

  private:
    friend class UiLayout;
    // A widget as the layout read and left it; or, with no rect, an object that was hidden by
    // its own flag, followed by the `skip` entries of its subtree.
    struct Entry {
        const GameObject* object;
        const RectTransform* rect;
        Vec2 anchorMin, anchorMax, pivot, sizeDelta, local;
        size_t skip;
    };
    bool Holds(const GameObject* root) const;
    std::vector<Entry> entries_;
    const GameObject* root_ = nullptr;
    uint64_t shape_ = 0;
    int screenW_ = 0, screenH_ = 0;
    bool valid_ = false;
};

class UiLayout {
  public:
    // Lays out every tree and lists the shown objects, lowest canvas first, then in tree order
    // (parents before children, earlier siblings first). The storage is reused between calls.
    static const std::vector<UiNode>& Build();
    // The frame of one object, laid out from its root canvas; nothing when it has none.
    static std::optional<UiFrame> FrameOf(const GameObject* obj);
    static std::optional<UiRect> ScreenRect(const GameObject* obj);
    // Lays out the object and everything below it, so their world positions are current.
    static void Layout(GameObject* obj);
    // The same, noting what the layout read and wrote in `memo`.
    static void Layout(GameObject* obj, UiLayoutMemo& memo);
    // The object's own size in its local units; nothing outside an interface tree.
    static std::optional<Vec2> LocalSize(const GameObject* obj);
    // The topmost canvas above (or on) the object, the one that fixes the reference size.
    static GameObject* RootCanvasOf(const GameObject* obj);

    static UiFrame RootFrame();
    static UiFrame ChildFrame(const UiFrame& parent, GameObject* child);
    static UiRect CanvasToScreen(const UiRect& canvasRect);
};

}  // namespace platform
