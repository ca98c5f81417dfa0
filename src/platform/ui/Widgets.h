// SPDX-License-Identifier: MIT
#pragma once
// The interface's drawable widgets and its layer roots. They hold what is shown; the layout
// (UiLayout) says where, the draw list hands both to the renderer.
#include <nlohmann/json.hpp>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Components.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiLayout.h"

namespace platform {

// The root of an interface tree, or a layer inside one. A root canvas spans the whole screen
// (750 units wide, as tall as the screen's shape makes it); canvases paint in ascending
// sortingOrder, and everything belongs to the nearest canvas above it.
//
// A world canvas ("renderMode": "world") is a panel in the scene instead: its widgets are laid
// out in interface units around the canvas object's origin, in the object's own x-y plane, at
// `unitsPerMetre` units to a world unit. It is no part of the screen's interface (no presses,
// no screen layout); the desktop draws it over the world while the object is shown.
enum class CanvasRenderMode { Screen, World };

class Canvas : public Component {
  public:
    int sortingOrder = 0;
    CanvasRenderMode renderMode = CanvasRenderMode::Screen;
    float unitsPerMetre = 1000;  // world canvases only; [Limit: > 0]
    bool isWorld() const { return renderMode == CanvasRenderMode::World; }
    void Configure(const nlohmann::json& v) override;
    // A root canvas lays its tree out every frame that changed what the layout reads, so
    // widget positions read by the game are the same whether or not anything draws them.
    void Update() override;

  private:
    UiLayoutMemo layout_;
};

// A label.
class Text : public Component {
  public:
    std::string text;
    float fontSize = 28;  // interface units
    Color color{1, 1, 1, 1};
    UiTextAlign alignment = UiTextAlign::Center;
    bool raycastTarget = false;
    void Configure(const nlohmann::json& v) override;
};

// A rectangle painted with a sprite of an atlas (or plain), tinted by `color`, filled up to
// `fillAmount`: from the left edge, or ("fillMethod": "radial") as a sweep round the centre
// from `fillOrigin`, clockwise unless told otherwise (progress rings). With raycastTarget it
// takes presses, so nothing behind it sees them. "sprite" names an atlas entry ("UI/wood"),
// or describes one inline ({"shape": "circle", "color": "#ffd23f", "glyph": "!"}).
class Image : public Component {
  public:
    Color color{1, 1, 1, 1};
    float fillAmount = 1.0f;
    UiFillMethod fillMethod = UiFillMethod::Horizontal;
    UiFillOrigin fillOrigin = UiFillOrigin::Top;
    bool fillClockwise = true;
    bool raycastTarget = true;
    void Configure(const nlohmann::json& v) override;

    // Copies the sprite's description (none when null); `name` is kept for queries.
    void SetSprite(const nlohmann::json* sprite, const std::string& name = {});
    const nlohmann::json* sprite() const { return sprite_.is_null() ? nullptr : &sprite_; }
    const std::string& spriteName() const { return spriteName_; }
    // The sprite's own size in interface units, or (0, 0) when it names none.
    Vec2 NativeSize() const;

  private:
    nlohmann::json sprite_;
    std::string spriteName_;
};

}  // namespace platform
