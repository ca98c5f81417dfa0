// SPDX-License-Identifier: MIT
#pragma once
// One font, rasterised once at start into a single-channel texture of signed distances, so
// one set of glyphs stays sharp at every size the interface asks for.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace platform::render {

struct Glyph {
    uint32_t codepoint = 0;
    float advance = 0;     // pen movement, base pixels
    float x0 = 0, y0 = 0;  // quad from the pen on the baseline, y up, base pixels
    float x1 = 0, y1 = 0;
    float u0 = 0, v0 = 0;  // texture corners of (x0, y0) and (x1, y1)
    float u1 = 0, v1 = 0;
    bool visible() const { return x1 > x0; }
};

class FontAtlas {
  public:
    // The size glyphs are rasterised at; text of other sizes scales these.
    static constexpr float kBasePx = 40.0f;
    // Distances are stored within this many base pixels of the outline.
    static constexpr int kSpreadPx = 6;
    static constexpr unsigned char kEdgeValue = 128;

    FontAtlas();
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    // Rasterises Latin text and common symbols, plus every character of `extraText`.
    // Returns false (with an error line) if the font cannot be read; the atlas stays empty.
    bool Load(const std::string& ttfPath, std::string_view extraText = {});
    // The same in two halves, so the rasterising (some 50 ms) runs on a thread of its own while
    // the game boots: Start reads the font (false, with the error line, if it cannot); nothing
    // of the atlas may be read until Finish has returned. Finish without Start does nothing.
    bool StartLoading(const std::string& ttfPath, std::string_view extraText = {});
    void FinishLoading();
    bool loaded() const { return !glyphs_.empty(); }

    // The glyph for a character, or the stand-in '?' when the font lacks it; null if empty.
    const Glyph* Find(uint32_t codepoint) const;
    float Kerning(uint32_t left, uint32_t right) const;  // base pixels

    float ascent() const { return ascent_; }    // base pixels above the baseline
    float descent() const { return descent_; }  // below, negative
    float lineHeight() const { return ascent_ - descent_ + lineGap_; }

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }  // row 0 is v = 0

  private:
    struct Font;
    bool AddGlyph(uint32_t codepoint);
    void Rasterise(const std::string& extraText);
    bool Pack();  // false if the atlas ran out of room

    std::thread worker_;  // rasterising between Start and Finish
    bool atlasFull_ = false;

    std::unique_ptr<Font> font_;
    std::vector<Glyph> glyphs_;  // sorted by codepoint
    float ascent_ = 0, descent_ = 0, lineGap_ = 0;
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
};

// Decodes the next character of UTF-8 text at `pos` and moves past it; malformed bytes
// come out as U+FFFD one byte at a time.
uint32_t NextCodepoint(std::string_view text, size_t& pos);

}  // namespace platform::render
