// SPDX-License-Identifier: MIT
#pragma once
// Places the glyphs of a label inside its box: aligned left, centred or right, centred
// vertically, wrapped at spaces when a line is wider than the box.
#include <string_view>
#include <utility>
#include <vector>

#include "platform/render/FontAtlas.h"
#include "platform/ui/UiDrawList.h"

namespace platform::render {

struct GlyphQuad {
    float x0, y0, x1, y1;  // pixels, y up
    float u0, v0, u1, v1;
};

struct TextBox {
    float x = 0, y = 0, w = 0, h = 0;  // pixels, bottom-left origin
    float px = 0;                      // font size
    UiTextAlign align = UiTextAlign::Center;
};

// Keeps its working storage between calls: laying out every label every frame allocates
// nothing once the longest label has been seen.
class TextLayouter {
  public:
    // Appends one quad per visible glyph to `out`. An empty atlas lays out nothing.
    void Layout(const FontAtlas& font, std::string_view text, const TextBox& box,
                std::vector<GlyphQuad>& out);
    // Width of one line of text at `px`, no wrapping.
    float LineWidth(const FontAtlas& font, std::string_view text, float px);
    // How many lines the last Layout call used.
    size_t lineCount() const { return lines_.size(); }

  private:
    float Width(const FontAtlas& font, size_t begin, size_t end, float scale) const;
    void BreakLines(const FontAtlas& font, float maxWidth, float scale);

    std::vector<uint32_t> codepoints_;
    std::vector<std::pair<size_t, size_t>> lines_;  // [begin, end) into codepoints_
};

}  // namespace platform::render
