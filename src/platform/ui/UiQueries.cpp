// SPDX-License-Identifier: MIT
#include "platform/ui/UiQueries.h"

#include "platform/Engine.h"
#include "platform/scene/Components.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/Widgets.h"

namespace platform {

// Resolves slash paths to scene objects so outside callers can press, read and list the interface.
// An exact scene path wins; otherwise the first name is searched for below each live root, and a
// root where the rest of the path fails passes the search on to the next. TapObject turns its
// object into a screen point and goes through TapScreen's pointer input, while TapPath calls the
// button directly. DumpUi takes no path and works from a newly built draw list.
static GameObject* FindBelowRoots(std::string_view first, std::string_view rest) {
    for (const auto& root : Engine::Get().scene().roots()) {
        if (root->IsDestroyed()) continue;
        GameObject* start = root->name == first ? root.get() : root->FindDescendant(first);
        if (start == nullptr) continue;
        GameObject* found = rest.empty() ? start : start->Find(rest);
        if (found != nullptr) return found;
    }
    return nullptr;
}

GameObject* FindUiPath(const std::string& path) {
    if (path.empty()) return nullptr;
    if (GameObject* o = Engine::Get().scene().FindPath(path)) return o;
    std::string_view p = path;
    // "Win/Root/Bottom" splits into "Win" and "Root/Bottom". Without a slash, `first` is the whole
    // path and `rest` is empty, so the named object itself is the answer.
    size_t slash = p.find('/');
    std::string_view first = p.substr(0, slash);
    std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : p.substr(slash + 1);
    return FindBelowRoots(first, rest);
}

bool TapScreen(Vec2 screen) {
    Input::PressAt(screen);
    // The press is already handed to Input by now, so false does not withdraw it: it only says no
    // widget lies under the point at this moment.
    return UiInput::HitTest(screen).target != nullptr;
}

// The camera the player looks through: the first enabled one shown, in creation order.
static const Camera* MainCamera() {
    const Camera* found = nullptr;
    Engine::Get().scene().ForEach<Camera>([&](const Camera* c) {
        if (found == nullptr && c->enabled) found = c;
    });
    return found;
}

std::string TapObject(const std::string& path, Vec2& screen) {
    GameObject* o = FindUiPath(path);
    if (o == nullptr) return "no object at " + path;
    if (!o->activeInHierarchy()) return "not shown: " + path;
    const Camera* camera = MainCamera();
    if (camera == nullptr) return "no camera to see " + path;
    // The box's centre is in the object's local space, so it needs the full world matrix; the bare
    // position would ignore rotation and scale.
    Vec3 point = o->position();
    if (const BoxCollider* box = o->GetComponent<BoxCollider>())
        point = o->WorldMatrix().TransformPoint(box->center);
    Vec3 s = camera->WorldToScreenPoint(point);
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // A depth of zero or less is not in front of the camera, whatever x and y say. The far edges
    // are excluded: at 750 pixels wide, x = 750 is already off.
    if (s.z <= 0 || s.x < 0 || s.y < 0 || s.x >= w || s.y >= h) return "off screen: " + path;
    screen = {s.x, s.y};
    // The result is dropped: a widget covering the object takes the press, and the call still
    // reports success.
    TapScreen(screen);
    return {};
}

std::string TapPath(const std::string& path) {
    GameObject* o = FindUiPath(path);
    if (o == nullptr) return "no object at " + path;
    if (!o->activeInHierarchy()) return "not shown: " + path;
    Button* b = o->GetComponent<Button>();
    if (b == nullptr || !b->enabled) return "not a button: " + path;
    if (!b->interactable) return "button not interactable: " + path;
    b->Press();
    return {};
}

std::optional<std::string> TextAt(const std::string& path) {
    GameObject* o = FindUiPath(path);
    if (o == nullptr) return std::nullopt;
    const Text* t = o->GetComponentInChildren<Text>();
    // Nothing means there is no label; a label with no characters gives an empty string instead.
    if (t == nullptr) return std::nullopt;
    return t->text;
}

std::optional<bool> ShownAt(const std::string& path) {
    GameObject* o = FindUiPath(path);
    if (o == nullptr) return std::nullopt;
    return o->activeInHierarchy();
}

nlohmann::json DumpUi() {
    std::vector<UiDrawItem> items;
    BuildUiDrawList(items);
    nlohmann::json out = nlohmann::json::array();
    for (const UiDrawItem& it : items) {
        nlohmann::json j;
        j["kind"] = it.kind == UiDrawItem::Rect ? "rect" : "text";
        j["rect"] = {it.x, it.y, it.w, it.h};
        j["color"] = {it.color.r, it.color.g, it.color.b, it.color.a};
        if (it.kind == UiDrawItem::Text) {
            j["text"] = it.text;
            j["fontPx"] = it.fontPx;
        } else {
            j["fill"] = it.fill;
            // The key is left out for an item without a sprite, so readers must test for it.
            if (it.sprite != nullptr) j["sprite"] = *it.sprite;
        }
        out.push_back(std::move(j));
    }
    return out;
}

}  // namespace platform
