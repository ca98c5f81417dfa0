// SPDX-License-Identifier: MIT
#include "platform/ui/UiLayout.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/scene/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollList.h"
#include "platform/ui/UiSpace.h"
#include "platform/ui/Widgets.h"

namespace platform {

UiRect UiRect::Intersect(const UiRect& o) const {
    float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    float x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

UiRect UiFrame::CanvasRect() const {
    float x0 = origin.x + scale.x * min.x, x1 = origin.x + scale.x * (min.x + size.x);
    float y0 = origin.y + scale.y * min.y, y1 = origin.y + scale.y * (min.y + size.y);
    return {std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
}

UiFrame UiLayout::RootFrame() {
    UiFrame f;
    f.size = {UiSpace::kReferenceWidth, UiSpace::ReferenceHeight()};
    f.min = f.size * -0.5f;
    return f;
}

// The parent's rectangle widened by the screen's margins beside the column, in its own units.
static void ToScreenSides(const UiFrame& parent, Vec2& min, Vec2& size) {
    const float k = UiSpace::PixelsPerUnit();
    if (k <= 0 || parent.scale.x == 0) return;
    const float left = UiSpace::ColumnLeft() / k;
    const float right = static_cast<float>(Screen::width()) / k - UiSpace::kReferenceWidth - left;
    min.x -= left / parent.scale.x;
    size.x += (left + right) / parent.scale.x;
}

UiFrame UiLayout::ChildFrame(const UiFrame& parent, GameObject* child) {
    UiFrame f;
    if (RectTransform* rt = child->GetComponent<RectTransform>()) {
        Vec2 min = parent.min, size = parent.size;
        if (rt->toScreenSides) ToScreenSides(parent, min, size);
        f.size = rt->SizeIn(size);
        rt->Sync(rt->AnchorReference(min, size));
        f.min = {-rt->pivot.x * f.size.x, -rt->pivot.y * f.size.y};
    } else {
        // A plain object is a group: it spans what its parent spans.
        f.size = parent.size;
        f.min = parent.min;
    }
    Vec2 local{child->localPosition.x, child->localPosition.y};
    f.origin = {parent.origin.x + parent.scale.x * local.x,
                parent.origin.y + parent.scale.y * local.y};
    f.scale = {parent.scale.x * child->localScale.x, parent.scale.y * child->localScale.y};
    return f;
}

UiRect UiLayout::CanvasToScreen(const UiRect& c) {
    float k = UiSpace::PixelsPerUnit();
    float halfH = UiSpace::ReferenceHeight() * 0.5f;
    return {(c.x + UiSpace::kReferenceWidth * 0.5f) * k + UiSpace::ColumnLeft(), (c.y + halfH) * k,
            c.w * k, c.h * k};
}

// A canvas of the screen's interface; world canvases are panels in the scene, not part of it.
static bool HasCanvas(const GameObject* o) {
    const Canvas* c = o->GetComponent<Canvas>();
    return c != nullptr && c->enabled && !c->isWorld();
}

static bool HasWorldCanvas(const GameObject* o) {
    const Canvas* c = o->GetComponent<Canvas>();
    return c != nullptr && c->enabled && c->isWorld();
}

GameObject* UiLayout::RootCanvasOf(const GameObject* obj) {
    GameObject* root = nullptr;
    for (const GameObject* o = obj; o != nullptr; o = o->parent()) {
        if (HasWorldCanvas(o)) return nullptr;  // a panel in the scene: no screen frame
        if (HasCanvas(o)) root = const_cast<GameObject*>(o);
    }
    return root;
}

std::optional<UiFrame> UiLayout::FrameOf(const GameObject* obj) {
    GameObject* root = obj != nullptr ? RootCanvasOf(obj) : nullptr;
    if (root == nullptr) return std::nullopt;
    std::vector<GameObject*> chain;
    for (const GameObject* o = obj; o != root; o = o->parent())
        chain.push_back(const_cast<GameObject*>(o));
    UiFrame f = RootFrame();
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) f = ChildFrame(f, *it);
    return f;
}

std::optional<UiRect> UiLayout::ScreenRect(const GameObject* obj) {
    auto f = FrameOf(obj);
    if (!f) return std::nullopt;
    return CanvasToScreen(f->CanvasRect());
}

static void LayoutBelow(GameObject* obj, const UiFrame& f) {
    for (size_t i = 0; i < obj->childCount(); ++i) {
        GameObject* ch = obj->GetChild(i);
        if (!ch->IsDestroyed()) LayoutBelow(ch, UiLayout::ChildFrame(f, ch));
    }
}

// Notes what the layout read of each widget and the local position it left. An object hidden
// by its own flag is noted first, with how many notes of its subtree follow.
template <class Entry>
static void LayoutBelow(GameObject* obj, const UiFrame& f, std::vector<Entry>& noted) {
    for (size_t i = 0; i < obj->childCount(); ++i) {
        GameObject* ch = obj->GetChild(i);
        if (ch->IsDestroyed()) continue;
        const size_t hidden = noted.size();
        if (!ch->activeSelf()) noted.push_back(Entry{ch, nullptr, {}, {}, {}, {}, {}, 0});
        UiFrame below = UiLayout::ChildFrame(f, ch);
        if (const RectTransform* rt = ch->GetComponent<RectTransform>())
            noted.push_back(Entry{ch,
                                  rt,
                                  rt->anchorMin,
                                  rt->anchorMax,
                                  rt->pivot,
                                  rt->sizeDelta,
                                  {ch->localPosition.x, ch->localPosition.y},
                                  0});
        LayoutBelow(ch, below, noted);
        if (!ch->activeSelf()) noted[hidden].skip = noted.size() - hidden - 1;
    }
}

void UiLayout::Layout(GameObject* obj) {
    if (auto f = FrameOf(obj)) LayoutBelow(obj, *f);
}

void UiLayout::Layout(GameObject* obj, UiLayoutMemo& memo) {
    memo.valid_ = false;
    memo.entries_.clear();
    auto f = FrameOf(obj);
    if (!f) return;
    LayoutBelow(obj, *f, memo.entries_);
    memo.root_ = obj;
    memo.shape_ = obj->scene()->shapeVersion();
    memo.screenW_ = Screen::width();
    memo.screenH_ = Screen::height();
    memo.valid_ = true;
}

bool UiLayoutMemo::Holds(const GameObject* root) const {
    // The shape first: while it holds, nothing noted here has been freed.
    if (!valid_ || root != root_ || root->scene()->shapeVersion() != shape_) return false;
    if (Screen::width() != screenW_ || Screen::height() != screenH_) return false;
    for (size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        if (e.rect == nullptr) {
            // Hidden, it shows nothing: what changes below it waits until it is shown again,
            // when it is laid out afresh (a query in between lays out what it reads itself).
            if (e.object->activeSelf()) return false;
            i += e.skip;
            continue;
        }
        const RectTransform& rt = *e.rect;
        if (!(rt.anchorMin == e.anchorMin) || !(rt.anchorMax == e.anchorMax) ||
            !(rt.pivot == e.pivot) || !(rt.sizeDelta == e.sizeDelta))
            return false;
        if (e.object->localPosition.x != e.local.x || e.object->localPosition.y != e.local.y)
            return false;
    }
    return true;
}

void UiLayoutMemo::LayoutIfChanged(GameObject* root) {
    if (!Holds(root)) UiLayout::Layout(root, *this);
}

std::optional<Vec2> UiLayout::LocalSize(const GameObject* obj) {
    auto f = FrameOf(obj);
    if (!f) return std::nullopt;
    return f->size;
}

namespace {

struct WalkState {
    float alpha = 1;
    bool interactable = true;
    bool clip = false;
    UiRect clipRect;
    int sortingOrder = 0;
};

class Builder {
  public:
    explicit Builder(std::vector<UiNode>& out) : out_(out) {}

    void Tree(GameObject* root) {
        if (!root->activeInHierarchy()) return;
        Visit(root, UiLayout::RootFrame(), WalkState{});
    }

  private:
    // `obj` is shown: its parents all are, and so is it.
    void Visit(GameObject* obj, const UiFrame& f, WalkState st) {
        if (HasWorldCanvas(obj)) return;  // drawn in the scene, not on the screen
        if (const Canvas* c = obj->GetComponent<Canvas>(); c != nullptr && c->enabled)
            st.sortingOrder = c->sortingOrder;
        if (const CanvasGroup* g = obj->GetComponent<CanvasGroup>()) {
            st.alpha *= g->alpha;
            st.interactable = st.interactable && g->interactable;
        }
        UiRect screen = UiLayout::CanvasToScreen(f.CanvasRect());
        UiNode n;
        n.object = obj;
        n.screen = screen;
        n.alpha = st.alpha;
        n.interactable = st.interactable;
        n.clip = st.clip;
        n.clipRect = st.clipRect;
        n.pixelScale = std::abs(f.scale.y) * UiSpace::PixelsPerUnit();
        n.sortingOrder = st.sortingOrder;
        n.sequence = static_cast<int>(out_.size());
        out_.push_back(n);
        // Scroll areas clip their content.
        if (const ScrollList* s = obj->GetComponent<ScrollList>(); s != nullptr && s->enabled) {
            st.clipRect = st.clip ? st.clipRect.Intersect(screen) : screen;
            st.clip = true;
        }
        // A hidden branch lists nothing; it is laid out when it is shown again (see
        // UiLayoutMemo), so it is not visited here.
        for (size_t i = 0; i < obj->childCount(); ++i) {
            GameObject* ch = obj->GetChild(i);
            if (ch->IsDestroyed() || !ch->activeSelf()) continue;
            Visit(ch, UiLayout::ChildFrame(f, ch), st);
        }
    }

    std::vector<UiNode>& out_;
};

// Where an object stands in a walk of the whole scene, depth first: its index among the scene's
// roots, then among its parent's children at each level down.
void ScenePlace(const Scene& scene, const GameObject* o, std::vector<size_t>& place) {
    place.clear();
    for (; o != nullptr; o = o->parent()) {
        const auto& siblings = o->parent() != nullptr ? o->parent()->children() : scene.roots();
        size_t i = 0;
        while (i < siblings.size() && siblings[i].get() != o) ++i;
        place.push_back(i);
    }
    std::reverse(place.begin(), place.end());
}

// A screen canvas that takes its own tree: no screen canvas above it, nothing above it or itself
// on its way out.
bool IsRootCanvas(const GameObject* o) {
    if (o->IsDestroyed() || !HasCanvas(o)) return false;
    for (const GameObject* up = o->parent(); up != nullptr; up = up->parent())
        if (up->IsDestroyed() || HasCanvas(up)) return false;
    return true;
}

struct RootCanvas {
    GameObject* object = nullptr;
    std::vector<size_t> place;
};

// The root canvases in the order a walk of the whole scene meets them, found from the list of
// canvases rather than by visiting every object of the scene. The storage is kept from call to
// call, so a query allocates nothing once the interface has been seen.
std::vector<GameObject*>& RootCanvases() {
    static std::vector<RootCanvas> found;
    static std::vector<const RootCanvas*> order;
    static std::vector<GameObject*> roots;
    const Scene& scene = Engine::Get().scene();
    size_t used = 0;
    scene.ForEach<Canvas>(
        [&](Canvas* c) {
            GameObject* o = c->gameObject();
            if (!IsRootCanvas(o)) return;
            if (used == found.size()) found.emplace_back();
            found[used].object = o;
            ScenePlace(scene, o, found[used].place);
            ++used;
        },
        true);
    order.clear();
    for (size_t i = 0; i < used; ++i) order.push_back(&found[i]);
    std::sort(order.begin(), order.end(),
              [](const RootCanvas* a, const RootCanvas* b) { return a->place < b->place; });
    roots.clear();
    // Two canvases on one object count once, as the walk meets the object once.
    for (const RootCanvas* r : order)
        if (roots.empty() || roots.back() != r->object) roots.push_back(r->object);
    return roots;
}

}  // namespace

const std::vector<UiNode>& UiLayout::Build() {
    static std::vector<UiNode> nodes;
    nodes.clear();
    Builder b(nodes);
    for (GameObject* root : RootCanvases()) b.Tree(root);
    std::sort(nodes.begin(), nodes.end(), [](const UiNode& a, const UiNode& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        return a.sequence < b.sequence;
    });
    return nodes;
}

}  // namespace platform
