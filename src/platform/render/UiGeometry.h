// SPDX-License-Identifier: MIT
#pragma once
// Turns the interface's draw list into textured, coloured quads for one draw call: rects
// become shape quads (square, rounded, round or ring, cut at their fill fraction), labels
// and sprite glyphs become glyph quads, and everything is cut to its scroll area's clip.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/render/FontAtlas.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/UiDrawList.h"

namespace platform::render {

struct UiVertex {
    float x, y;            // pixels, bottom-left origin
    float u, v;            // glyph or picture texture
    float r, g, b, a;      // straight (not premultiplied) colour
    float localX, localY;  // pixels from the shape's centre
    float halfW, halfH;    // the whole shape's half extents, not just the filled part
    float radius;          // corner radius in pixels; half the short side makes it round
    float ring;            // ring width in pixels; 0 fills the shape
    float mode;            // 0 = rounded box, 1 = glyph, 2 = diamond, 3 = picture
    float gain;            // glyph: distance-to-coverage factor for this text size
    float arc;             // radial fill: share of the sweep shown; 1 or more shows it all
    float arcStart;        // radial fill: where the sweep starts, radians clockwise from the top
    float arcDirection;    // radial fill: 1 clockwise, -1 counter-clockwise
};

enum class SpriteShape { Rect, Rounded, Circle, Diamond, Ring };

// The least of the interface shader's builds that paints a quad as the whole shader would:
// glyphs only, plain boxes only (square, rounded, round and rings), pictures only, or the whole
// for diamonds and radial fills. A software rasteriser runs every branch of a shader for every
// pixel.
enum class UiShaderBuild { Glyphs, Boxes, Pictures, Whole };
UiShaderBuild ShaderBuildFor(const UiVertex& quadVertex);

// How an atlas entry (assets/Atlas/UI.json) is painted: the shape filled with `color`,
// with its `glyph` centred on it in `color2`. Without a glyph, `color2` lights the top edge:
// the fill runs from `color` at the bottom to it at the top. Both take the widget's colour.
// An entry naming a `picture` that was baked is drawn as that picture instead (a square as
// large as the rectangle's short side, centred, tinted by the widget's colour); the shape is
// what is drawn when the picture is not there.
struct SpriteStyle {
    SpriteShape shape = SpriteShape::Rect;
    Color color;
    Color color2;
    std::string_view glyph;    // points into the sprite's json
    std::string_view picture;  // likewise
};

// Where a baked picture lies in the pictures' texture: 0..1, v running up.
struct PictureRect {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

// The baked pictures by name.
class PictureRects {
  public:
    void Set(std::vector<std::pair<std::string, PictureRect>> rects);
    const PictureRect* Find(std::string_view name) const;  // null when not baked
    size_t size() const { return rects_.size(); }

  private:
    std::vector<std::pair<std::string, PictureRect>> rects_;  // sorted by name
};

// Unknown shapes log an error line (once per name) and are drawn as rects.
SpriteStyle ReadSprite(const nlohmann::json* sprite);

class UiGeometry {
  public:
    // Clears `out` and fills it with six vertices per quad, in painting order. `pictures` may
    // be null (none baked).
    void Build(const std::vector<UiDrawItem>& items, const FontAtlas& font,
               const PictureRects* pictures, std::vector<UiVertex>& out);

  private:
    struct Quad {
        float x0, y0, x1, y1;
        float u0, v0, u1, v1;
        float lx0, ly0, lx1, ly1;
        Color top, bottom;
        float halfW, halfH, radius, ring, mode, gain;
        float arc = 1, arcStart = 0, arcDirection = 1;
    };
    void AddRect(const UiDrawItem& item, std::vector<UiVertex>& out);
    bool AddPicture(const UiDrawItem& item, std::string_view name, std::vector<UiVertex>& out);
    void AddText(const UiDrawItem& item, std::string_view text, float px, Color color,
                 UiTextAlign align, std::vector<UiVertex>& out);
    void Emit(Quad q, const UiDrawItem& item, std::vector<UiVertex>& out) const;

    const FontAtlas* font_ = nullptr;
    const PictureRects* pictures_ = nullptr;
    TextLayouter layouter_;
    std::vector<GlyphQuad> glyphs_;
};

}  // namespace platform::render
