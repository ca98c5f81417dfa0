// SPDX-License-Identifier: MIT
#include "platform/render/TextLayout.h"

namespace platform::render {
namespace {

// Lays out text in stages that share member storage: the text is decoded into codepoints_,
// BreakLines records index ranges over it in lines_, and Layout turns each range into positioned
// quads. Decoding must come first, since BreakLines and Width read codepoints_ rather than the
// string. LineWidth overwrites codepoints_ but leaves lines_ alone, so the ranges match the
// decoded text only within Layout itself.
void Decode(std::string_view text, std::vector<uint32_t>& out) {
    out.clear();
    for (size_t pos = 0; pos < text.size();) out.push_back(NextCodepoint(text, pos));
}

}  // namespace

// Kerning is added only for pairs inside [begin, end), so a line's last glyph is not kerned
// against the next line. Layout moves its pen by the same steps; change both together or alignment
// drifts from what is drawn.
float TextLayouter::Width(const FontAtlas& font, size_t begin, size_t end, float scale) const {
    float w = 0;
    for (size_t i = begin; i < end; ++i) {
        const Glyph* g = font.Find(codepoints_[i]);
        if (g == nullptr) continue;
        w += g->advance;
        if (i + 1 < end) w += font.Kerning(codepoints_[i], codepoints_[i + 1]);
    }
    return w * scale;
}

// Greedy: each line takes words while they fit. A word longer than the box keeps a line
// to itself and overflows rather than being cut.
void TextLayouter::BreakLines(const FontAtlas& font, float maxWidth, float scale) {
    lines_.clear();
    size_t begin = 0;
    const size_t n = codepoints_.size();
    // `<=` lets a text ending in a newline, or an empty one, still give a last empty line: "a\n"
    // yields [0,1) and [2,2).
    while (begin <= n) {
        size_t end = begin;
        while (end < n && codepoints_[end] != '\n') ++end;
        // [begin, end) is one paragraph; split it at spaces.
        size_t lineStart = begin;
        // A maxWidth of zero or less turns wrapping off.
        while (maxWidth > 0 && Width(font, lineStart, end, scale) > maxWidth) {
            size_t cut = lineStart, space = lineStart;
            for (size_t i = lineStart; i < end; ++i) {
                if (codepoints_[i] != ' ') continue;
                // With every advance 1, no kerning and maxWidth 5, "aa bb cc" fits up to the
                // spaces at 2 and 5, giving [0,5) and [6,8).
                if (Width(font, lineStart, i, scale) > maxWidth) break;
                space = i;
            }
            if (space == lineStart) {  // the first word alone is too wide
                for (cut = lineStart; cut < end && codepoints_[cut] != ' '; ++cut) {
                }
                if (cut == end) break;
                space = cut;
            }
            lines_.emplace_back(lineStart, space);
            // The space at the break belongs to neither line, and stepping past it guarantees
            // progress.
            lineStart = space + 1;
        }
        lines_.emplace_back(lineStart, end);
        begin = end + 1;
    }
}

float TextLayouter::LineWidth(const FontAtlas& font, std::string_view text, float px) {
    if (!font.loaded()) return 0;
    Decode(text, codepoints_);
    return Width(font, 0, codepoints_.size(), px / FontAtlas::kBasePx);
}

void TextLayouter::Layout(const FontAtlas& font, std::string_view text, const TextBox& box,
                          std::vector<GlyphQuad>& out) {
    // Cleared before the early return so that lineCount() gives 0 when nothing is laid out.
    lines_.clear();
    if (!font.loaded() || text.empty() || box.px <= 0) return;
    const float scale = box.px / FontAtlas::kBasePx;
    Decode(text, codepoints_);
    BreakLines(font, box.w, scale);

    const float lineHeight = font.lineHeight() * scale;
    // The block of lines is centred on the box; each line's ink sits between ascent and descent.
    const float blockTop =
        box.y + box.h * 0.5f + lineHeight * static_cast<float>(lines_.size()) * 0.5f;
    const float inkGap = (lineHeight - (font.ascent() - font.descent()) * scale) * 0.5f;
    // For one line in a box at y 0 and 40 high, with scaled line height 20, ascent 12 and descent
    // -4: blockTop is 30, inkGap 2 and the baseline 16, so the ink spans 12 to 28 around the
    // centre, 20.
    float baseline = blockTop - inkGap - font.ascent() * scale;
    for (const auto& [begin, end] : lines_) {
        float width = Width(font, begin, end, scale);
        float pen = box.x;
        if (box.align == UiTextAlign::Center) pen = box.x + (box.w - width) * 0.5f;
        if (box.align == UiTextAlign::Right) pen = box.x + box.w - width;
        for (size_t i = begin; i < end; ++i) {
            const Glyph* g = font.Find(codepoints_[i]);
            if (g == nullptr) continue;
            if (g->visible())
                out.push_back({pen + g->x0 * scale, baseline + g->y0 * scale, pen + g->x1 * scale,
                               baseline + g->y1 * scale, g->u0, g->v0, g->u1, g->v1});
            // Glyphs that are not visible still move the pen.
            pen += g->advance * scale;
            if (i + 1 < end) pen += font.Kerning(codepoints_[i], codepoints_[i + 1]) * scale;
        }
        baseline -= lineHeight;
    }
}

}  // namespace platform::render
