// SPDX-License-Identifier: MIT
#include "platform/ui/WorldPanels.h"

#include "platform/Engine.h"
#include "platform/scene/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/Widgets.h"

namespace platform {
namespace {

// The panel's own rectangle: its RectTransform's size around its pivot, or a point.
UiFrame PanelFrame(const GameObject& canvas) {
    UiFrame f;
    // A 400x200 panel with pivot (0.5, 0.5) gets min (-200, -100). Without a RectTransform the
    // size stays zero: the canvas object paints nothing itself, but its children are still laid
    // out around its origin.
    if (const RectTransform* rt = canvas.GetComponent<RectTransform>()) {
        f.size = rt->sizeDelta;
        f.min = {-rt->pivot.x * f.size.x, -rt->pivot.y * f.size.y};
    }
    return f;
}

// Walks one panel's tree, parents before children, appending draw items to the shared list. `used`
// counts the filled entries across all panels, so both references must outlive the walk.
class PanelBuilder {
  public:
    PanelBuilder(std::vector<UiDrawItem>& items, size_t& used) : items_(items), used_(used) {}

    void Visit(GameObject* obj, const UiFrame& f, float alpha) {
        // Groups multiply: 0.5 inside 0.5 shows at 0.25. `alpha` is a copy, so siblings are
        // unaffected, and at zero the whole subtree is skipped.
        if (const CanvasGroup* g = obj->GetComponent<CanvasGroup>()) alpha *= g->alpha;
        if (alpha <= 0) return;
        UiRect r = f.CanvasRect();
        // An empty rectangle only skips the object's own items; its children may still have a
        // size.
        if (r.w > 0 && r.h > 0) {
            UiDrawItem place;
            place.x = r.x;
            place.y = r.y;
            place.w = r.w;
            place.h = r.h;
            // A mirrored object has a negative scale, but the size factor passed on must stay
            // positive.
            AppendWidgetItems(*obj, place, alpha, std::abs(f.scale.y), items_, used_);
        }
        for (size_t i = 0; i < obj->childCount(); ++i) {
            GameObject* ch = obj->GetChild(i);
            if (ch->IsDestroyed() || !ch->activeSelf()) continue;
            Visit(ch, UiLayout::ChildFrame(f, ch), alpha);
        }
    }

  private:
    std::vector<UiDrawItem>& items_;
    size_t& used_;
};

void FindPanels(GameObject* obj, std::vector<WorldPanel>& panels, size_t& panelCount,
                std::vector<UiDrawItem>& items, size_t& used) {
    if (obj->IsDestroyed() || !obj->activeSelf()) return;
    const Canvas* c = obj->GetComponent<Canvas>();
    if (c != nullptr && c->enabled && c->isWorld()) {
        if (panelCount == panels.size()) panels.emplace_back();
        WorldPanel& p = panels[panelCount++];
        p.canvas = obj;
        p.unitsPerMetre = c->unitsPerMetre;
        // Each panel owns one unbroken run of items: starting at 12 and ending with `used` at 20
        // gives a count of 8.
        p.first = used;
        PanelBuilder(items, used).Visit(obj, PanelFrame(*obj), 1.0f);
        p.count = used - p.first;
        // Stopping here makes a world canvas nested in this one part of this panel, not a second
        // panel that would draw its widgets twice.
        return;
    }
    for (size_t i = 0; i < obj->childCount(); ++i)
        FindPanels(obj->GetChild(i), panels, panelCount, items, used);
}

}  // namespace

void BuildWorldPanels(std::vector<WorldPanel>& panels, std::vector<UiDrawItem>& items) {
    size_t panelCount = 0, used = 0;
    for (const auto& root : Engine::Get().scene().roots())
        FindPanels(root.get(), panels, panelCount, items, used);
    // Entries from the last build are overwritten in place, and only the surplus is cut off at the
    // end, so the vectors keep their storage between calls.
    panels.resize(panelCount);
    items.resize(used);
}

}  // namespace platform
