// SPDX-License-Identifier: MIT
#include "TestScene.h"

#include <nlohmann/json.hpp>

#include "platform/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Atlas.h"

using platform::Color;
using platform::GameObject;
using platform::ShapeKind;
using platform::UiDrawItem;
using platform::Vec3;

namespace {

// Fills the current scene with hand-placed solids, a camera and a particle burst, and supplies a
// fixed set of interface draw items. BuildTestScene makes its solids through AddShape and AddTree,
// then instantiates the widget bar from JSON text, so it needs the engine's scene and resources to
// be up. AppendTestInterface works apart from the scene: it makes no objects and only adds items
// to the caller's list, built by Rect and Text, with Sprite looking up the pictures by name.
GameObject* AddShape(const char* name, ShapeKind kind, Vec3 position, Vec3 size, Color color,
                     GameObject* parent = nullptr) {
    GameObject* o = platform::CurrentScene().CreateObject(name, parent);
    o->localPosition = position;
    auto* s = o->AddComponent<platform::Shape>();
    s->kind = kind;
    s->size = size;
    s->color = color;
    return o;
}

// `at` is the foot of the tree. With solids centred on their position, a height of 2.6 gives a
// trunk from 0 to 1.3 and leaves from 1.04 to 2.86 above it, so the two overlap and the tip ends a
// tenth above `height`.
void AddTree(Vec3 at, float height) {
    AddShape("Trunk", ShapeKind::Cylinder, at + Vec3{0, height * 0.25f, 0},
             {0.3f, height * 0.5f, 0.3f}, {0.45f, 0.30f, 0.18f, 1});
    AddShape("Leaves", ShapeKind::Cone, at + Vec3{0, height * 0.75f, 0},
             {1.4f, height * 0.7f, 1.4f}, {0.20f, 0.55f, 0.25f, 1});
}

// Sprites of the game's atlas where it has them, plus a few of the test's own.
const nlohmann::json* Sprite(const char* name) {
    // Static, because draw items keep the pointer returned from here after the call is over. These
    // names are looked up first and so win over sprites of the same name in the atlas.
    static const nlohmann::json own = {
        {"bar", {{"shape", "roundrect"}, {"color", "#ffffff"}}},
        {"card", {{"shape", "roundrect"}, {"color", "#f4f0e6"}}},
        {"ring", {{"shape", "ring"}, {"color", "#ffffff"}}},
    };
    if (auto it = own.find(name); it != own.end()) return &*it;
    return platform::FindAtlasSprite("UI", name);
}

// x and y are the lower left corner in pixels, with y going up. `fill` is the part of the picture
// shown, 1 being all of it.
UiDrawItem Rect(float x, float y, float w, float h, Color color, const char* sprite = nullptr,
                float fill = 1) {
    UiDrawItem item;
    item.kind = UiDrawItem::Rect;
    item.x = x;
    item.y = y;
    item.w = w;
    item.h = h;
    item.color = color;
    item.sprite = sprite != nullptr ? Sprite(sprite) : nullptr;
    item.fill = fill;
    return item;
}

// `px` is the font size in screen pixels, so callers scale it just as they scale the box.
UiDrawItem Text(float x, float y, float w, float h, const char* text, float px, Color color,
                platform::UiTextAlign align) {
    UiDrawItem item;
    item.kind = UiDrawItem::Text;
    item.x = x;
    item.y = y;
    item.w = w;
    item.h = h;
    item.text = text;
    item.fontPx = px;
    item.color = color;
    item.align = static_cast<int>(align);
    return item;
}

// A bar of real interface widgets along the bottom, through the same layout and draw list
// as the game's windows: icons from the atlas, labels, a part-filled image.
const char* const kWidgetBar = R"({
  "name": "TestInterface",
  "components": [{"type": "Canvas", "sortingOrder": 0}],
  "children": [
    {"name": "Bar", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
       "size": [-20, 150], "anchoredPosition": [0, 10]},
      {"type": "Image", "sprite": "UI/panel"}],
     "children": [
      {"name": "Axe", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [0, 0.5],
         "size": [96, 96], "anchoredPosition": [70, 10]},
        {"type": "Image", "sprite": "UI/01AXE"}]},
      {"name": "House", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [0, 0.5],
         "size": [96, 96], "anchoredPosition": [180, 10]},
        {"type": "Image", "sprite": "UI/06House"}]},
      {"name": "Label", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [0, 0.5],
         "size": [200, 40], "anchoredPosition": [125, -52]},
        {"type": "Text", "text": "Tools & homes", "fontSize": 24}]},
      {"name": "Build", "components": [
        {"type": "RectTransform", "anchorMin": [1, 0.5], "anchorMax": [1, 0.5],
         "size": [240, 88], "anchoredPosition": [-150, 0]},
        {"type": "Image", "sprite": "UI/button", "fillAmount": 0.8}],
       "children": [
        {"name": "Text", "components": [
          {"type": "RectTransform", "stretch": true},
          {"type": "Text", "text": "Build", "fontSize": 40}]}]}
     ]}
  ]
})";

}  // namespace

void BuildTestScene() {
    // From a height of 9, a view tilted down by 36 degrees meets the ground about 12.4 ahead, near
    // z = 1.4, which is close to the island's centre at z = 2.
    GameObject* cam = platform::CurrentScene().CreateObject("TestCamera");
    cam->localPosition = {0, 9, -11};
    cam->localEulerAngles = {36, 0, 0};
    cam->AddComponent<platform::Camera>()->background = {0.55f, 0.78f, 0.92f, 1};

    AddShape("Sea", ShapeKind::Plane, {0, 0, 0}, {80, 1, 80}, {0.16f, 0.45f, 0.66f, 1});
    // The layers overlap a little so that no gap shows: the sand spans y -0.2 to 0.4, through the
    // sea at 0, and the grass 0.35 to 0.55. Trees therefore stand at y = 0.55.
    AddShape("Sand", ShapeKind::Cylinder, {0, 0.1f, 2}, {12, 0.6f, 12}, {0.93f, 0.84f, 0.60f, 1});
    AddShape("Grass", ShapeKind::Cylinder, {0, 0.45f, 2.3f}, {9.5f, 0.2f, 9.5f},
             {0.45f, 0.72f, 0.35f, 1});
    AddShape("House", ShapeKind::Box, {-2.6f, 1.3f, 3}, {2, 1.7f, 2}, {0.90f, 0.88f, 0.82f, 1});
    // The roof's base, 2.8 - 0.65 = 2.15, meets the top of the walls at 1.3 + 0.85 = 2.15; change
    // one and the other has to follow.
    GameObject* roof = AddShape("Roof", ShapeKind::Cone, {-2.6f, 2.8f, 3}, {2.9f, 1.3f, 2.9f},
                                {0.78f, 0.30f, 0.24f, 1});
    roof->localEulerAngles = {0, 45, 0};
    AddShape("Crate", ShapeKind::Box, {-0.6f, 0.85f, 0.8f}, {0.7f, 0.7f, 0.7f},
             {0.72f, 0.52f, 0.30f, 1})
        ->localEulerAngles = {0, 25, 0};
    AddShape("Rock", ShapeKind::Sphere, {1.2f, 0.7f, 0.2f}, {1.1f, 0.8f, 1.0f},
             {0.55f, 0.56f, 0.58f, 1});
    AddTree({-4.2f, 0.55f, 0.6f}, 2.6f);
    AddTree({-1.2f, 0.55f, 5.6f}, 3.2f);
    AddTree({3.9f, 0.55f, 5.0f}, 2.4f);

    // The rocket on its pad, venting.
    AddShape("Pad", ShapeKind::Cylinder, {2.8f, 0.6f, 2.4f}, {2.2f, 0.15f, 2.2f},
             {0.35f, 0.36f, 0.40f, 1});
    // The parts stack by their heights: the body spans 0.7 to 3.5, the nose carries on from 3.5 to
    // 4.5, and the exhaust below starts at the body's foot, 0.7.
    AddShape("Body", ShapeKind::Cylinder, {2.8f, 2.1f, 2.4f}, {0.8f, 2.8f, 0.8f},
             {0.96f, 0.96f, 0.98f, 1});
    AddShape("Nose", ShapeKind::Cone, {2.8f, 4.0f, 2.4f}, {0.8f, 1.0f, 0.8f},
             {0.88f, 0.22f, 0.20f, 1});
    GameObject* exhaust = platform::CurrentScene().CreateObject("Exhaust");
    exhaust->localPosition = {2.8f, 0.7f, 2.4f};
    auto* burst = exhaust->AddComponent<platform::ParticleSystem>();
    burst->color = {1.0f, 0.62f, 0.18f, 0.9f};
    burst->count = 48;
    burst->lifetime = 1.4f;
    burst->speed = 2.2f;
    burst->Play();

    // A see-through dome: blended over the crate and the grass behind it.
    AddShape("Dome", ShapeKind::Sphere, {-0.4f, 0.6f, 2.2f}, {1.8f, 1.8f, 1.8f},
             {0.6f, 0.9f, 1.0f, 0.35f});

    // The text is parsed only when this runs, so a slip in kWidgetBar's JSON throws here and does
    // not stop the build.
    platform::Engine::Get().resources().Instantiate(nlohmann::json::parse(kWidgetBar), nullptr);
}

void AppendTestInterface(std::vector<UiDrawItem>& items, int width, int height) {
    // Only the width sets the scale: at 540 wide s is 0.5 and every size halves. The height just
    // places the upper rows, which hang from H. At 1080 wide they come down to H - 270 while the
    // lower rows reach up to 840, so the two groups meet on a screen less than 1110 high.
    const float s = static_cast<float>(width) / 1080.0f;  // laid out for 1080 wide
    const auto W = static_cast<float>(width), H = static_cast<float>(height);
    const Color white{1, 1, 1, 1};
    using platform::UiTextAlign;

    // Backings are added ahead of what lies on them, here the panel before its coin, labels and
    // close button.
    items.push_back(Rect(20 * s, H - 150 * s, W - 40 * s, 130 * s, white, "panel"));
    items.push_back(Rect(40 * s, H - 130 * s, 90 * s, 90 * s, white, "coin"));
    items.push_back(
        Text(150 * s, H - 130 * s, 300 * s, 90 * s, "12,450", 56 * s, white, UiTextAlign::Left));
    items.push_back(Rect(W - 130 * s, H - 130 * s, 90 * s, 90 * s, white, "close"));
    // The right-aligned box ends at W - 150 * s, 20 units short of the close button. Its text
    // holds characters outside ASCII.
    items.push_back(Text(W - 560 * s, H - 130 * s, 410 * s, 90 * s, "Level 7 · Café", 44 * s,
                         {1, 0.9f, 0.6f, 1}, UiTextAlign::Right));

    // A build in progress: a bar two thirds full, a ring and a label.
    items.push_back(Rect(120 * s, H - 260 * s, 840 * s, 48 * s, {0.1f, 0.1f, 0.1f, 0.6f}, "bar"));
    // The same rectangle again over the dark track, with 0.66 of it shown: about 554 of the 840
    // units.
    items.push_back(Rect(120 * s, H - 260 * s, 840 * s, 48 * s, {0.35f, 0.8f, 1, 1}, "bar", 0.66f));
    items.push_back(Text(120 * s, H - 260 * s, 840 * s, 48 * s, "Launch pad 66%", 34 * s, white,
                         UiTextAlign::Center));
    items.push_back(Rect(40 * s, H - 270 * s, 68 * s, 68 * s, {0.35f, 0.8f, 1, 1}, "ring"));

    // A long description wrapped into its box, and a list cut off by its scroll area.
    items.push_back(Rect(60 * s, 330 * s, W - 120 * s, 200 * s, {1, 1, 1, 0.9f}, "card"));
    items.push_back(Text(90 * s, 330 * s, W - 180 * s, 200 * s,
                         "Workers gather wood and stone, craft parts and build the pad. "
                         "Tap a building to upgrade it.",
                         38 * s, {0.15f, 0.2f, 0.25f, 1}, UiTextAlign::Left));
    UiDrawItem clipped =
        Text(60 * s, 560 * s, W - 120 * s, 60 * s, "This label is cut by its scroll area", 52 * s,
             white, UiTextAlign::Center);
    // At s = 1 the text box spans y 560 to 620 and the clip area 590 to 650, so only the part from
    // 590 to 620 shows.
    clipped.clip = true;
    clipped.clipX = 60 * s;
    clipped.clipY = 590 * s;  // the lower half of the line is scrolled out
    clipped.clipW = W - 120 * s;
    clipped.clipH = 60 * s;
    items.push_back(clipped);

    // A row of building icons, one of each shape.
    const char* icons[] = {"01AXE", "02Woodstorage", "03Workbench", "ore", "lock"};
    // The count must match `icons`. Icons 160 wide at steps of 190 leave gaps of 30; the last
    // spans 840 to 1000, so both margins are 80 of the 1080 units.
    for (int i = 0; i < 5; ++i)
        items.push_back(Rect((80 + 190 * static_cast<float>(i)) * s, 680 * s, 160 * s, 160 * s,
                             white, icons[i]));
}
