// SPDX-License-Identifier: MIT
#include "platform/ui/Widgets.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/core/JsonRead.h"
#include "platform/core/Log.h"
#include "platform/ui/Atlas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"

namespace platform {

// Reads the settings of canvases, labels and images from JSON, and keeps each screen tree laid out
// frame by frame. Configure changes only what the JSON names: an absent key leaves the field as it
// was, so defaults and earlier settings survive. Canvas::Update leaves the work to the tree's root
// canvas, which goes through its layout memo. Images hold their own copy of the sprite
// description, which NativeSize reads.
void Canvas::Configure(const nlohmann::json& v) {
    sortingOrder = platform::JsonRead(v, "sortingOrder", sortingOrder);
    if (auto it = v.find("renderMode"); it != v.end()) {
        // A value that is not a string becomes an empty name and ends in the error branch, where
        // get would otherwise throw.
        std::string mode = it->is_string() ? it->get<std::string>() : std::string();
        if (mode == "world") {
            renderMode = CanvasRenderMode::World;
        } else if (mode == "screen") {
            renderMode = CanvasRenderMode::Screen;
        } else {
            Log::Error("Canvas: unknown renderMode " + it->dump() + ", kept on the screen");
        }
    }
    if (auto it = v.find("unitsPerMetre"); it != v.end()) {
        // Non-numbers turn into 0, so they are refused together with zero and negative scales, and
        // the current value stays.
        float upm = it->is_number() ? platform::JsonFloat(*it, 0.0f) : 0.0f;
        if (upm > 0) {
            unitsPerMetre = upm;
        } else {
            Log::Error("Canvas: unitsPerMetre must be above 0, not " + it->dump() + "; using " +
                       std::to_string(static_cast<int>(unitsPerMetre)));
        }
    }
}

void Canvas::Update() {
    // World panels are laid out only when drawn: the headless game never pays for them.
    if (isWorld()) return;
    // A canvas inside another tree is laid out by that tree's root. Its own memo is dropped
    // because it would be stale if the canvas later became a root itself; the first frame then
    // does a full layout.
    if (UiLayout::RootCanvasOf(gameObject()) != gameObject()) {
        layout_.Forget();
        return;
    }
    // A frame that changed nothing the layout reads would get back what it has: skipped.
    if (gameObject()->scene()->slowPath()) {
        // The slow path lays out every frame and leaves the memo unused.
        UiLayout::Layout(gameObject());
    } else {
        layout_.LayoutIfChanged(gameObject());
    }
}

static UiTextAlign AlignFromJson(const nlohmann::json& v, UiTextAlign fallback) {
    if (v.is_number_integer()) {
        int i = v.get<int>();
        // Integers are cast straight to the enum, so 0 to 2 depend on the order of its values.
        // Others, such as 3 or -1, give the fallback, as do fractions and unknown words, without a
        // log entry.
        return i >= 0 && i <= 2 ? static_cast<UiTextAlign>(i) : fallback;
    }
    if (!v.is_string()) return fallback;
    const std::string s = v.get<std::string>();
    if (s == "left") return UiTextAlign::Left;
    if (s == "center") return UiTextAlign::Center;
    if (s == "right") return UiTextAlign::Right;
    return fallback;
}

void Text::Configure(const nlohmann::json& v) {
    // The contains test has to come first: indexing a const JSON object with a missing key is
    // undefined behaviour.
    if (v.contains("text") && v["text"].is_string()) text = v["text"].get<std::string>();
    fontSize = platform::JsonRead(v, "fontSize", fontSize);
    if (v.contains("color")) color = JsonColor(v["color"], color);
    if (v.contains("alignment")) alignment = AlignFromJson(v["alignment"], alignment);
    raycastTarget = platform::JsonRead(v, "raycastTarget", raycastTarget);
}

// "pack/name": the entry `sprites.name` of the atlas "Atlas/pack".
static const nlohmann::json* FindSprite(const std::string& ref, std::string& name) {
    size_t slash = ref.find('/');
    // "wood" is looked up as "wood" in pack "UI", and "shop/coin" as "coin" in "shop". Only the
    // first slash splits, so "a/b/c" names "b/c" in "a". `name` is filled in even when the lookup
    // fails.
    std::string pack = slash == std::string::npos ? "UI" : ref.substr(0, slash);
    name = slash == std::string::npos ? ref : ref.substr(slash + 1);
    return FindAtlasSprite(pack, name);
}

static UiFillOrigin FillOriginFromJson(const nlohmann::json& v, UiFillOrigin fallback) {
    std::string s = v.is_string() ? v.get<std::string>() : std::string();
    if (s == "top") return UiFillOrigin::Top;
    if (s == "right") return UiFillOrigin::Right;
    if (s == "bottom") return UiFillOrigin::Bottom;
    if (s == "left") return UiFillOrigin::Left;
    Log::Error("Image: unknown fillOrigin " + v.dump() + ", starting at the top");
    return fallback;
}

void Image::Configure(const nlohmann::json& v) {
    if (v.contains("color")) color = JsonColor(v["color"], color);
    fillAmount = platform::JsonRead(v, "fillAmount", fillAmount);
    raycastTarget = platform::JsonRead(v, "raycastTarget", raycastTarget);
    if (auto it = v.find("fillMethod"); it != v.end()) {
        std::string m = it->is_string() ? it->get<std::string>() : std::string();
        if (m == "radial") {
            fillMethod = UiFillMethod::Radial;
        } else if (m == "horizontal") {
            fillMethod = UiFillMethod::Horizontal;
        } else {
            Log::Error("Image: unknown fillMethod " + it->dump() + ", filled from the left");
        }
    }
    if (v.contains("fillOrigin")) fillOrigin = FillOriginFromJson(v["fillOrigin"], fillOrigin);
    fillClockwise = platform::JsonRead(v, "fillClockwise", fillClockwise);
    if (v.contains("sprite") && v["sprite"].is_object()) {
        // An inline description has no atlas name, so queries see "inline".
        SetSprite(&v["sprite"], "inline");
    } else if (v.contains("sprite") && v["sprite"].is_string()) {
        const std::string ref = v["sprite"].get<std::string>();
        std::string name;
        const nlohmann::json* s = FindSprite(ref, name);
        if (s == nullptr) Log::Error("Image sprite not found: Atlas/" + ref);
        // A failed lookup passes null on, which clears any earlier sprite rather than keeping it.
        // Leaving the "sprite" key out altogether keeps the present one.
        SetSprite(s, name);
    }
}

void Image::SetSprite(const nlohmann::json* sprite, const std::string& name) {
    if (sprite == nullptr) {
        // JSON null is the mark for "no sprite" that sprite() turns into a null pointer.
        sprite_ = nullptr;
        spriteName_.clear();
        return;
    }
    // A full copy, so later changes to the caller's JSON do not reach this image.
    sprite_ = *sprite;
    spriteName_ = name;
}

Vec2 Image::NativeSize() const {
    if (!sprite_.is_object() || !sprite_.contains("size")) return {};
    return JsonVec2(sprite_["size"], {});
}

}  // namespace platform
