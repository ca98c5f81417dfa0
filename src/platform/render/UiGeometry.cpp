// SPDX-License-Identifier: MIT
#include "platform/render/UiGeometry.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace platform::render {
namespace {

// Converts draw items into a flat list of triangles whose vertices carry everything the shader
// needs. Build walks the items in order and sends each to AddRect or AddText; a rect may become a
// picture, or a shape with a glyph on top. Every path fills a Quad and ends in Emit, which clips
// it and writes six vertices, so output order is painting order. The font and picture pointers are
// set at the start of Build and used by the helpers during it, while the layouter and glyph list
// are reused from item to item.
constexpr float kRoundedShare = 0.2f;  // corner radius of "roundrect", share of the short side
constexpr float kRingShare = 0.14f;    // ring width, share of the short side
// Sprite glyphs (one to three letters) take this share of the short side, less if too wide.
constexpr float kGlyphHeightShare = 0.42f;
constexpr float kGlyphWidthShare = 0.8f;
constexpr float kQuarterTurn = 1.5707963f;

// What the fragment shader draws a quad as; kept in step with UiPass's shader.
constexpr float kModeGlyph = 1;
constexpr float kModeDiamond = 2;
constexpr float kModePicture = 3;

Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

// Matching is exact and case-sensitive.
SpriteShape ShapeNamed(const std::string& name) {
    if (name == "rect") return SpriteShape::Rect;
    if (name == "roundrect") return SpriteShape::Rounded;
    if (name == "circle") return SpriteShape::Circle;
    if (name == "diamond") return SpriteShape::Diamond;
    if (name == "ring") return SpriteShape::Ring;
    // Sprites are painted every frame: each unknown name is reported once only.
    static std::vector<std::string> reported;
    if (std::find(reported.begin(), reported.end(), name) == reported.end()) {
        reported.push_back(name);
        Log::Error("UI sprite: unknown shape \"" + name + "\", drawn as a rect");
    }
    return SpriteShape::Rect;
}

}  // namespace

// The arc test comes first because a partial sweep needs the whole shader whatever the mode. Exact
// float comparison works here since modes are copied from the constants and never computed. Emit
// gives all six vertices of a quad the same mode and arc, so any one of them can be passed.
UiShaderBuild ShaderBuildFor(const UiVertex& v) {
    if (v.arc < 1.0f) return UiShaderBuild::Whole;
    if (v.mode == kModeGlyph) return UiShaderBuild::Glyphs;
    if (v.mode == kModePicture) return UiShaderBuild::Pictures;
    return v.mode == 0 ? UiShaderBuild::Boxes : UiShaderBuild::Whole;
}

// Absent keys, and shape, glyph or picture values that are not strings, leave the defaults. The
// returned views refer to strings held by the json, so it must outlive the style and stay
// unmodified.
SpriteStyle ReadSprite(const nlohmann::json* sprite) {
    SpriteStyle s;
    if (sprite == nullptr || !sprite->is_object()) return s;
    const nlohmann::json& j = *sprite;
    if (auto it = j.find("shape"); it != j.end() && it->is_string())
        s.shape = ShapeNamed(it->get_ref<const std::string&>());
    if (auto it = j.find("color"); it != j.end()) s.color = JsonColor(*it, s.color);
    // Without a "color2" both ends of the gradient are equal and the fill is flat.
    s.color2 = s.color;
    if (auto it = j.find("color2"); it != j.end()) s.color2 = JsonColor(*it, s.color);
    if (auto it = j.find("glyph"); it != j.end() && it->is_string())
        s.glyph = it->get_ref<const std::string&>();
    if (auto it = j.find("picture"); it != j.end() && it->is_string())
        s.picture = it->get_ref<const std::string&>();
    return s;
}

void PictureRects::Set(std::vector<std::pair<std::string, PictureRect>> rects) {
    rects_ = std::move(rects);
    std::sort(rects_.begin(), rects_.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
}

// The binary search relies on the order made by Set. It lands on the first name not less than the
// one asked for, so equality still has to be checked.
const PictureRect* PictureRects::Find(std::string_view name) const {
    auto it = std::lower_bound(rects_.begin(), rects_.end(), name,
                               [](const auto& e, std::string_view n) { return e.first < n; });
    return it != rects_.end() && it->first == name ? &it->second : nullptr;
}

void UiGeometry::Build(const std::vector<UiDrawItem>& items, const FontAtlas& font,
                       const PictureRects* pictures, std::vector<UiVertex>& out) {
    out.clear();
    font_ = &font;
    pictures_ = pictures;
    for (const UiDrawItem& item : items) {
        // Items without area or fully transparent produce no vertices.
        if (item.w <= 0 || item.h <= 0 || item.color.a <= 0) continue;
        if (item.kind == UiDrawItem::Rect) {
            AddRect(item, out);
        } else {
            // The clamp keeps an out-of-range align within the three values before the cast.
            AddText(item, item.text, item.fontPx, item.color,
                    static_cast<UiTextAlign>(std::clamp(item.align, 0, 2)), out);
        }
    }
}

void UiGeometry::AddRect(const UiDrawItem& item, std::vector<UiVertex>& out) {
    SpriteStyle style = ReadSprite(item.sprite);
    if (!style.picture.empty() && AddPicture(item, style.picture, out)) return;
    float fill = std::clamp(item.fill, 0.0f, 1.0f);
    // A radial fill cuts the sweep in the shader; a horizontal one cuts the quad itself.
    float cut = item.radial ? 1.0f : fill;
    float shortSide = std::min(item.w, item.h);
    // Fields left unset are zero, which means mode 0 and a filled shape, except arc and
    // arcDirection, which default to 1.
    Quad q{};
    q.x0 = item.x;
    q.y0 = item.y;
    q.x1 = item.x + item.w * cut;
    q.y1 = item.y + item.h;
    q.halfW = item.w * 0.5f;
    q.halfH = item.h * 0.5f;
    q.lx0 = -q.halfW;
    q.ly0 = -q.halfH;
    // The half extents stay those of the whole shape while the local range is cut with the quad.
    // At width 100 and fill 0.25 the quad is 25 wide and local x runs from -50 to -25, so the left
    // corners keep their rounding and the right edge is a straight cut.
    q.lx1 = q.lx0 + item.w * cut;
    if (item.radial) {
        q.arc = fill;
        // Each step of fillOrigin is a quarter turn clockwise from the top, so 1 starts at the
        // right.
        q.arcStart = static_cast<float>(std::clamp(item.fillOrigin, 0, 3)) * kQuarterTurn;
        q.arcDirection = item.counterClockwise ? -1.0f : 1.0f;
    }
    q.ly1 = q.halfH;
    q.bottom = Multiply(style.color, item.color);
    // With a glyph, color2 belongs to the glyph, so the shape behind it stays flat.
    q.top = style.glyph.empty() ? Multiply(style.color2, item.color) : q.bottom;
    switch (style.shape) {
        case SpriteShape::Rect:
            break;
        case SpriteShape::Rounded:
            q.radius = shortSide * kRoundedShare;
            break;
        case SpriteShape::Circle:
            q.radius = shortSide * 0.5f;
            break;
        case SpriteShape::Diamond:
            q.mode = kModeDiamond;
            break;
        case SpriteShape::Ring:
            q.radius = shortSide * 0.5f;
            // At least one pixel wide: a short side of 5 would otherwise give 0.7.
            q.ring = std::max(1.0f, shortSide * kRingShare);
            break;
    }
    // A radial quad keeps its full size even at fill 0, so Emit would not drop it. The glyph below
    // is drawn whatever the fill.
    if (fill > 0) Emit(q, item, out);
    if (!style.glyph.empty() && font_->loaded()) {
        float px = shortSide * kGlyphHeightShare;
        float width = layouter_.LineWidth(*font_, style.glyph, px);
        // Width grows in proportion to px, so one scaling is enough. In a 50 by 50 item px is 21
        // and the limit 40; a glyph text 60 wide brings px down to 14.
        if (width > item.w * kGlyphWidthShare) px *= item.w * kGlyphWidthShare / width;
        AddText(item, style.glyph, px, Multiply(style.color2, item.color), UiTextAlign::Center,
                out);
    }
}

// Returning false tells AddRect to go on and paint the shape. An 80 by 50 item gets a 50 pixel
// square, inset 15 on the left and right.
bool UiGeometry::AddPicture(const UiDrawItem& item, std::string_view name,
                            std::vector<UiVertex>& out) {
    const PictureRect* r = pictures_ != nullptr ? pictures_->Find(name) : nullptr;
    if (r == nullptr) return false;
    float side = std::min(item.w, item.h);
    Quad q{};
    q.x0 = item.x + (item.w - side) * 0.5f;
    q.y0 = item.y + (item.h - side) * 0.5f;
    q.x1 = q.x0 + side;
    q.y1 = q.y0 + side;
    q.u0 = r->u0;
    q.v0 = r->v0;
    q.u1 = r->u1;
    q.v1 = r->v1;
    q.top = q.bottom = item.color;
    q.mode = kModePicture;
    Emit(q, item, out);
    return true;
}

void UiGeometry::AddText(const UiDrawItem& item, std::string_view text, float px, Color color,
                         UiTextAlign align, std::vector<UiVertex>& out) {
    if (text.empty() || px <= 0 || !font_->loaded()) return;
    // Layout appends, so glyphs of the previous text must go first.
    glyphs_.clear();
    layouter_.Layout(*font_, text, {item.x, item.y, item.w, item.h, px, align}, glyphs_);
    // Distances are stored as 0..1 over kSpreadPx base pixels either side of the outline.
    float gain = 255.0f / static_cast<float>(FontAtlas::kEdgeValue) * FontAtlas::kSpreadPx *
                 (px / FontAtlas::kBasePx);
    for (const GlyphQuad& g : glyphs_) {
        Quad q{};
        q.x0 = g.x0;
        q.y0 = g.y0;
        q.x1 = g.x1;
        q.y1 = g.y1;
        q.u0 = g.u0;
        q.v0 = g.v0;
        q.u1 = g.u1;
        q.v1 = g.v1;
        q.top = q.bottom = color;
        q.mode = kModeGlyph;
        // The gain grows with px, because the same atlas distance covers more screen pixels in
        // larger text.
        q.gain = gain;
        Emit(q, item, out);
    }
}

// Cuts the quad to the item's clip rectangle, carrying every attribute along linearly.
void UiGeometry::Emit(Quad q, const UiDrawItem& item, std::vector<UiVertex>& out) const {
    // Clipping works on copies; q keeps the uncut bounds, which the interpolation below measures
    // against.
    float x0 = q.x0, y0 = q.y0, x1 = q.x1, y1 = q.y1;
    if (item.clip) {
        x0 = std::max(x0, item.clipX);
        y0 = std::max(y0, item.clipY);
        x1 = std::min(x1, item.clipX + item.clipW);
        y1 = std::min(y1, item.clipY + item.clipH);
    }
    if (x1 <= x0 || y1 <= y0) return;
    // For a quad from x 0 to 40 with u from 0.2 to 0.6, clipping at x 10 gives u 0.3. The equality
    // test avoids dividing by zero.
    auto along = [](float a0, float a1, float p0, float p1, float p) {
        return a1 == a0 ? p0 : p0 + (p1 - p0) * (p - a0) / (a1 - a0);
    };
    auto vertex = [&](float x, float y) {
        // Measured over the uncut height, so scrolling an item partly out of view does not squeeze
        // its gradient.
        float ty = q.y1 == q.y0 ? 0 : (y - q.y0) / (q.y1 - q.y0);
        Color c = Mix(q.bottom, q.top, ty);
        return UiVertex{x,
                        y,
                        along(q.x0, q.x1, q.u0, q.u1, x),
                        along(q.y0, q.y1, q.v0, q.v1, y),
                        c.r,
                        c.g,
                        c.b,
                        c.a,
                        along(q.x0, q.x1, q.lx0, q.lx1, x),
                        along(q.y0, q.y1, q.ly0, q.ly1, y),
                        q.halfW,
                        q.halfH,
                        q.radius,
                        q.ring,
                        q.mode,
                        q.gain,
                        q.arc,
                        q.arcStart,
                        q.arcDirection};
    };
    // Corners run counter-clockwise from the bottom left, and the two triangles share the diagonal
    // from a to c.
    UiVertex a = vertex(x0, y0), b = vertex(x1, y0), c = vertex(x1, y1), d = vertex(x0, y1);
    out.insert(out.end(), {a, b, c, a, c, d});
}

}  // namespace platform::render
