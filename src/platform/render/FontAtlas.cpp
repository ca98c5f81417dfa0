// SPDX-License-Identifier: MIT
#include "platform/render/FontAtlas.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "platform/core/Log.h"

namespace platform::render {
namespace {

// Turns a TrueType font into one texture of distance-field glyphs and answers lookups in it.
// StartLoading reads the font and its metrics on the caller's thread; Rasterise then gathers
// glyphs through AddGlyph and places them with Pack, on a worker thread or, in a browser build
// without threads, at once. Until FinishLoading has joined the worker, the glyph table and the
// pixels are the worker's to write, so that call must come before Find. Find relies on the table
// being sorted by codepoint, which is Rasterise's last step.
constexpr uint32_t kReplacement = 0xFFFD;
constexpr int kAtlasWidth = 1024;
constexpr int kMaxAtlasHeight = 4096;
constexpr int kGap = 1;  // texels between glyphs so filtering does not bleed

// Printable ASCII, Latin-1, and the punctuation and signs game texts tend to use.
const uint32_t kBaseRanges[][2] = {
    {0x20, 0x7E},     {0xA0, 0xFF},     {0x2010, 0x2027}, {0x20AC, 0x20AC}, {0x2190, 0x2193},
    {0x2605, 0x2606}, {0x2713, 0x2717}, {0x25B2, 0x25BC}, {0x2665, 0x2665},
};

// A file that cannot be opened gives an empty vector, which StartLoading takes as a failed load.
std::vector<unsigned char> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

// info points into data, so the two must live together and data must not be resized once the font
// is initialised.
struct FontAtlas::Font {
    std::vector<unsigned char> data;  // stb reads the font in place
    stbtt_fontinfo info{};
    float scale = 1;
    // Rasterised glyphs waiting for their place in the atlas.
    struct Pending {
        // An index, not a pointer, since glyphs_ may move its elements as it grows. It holds only
        // until glyphs_ is sorted.
        size_t glyph;
        int w, h;
        std::vector<uint8_t> sdf;
    };
    std::vector<Pending> pending;
};

FontAtlas::FontAtlas() = default;
FontAtlas::~FontAtlas() {
    // The worker uses this object, and destroying a thread that is still joinable would end the
    // program.
    if (worker_.joinable()) worker_.join();
}

// Reads one UTF-8 character at pos, which must be below s.size(). Each path moves pos on by at
// least one byte, so a loop over any text comes to its end.
uint32_t NextCodepoint(std::string_view s, size_t& pos) {
    auto b0 = static_cast<unsigned char>(s[pos]);
    if (b0 < 0x80) {
        ++pos;
        return b0;
    }
    size_t extra = 0;
    uint32_t cp = 0;
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        cp = b0 & 0x1Fu;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        cp = b0 & 0x0Fu;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        cp = b0 & 0x07u;
    }
    // No extra bytes here means a byte that cannot start a character; otherwise the text ends
    // before the sequence does. Both give the replacement character.
    if (extra == 0 || pos + extra >= s.size()) {
        ++pos;
        return kReplacement;
    }
    for (size_t i = 1; i <= extra; ++i) {
        auto b = static_cast<unsigned char>(s[pos + i]);
        if ((b & 0xC0) != 0x80) {
            // Only the first byte is skipped, so the byte that broke the sequence is read again as
            // a possible start of its own.
            ++pos;
            return kReplacement;
        }
        // Each following byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC, the euro
        // sign.
        cp = (cp << 6) | (b & 0x3Fu);
    }
    pos += extra + 1;
    return cp;
}

bool FontAtlas::Load(const std::string& ttfPath, std::string_view extraText) {
    bool ok = StartLoading(ttfPath, extraText);
    FinishLoading();
    return ok;
}

bool FontAtlas::StartLoading(const std::string& ttfPath, std::string_view extraText) {
    // An earlier worker may still be writing to the members cleared below, so it is joined first.
    FinishLoading();
    glyphs_.clear();
    pixels_.clear();
    atlasFull_ = false;
    auto font = std::make_unique<Font>();
    font->data = ReadFile(ttfPath);
    if (font->data.empty() ||
        stbtt_InitFont(&font->info, font->data.data(),
                       stbtt_GetFontOffsetForIndex(font->data.data(), 0)) == 0) {
        Log::Error("Font: cannot read " + ttfPath + "; texts are not drawn");
        return false;
    }
    // Moving the pointer leaves the Font where it is, so what info points to stays valid.
    font_ = std::move(font);
    font_->scale = stbtt_ScaleForPixelHeight(&font_->info, kBasePx);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&font_->info, &ascent, &descent, &gap);
    ascent_ = static_cast<float>(ascent) * font_->scale;
    descent_ = static_cast<float>(descent) * font_->scale;
    lineGap_ = static_cast<float>(gap) * font_->scale;
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    // A browser page without threads: rasterised here, at once.
    Rasterise(std::string(extraText));
    if (atlasFull_) Log::Error("Font: the glyph atlas is full; some characters are not drawn");
#else
    // The worker touches only this atlas and logs nothing (the log is the main thread's).
    worker_ = std::thread([this, extra = std::string(extraText)] { Rasterise(extra); });
#endif
    return true;
}

void FontAtlas::FinishLoading() {
    // Nothing was started, or it is joined already, so a repeated call does nothing and the error
    // is not logged twice.
    if (!worker_.joinable()) return;
    worker_.join();
    if (atlasFull_) Log::Error("Font: the glyph atlas is full; some characters are not drawn");
}

void FontAtlas::Rasterise(const std::string& extraText) {
    AddGlyph('?');  // the stand-in must exist whatever the font covers
    for (const auto& r : kBaseRanges)
        for (uint32_t cp = r[0]; cp <= r[1]; ++cp) AddGlyph(cp);
    for (size_t pos = 0; pos < extraText.size();) AddGlyph(NextCodepoint(extraText, pos));
    // Packing must come before the sort, since the waiting bitmaps know their glyphs by index.
    atlasFull_ = !Pack();
    std::sort(glyphs_.begin(), glyphs_.end(),
              [](const Glyph& a, const Glyph& b) { return a.codepoint < b.codepoint; });
}

// True means the codepoint has an entry, new or old, so overlapping ranges and repeated letters of
// the extra text add nothing twice.
bool FontAtlas::AddGlyph(uint32_t codepoint) {
    if (codepoint < 0x20) return false;
    for (const Glyph& g : glyphs_)
        if (g.codepoint == codepoint) return true;
    auto cp = static_cast<int>(codepoint);
    // Characters the font lacks fall back to '?' at draw time instead of an empty box.
    if (codepoint != '?' && stbtt_FindGlyphIndex(&font_->info, cp) == 0) return false;
    Glyph g;
    g.codepoint = codepoint;
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&font_->info, cp, &advance, &bearing);
    g.advance = static_cast<float>(advance) * font_->scale;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    // The field holds kEdgeValue on the outline and falls to 0 at kSpreadPx outside it, which is
    // what the quotient of the two sets.
    unsigned char* sdf =
        stbtt_GetCodepointSDF(&font_->info, font_->scale, cp, kSpreadPx, kEdgeValue,
                              static_cast<float>(kEdgeValue) / kSpreadPx, &w, &h, &xoff, &yoff);
    // Added before the bitmap is checked, so a blank glyph still has its advance.
    glyphs_.push_back(g);
    if (sdf == nullptr) return true;  // blank, like the space
    Glyph& added = glyphs_.back();
    added.x0 = static_cast<float>(xoff);
    added.x1 = static_cast<float>(xoff + w);
    // stb counts y downwards from the baseline and the glyph box counts it upwards: yoff = -30
    // with h = 40 gives y0 = -10 and y1 = 30.
    added.y0 = static_cast<float>(-(yoff + h));
    added.y1 = static_cast<float>(-yoff);
    font_->pending.push_back({glyphs_.size() - 1, w, h, std::vector<uint8_t>(sdf, sdf + w * h)});
    stbtt_FreeSDF(sdf, nullptr);
    return true;
}

// Shelves, tallest glyphs first, in a texture as wide as kAtlasWidth and as tall as needed.
bool FontAtlas::Pack() {
    bool fits = true;
    auto& pending = font_->pending;
    // Sorted before the places are given out, because places[i] belongs to pending[i] from here
    // on.
    std::sort(pending.begin(), pending.end(),
              [](const Font::Pending& a, const Font::Pending& b) { return a.h > b.h; });
    struct Place {
        int x, y;
    };
    std::vector<Place> places;
    places.reserve(pending.size());
    int x = kGap, y = kGap, shelf = 0;
    for (const auto& p : pending) {
        // A glyph that would pass the right edge starts a new shelf: at x = 1000 a width of 23
        // just fits in 1024, while 30 does not.
        if (x + p.w + kGap > kAtlasWidth) {
            x = kGap;
            y += shelf + kGap;
            shelf = 0;
        }
        places.push_back({x, y});
        x += p.w + kGap;
        shelf = std::max(shelf, p.h);
    }
    int needed = y + shelf + kGap;
    // Doubled from 64 until the shelves fit or the limit is reached: 700 needed rows give 1024.
    height_ = 64;
    while (height_ < needed && height_ < kMaxAtlasHeight) height_ *= 2;
    width_ = kAtlasWidth;
    // Zero is the field's value far outside an outline, so the gaps draw as nothing.
    pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0);
    for (size_t i = 0; i < pending.size(); ++i) {
        const auto& p = pending[i];
        Glyph& g = glyphs_[p.glyph];
        if (places[i].y + p.h > height_) {
            fits = false;
            // Zero width draws nothing but keeps the advance. The loop goes on, as a shorter glyph
            // of the same shelf may still fit.
            g.x1 = g.x0;
            continue;
        }
        for (int row = 0; row < p.h; ++row)
            std::copy_n(&p.sdf[static_cast<size_t>(row * p.w)], p.w,
                        &pixels_[static_cast<size_t>((places[i].y + row) * width_ + places[i].x)]);
        // Bitmap rows run downwards from the glyph's top, which is y1.
        g.u0 = static_cast<float>(places[i].x) / static_cast<float>(width_);
        g.u1 = static_cast<float>(places[i].x + p.w) / static_cast<float>(width_);
        g.v1 = static_cast<float>(places[i].y) / static_cast<float>(height_);
        g.v0 = static_cast<float>(places[i].y + p.h) / static_cast<float>(height_);
    }
    pending.clear();
    pending.shrink_to_fit();
    return fits;
}

const Glyph* FontAtlas::Find(uint32_t codepoint) const {
    auto less = [](const Glyph& g, uint32_t cp) { return g.codepoint < cp; };
    auto it = std::lower_bound(glyphs_.begin(), glyphs_.end(), codepoint, less);
    if (it != glyphs_.end() && it->codepoint == codepoint) return &*it;
    // Ends the fallback: without a '?' in the table, as before the first load, the answer is null
    // and callers must allow for it.
    if (codepoint == '?') return nullptr;
    return Find('?');
}

float FontAtlas::Kerning(uint32_t left, uint32_t right) const {
    // Without a font there is nothing to ask; otherwise the result is in pixels at kBasePx, like
    // the advances.
    if (!font_) return 0;
    return static_cast<float>(stbtt_GetCodepointKernAdvance(&font_->info, static_cast<int>(left),
                                                            static_cast<int>(right))) *
           font_->scale;
}

}  // namespace platform::render
