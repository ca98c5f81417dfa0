#pragma once
// The interface's drawable widgets and its layer roots. They hold what is shown; the layout
// (UiLayout) says where, the draw list hands both to the renderer.
#include <nlohmann/json.hpp>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Components.h"
#include "platform/ui/UiDrawList.h"

namespace platform {

// The root of an interface tree, or a layer inside one. A root canvas spans the whole screen
// (750 units wide, as tall as the screen's shape makes it); canvases paint in ascending
// sortingOrder, and everything belongs to the nearest canvas above it.
class Canvas : public Component {
  public:
    int sortingOrder = 0;
    void Configure(const nlohmann::json& v) override;
    // A root canvas lays its tree out every frame, so widget positions read by the game are
    // the same whether or not anything draws them.
    void Update() override;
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

// A rectangle painted with a sprite of an atlas (or plain), tinted by `color`, filled from the
// left up to `fillAmount`. With raycastTarget it takes presses, so nothing behind it sees them.
class Image : public Component {
  public:
    Color color{1, 1, 1, 1};
    float fillAmount = 1.0f;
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
