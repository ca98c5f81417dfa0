// SPDX-License-Identifier: MIT
#include "AutoScreen.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>

#include "platform/Engine.h"
#include "platform/scene/Components.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiQueries.h"
#include "platform/ui/Widgets.h"

using platform::GameObject;

namespace autoplay {

namespace {
// The interface as laid out for the look under way; empty until a question needs it.
struct LookNodes {
    std::vector<platform::UiNode> nodes;
    bool valid = false;
};
// One look shared by all the questions below, made on first use.
LookNodes& Look() {
    static LookNodes look;
    return look;
}
// The layout is built at most once a look, however many points are hit-tested. The reference is to
// the shared vector, so its contents change with the first question after NewLook.
const std::vector<platform::UiNode>& LaidOut() {
    LookNodes& look = Look();
    if (!look.valid) {
        look.nodes = platform::UiLayout::Build();
        look.valid = true;
    }
    return look.nodes;
}
}  // namespace

// Only marks the layout stale; the next hit test rebuilds it. Press and Wheel call this
// themselves. After any other change to the interface it must be called first, or points are
// tested against the old layout.
void NewLook() {
    Look().valid = false;
}

// Paths found since the hierarchy last changed shape: the same path names the same object until
// an object is added, removed or moved (the game renames none of the interface's objects).
GameObject* Find(const std::string& path) {
    struct Found {
        // All bits set, a value a version counter isn't expected to hold, so the first call starts
        // by taking the real one.
        uint64_t shape = ~uint64_t{0};
        std::map<std::string, platform::Handle<GameObject>, std::less<>> objects;
    };
    static Found found;
    const uint64_t shape = platform::Engine::Get().scene().shapeVersion();
    if (shape != found.shape) {
        // Any change of shape drops every path, not just those it touched.
        found.objects.clear();
        found.shape = shape;
    }
    auto it = found.objects.find(path);
    // A path that finds nothing is remembered as well, so asking again for an absent dialog costs
    // no search until the shape changes.
    if (it == found.objects.end())
        it = found.objects.emplace(path, platform::FindUiPath(path)).first;
    return it->second.get();
}

GameObject* Child(GameObject* from, const std::string& path) {
    // Null passes through, so lookups can be chained without a test at each step.
    return from != nullptr ? from->Find(path) : nullptr;
}

bool Shown(GameObject* o) {
    return o != nullptr && o->activeInHierarchy();
}

bool Shown(const std::string& path) {
    return Shown(Find(path));
}

std::string TextOf(GameObject* o) {
    // Empty text means no object, no text component or a blank one; the caller can't tell which.
    if (o == nullptr) return {};
    const platform::Text* t = o->GetComponentInChildren<platform::Text>();
    return t != nullptr ? t->text : std::string{};
}

// Each unbroken run of digits is one number, and anything else ends it: "12/40" gives 12 and 40,
// "1,250" gives 1 and 250. Signs are ignored.
std::vector<double> NumbersIn(const std::string& text) {
    std::vector<double> out;
    double value = 0;
    bool in = false;
    for (char c : text) {
        // The cast matters: isdigit is undefined for negative values, which bytes of non-ASCII
        // text can be where char is signed.
        if (std::isdigit(static_cast<unsigned char>(c))) {
            value = value * 10 + (c - '0');
            in = true;
        } else if (in) {
            out.push_back(value);
            value = 0;
            in = false;
        }
    }
    // A text that ends in a digit has its last number still open here.
    if (in) out.push_back(value);
    return out;
}

// Answers a point only if a press there would reach this very button now. It holds for the current
// look, so ask again after any press or scroll.
std::optional<ScreenPoint> PressPoint(GameObject* o) {
    if (!Shown(o)) return std::nullopt;
    const platform::Button* button = o->GetComponent<platform::Button>();
    if (button == nullptr || !button->enabled || !button->interactable) return std::nullopt;
    std::optional<platform::UiRect> rect = platform::UiLayout::ScreenRect(o);
    if (!rect) return std::nullopt;
    const platform::Vec2 mid{rect->x + rect->w / 2, rect->y + rect->h / 2};
    const float w = static_cast<float>(platform::Screen::width());
    const float h = static_cast<float>(platform::Screen::height());
    // Width and height are already off the screen, so those edges are excluded.
    if (mid.x < 0 || mid.y < 0 || mid.x >= w || mid.y >= h) return std::nullopt;
    // A cover (the guide's lock, a dialog above) takes the press instead: not pressable.
    if (platform::UiInput::HitTest(LaidOut(), mid).button != button) return std::nullopt;
    return ScreenPoint{mid.x, mid.y};
}

namespace {
// The first enabled camera in the scene's order, or null, in which case no object is tappable.
const platform::Camera* PlayerCamera() {
    const platform::Camera* found = nullptr;
    platform::Engine::Get().scene().ForEach<platform::Camera>([&](const platform::Camera* c) {
        if (found == nullptr && c->enabled) found = c;
    });
    return found;
}
}  // namespace

std::vector<Tappable> TappableObjects(const std::string& tag, bool (*wanted)(GameObject*),
                                      size_t most) {
    // Objects come in the scene's order, at most `most` of them; a null `wanted` accepts every
    // object with the tag.
    std::vector<Tappable> out;
    const platform::Camera* camera = PlayerCamera();
    if (camera == nullptr) return out;
    const float w = static_cast<float>(platform::Screen::width());
    const float h = static_cast<float>(platform::Screen::height());
    platform::Engine::Get().scene().ForEach<platform::BoxCollider>(
        [&](const platform::BoxCollider* box) {
            GameObject* o = box->gameObject();
            // The walk over the scene isn't stopped early, so once the list is full the remaining
            // colliders are turned away here.
            if (out.size() >= most || !box->enabled || o->tag != tag) return;
            const platform::Vec3 s =
                camera->WorldToScreenPoint(o->WorldMatrix().TransformPoint(box->center));
            // A point behind the camera can still project to coordinates within the screen, so the
            // depth is tested too.
            if (s.z <= 0 || s.x < 0 || s.y < 0 || s.x >= w || s.y >= h) return;
            // The caller's filter runs before the hit test, which may have to build the layout.
            if (wanted != nullptr && !wanted(o)) return;
            // A widget over it would take the press before the island sees it.
            if (platform::UiInput::HitTest(LaidOut(), {s.x, s.y}).target != nullptr) return;
            out.push_back({{s.x, s.y}, o});
        });
    return out;
}

std::vector<GameObject*> VisibleCells(GameObject* scroll) {
    std::vector<std::pair<float, GameObject*>> cells;
    if (!Shown(scroll)) return {};
    std::optional<platform::UiRect> view = platform::UiLayout::ScreenRect(scroll);
    if (!view) return {};
    for (const auto& child : scroll->children()) {
        GameObject* cell = child.get();
        if (!Shown(cell)) continue;
        std::optional<platform::UiRect> r = platform::UiLayout::ScreenRect(cell);
        if (!r) continue;
        // A cell belongs to the page when its middle is in view, so one mostly scrolled out is
        // skipped.
        const float mid = r->y + r->h / 2;
        if (mid < view->y || mid >= view->y + view->h) continue;
        // Screen y grows upward, so the key is the negated top edge: tops at 300 and 200 give -300
        // and -200, and the ascending sort puts the higher cell first.
        cells.push_back({-(r->y + r->h), cell});  // top first
    }
    // Stable, so cells with equal tops keep their order as children.
    std::stable_sort(cells.begin(), cells.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<GameObject*> out;
    for (const auto& c : cells) out.push_back(c.second);
    return out;
}

void Wheel(GameObject* scroll, float units) {
    std::optional<platform::UiRect> view = platform::UiLayout::ScreenRect(scroll);
    // Without a rectangle nothing is scrolled, and the current look stays valid.
    if (!view) return;
    platform::UiInput::ScrollAt({view->x + view->w / 2, view->y + view->h / 2}, units);
    NewLook();
}

float ViewportUnits(GameObject* scroll) {
    std::optional<platform::Vec2> size = platform::UiLayout::LocalSize(scroll);
    // The height in the scroll's local size, not in screen pixels. It is 0 when there is no size,
    // so test it before dividing by it.
    return size ? size->y : 0.0f;
}

void Press(ScreenPoint at) {
    // The tap goes to whatever is at the point, with no check here. Take the point from PressPoint
    // or TappableObjects in the same look.
    platform::TapScreen({at.x, at.y});
    NewLook();
}

}  // namespace autoplay
