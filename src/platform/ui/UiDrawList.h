// SPDX-License-Identifier: MIT
#pragma once
// What the renderer needs to paint the interface, without knowing the widget classes.
// Items come in painting order: layer roots normal < modal < tips < system, then tree order
// (parent before children, earlier sibling before later sibling).
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/scene/Components.h"

namespace platform {

enum class UiTextAlign { Left = 0, Center = 1, Right = 2 };
enum class UiFillMethod { Horizontal = 0, Radial = 1 };
// Where a radial fill starts: the 12, 3, 6 or 9 o'clock point.
enum class UiFillOrigin { Top = 0, Right = 1, Bottom = 2, Left = 3 };

struct UiDrawItem {
    enum Kind { Rect, Text } kind = Rect;
    // Screen rectangle in pixels, origin bottom left (as Input::mousePosition).
    float x = 0, y = 0, w = 0, h = 0;
    // Final colour: the widget's colour with every CanvasGroup alpha above it multiplied in.
    Color color;
    // Rect: the atlas entry or nullptr for a plain rectangle (filled with `color`). An entry is
    // {"shape": "roundrect"|"circle"|"rect"|"diamond", "color": "#rrggbb" (body),
    //  "color2": "#rrggbb" (rim and glyph), "glyph": short text drawn centred (may be empty),
    //  "size": [w, h] (native size in interface units)}; `color` tints it (multiplies).
    // Points into the widget; valid until the scene changes.
    const nlohmann::json* sprite = nullptr;
    // Rect: fill fraction 0..1, drawn from the left edge, or with `radial` as a sweep round the
    // centre starting at `fillOrigin` (a UiFillOrigin value), clockwise unless `counterClockwise`.
    float fill = 1.0f;
    bool radial = false;
    int fillOrigin = static_cast<int>(UiFillOrigin::Top);
    bool counterClockwise = false;
    // Text: the label and its font size in pixels, drawn inside the rectangle, centred vertically;
    // align is a UiTextAlign value. Lines longer than w may wrap.
    std::string text;
    float fontPx = 0;
    int align = static_cast<int>(UiTextAlign::Center);
    // Scroll areas clip what lies outside them: when `clip` is set, paint only the part inside
    // the clip rectangle (pixels, bottom-left origin), e.g. with a scissor test.
    bool clip = false;
    float clipX = 0, clipY = 0, clipW = 0, clipH = 0;
};

// Fills `out` with every shown widget (out.size() is the item count afterwards). Items are
// overwritten in place: keep the vector between frames and nothing is allocated once warm.
void BuildUiDrawList(std::vector<UiDrawItem>& out);

class GameObject;

// Writes the items one widget draws (its Image, then its Text) at out[used], out[used + 1]
// (overwriting, or growing `out`), advancing `used`. The rectangle and the clip come from
// `place`; colours are faded by `alpha`; font sizes are scaled by `pixelScale`.
void AppendWidgetItems(const GameObject& widget, const UiDrawItem& place, float alpha,
                       float pixelScale, std::vector<UiDrawItem>& out, size_t& used);

}  // namespace platform
