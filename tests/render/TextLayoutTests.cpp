// SPDX-License-Identifier: MIT
// Labels laid out with the real interface font: alignment, wrapping, stand-in glyphs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "platform/render/FontAtlas.h"
#include "platform/render/TextLayout.h"
#include "support/TestSupport.h"

using platform::UiTextAlign;
using platform::render::FontAtlas;
using platform::render::GlyphQuad;
using platform::render::NextCodepoint;
using platform::render::TextBox;
using platform::render::TextLayouter;

namespace {

// Lays out short strings with a real font and checks the resulting quads by their count, their
// combined extents and the number of lines. The font is loaded into one static atlas, while each
// test gets its own layouter and quad list; tests that need the font are skipped when it is not
// installed. The missing-font and UTF-8 tests run without it.
constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Starts inside out, so the first quad replaces every bound; with no quads, left stays greater
// than right.
struct Ink {
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
};

Ink InkOf(const std::vector<GlyphQuad>& quads) {
    Ink ink;
    for (const auto& q : quads) {
        ink.left = std::min(ink.left, q.x0);
        ink.right = std::max(ink.right, q.x1);
        ink.bottom = std::min(ink.bottom, q.y0);
        ink.top = std::max(ink.top, q.y1);
    }
    return ink;
}

class TextLayoutTest : public GameTest {
  protected:
    // Runs once for this suite and once more for TextAlignTest, which inherits it; both runs load
    // into the same static atlas.
    static void SetUpTestSuite() {
        if (std::filesystem::exists(kFontPath)) font_.Load(kFontPath);
    }
    void SetUp() override {
        GameTest::SetUp();
        // A skip raised in SetUp keeps the test body from running, so no test using this fixture
        // meets an unloaded atlas.
        if (!font_.loaded()) GTEST_SKIP() << "DejaVu Sans not installed (fonts-dejavu-core)";
    }
    static FontAtlas font_;
    TextLayouter layouter_;
    std::vector<GlyphQuad> quads_;
};

FontAtlas TextLayoutTest::font_;

// Glyph outlines carry a few pixels of distance field around them.
constexpr float kPad = FontAtlas::kSpreadPx * 0.5f + 2.0f;

struct AlignCase {
    UiTextAlign align;
    const char* name;
};

// Inherits the font check as well, so the alignment cases are skipped with the rest when there is
// no font.
class TextAlignTest : public TextLayoutTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlignTest, PlacesTheLineAtItsSideAndCentresItVertically) {
    const TextBox box{100, 200, 400, 80, 20, GetParam().align};
    layouter_.Layout(font_, "Wood 120", box, quads_);
    // An assertion, because the extents of an empty list would be meaningless below.
    ASSERT_EQ(quads_.size(), 7u);  // the space draws nothing
    Ink ink = InkOf(quads_);
    // The box spans x 100 to 500, so the ink should start near 100, centre near 300 or end near
    // 500.
    switch (GetParam().align) {
        case UiTextAlign::Left:
            EXPECT_NEAR(ink.left, box.x, kPad);
            break;
        case UiTextAlign::Center:
            EXPECT_NEAR((ink.left + ink.right) * 0.5f, box.x + box.w * 0.5f, kPad);
            break;
        case UiTextAlign::Right:
            EXPECT_NEAR(ink.right, box.x + box.w, kPad);
            break;
    }
    // The middle is 200 + 40 = 240. A quarter of the font size, 5 pixels here, is allowed on top
    // of the padding because the ink of capitals and digits need not be centred within the line.
    EXPECT_NEAR((ink.bottom + ink.top) * 0.5f, box.y + box.h * 0.5f, 0.25f * box.px + kPad);
}

INSTANTIATE_TEST_SUITE_P(Alignments, TextAlignTest,
                         ::testing::Values(AlignCase{UiTextAlign::Left, "Left"},
                                           AlignCase{UiTextAlign::Center, "Center"},
                                           AlignCase{UiTextAlign::Right, "Right"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextLayoutTest, WrapsLongTextAtSpacesInsideTheBox) {
    const char* text = "Workers gather wood and stone, craft parts and build the pad";
    const TextBox box{0, 0, 200, 300, 20, UiTextAlign::Left};
    layouter_.Layout(font_, text, box, quads_);
    EXPECT_GT(layouter_.lineCount(), 2u);
    Ink ink = InkOf(quads_);
    // The box starts at x 0, so its width is also its right edge.
    EXPECT_LE(ink.right, box.w + kPad);
    // Nothing lost or cut: one quad per non-space character.
    size_t letters = std::count_if(text, text + std::strlen(text), [](char c) { return c != ' '; });
    EXPECT_EQ(quads_.size(), letters);
    // Line height is measured at kBasePx and scaled to 20 pixels. Three or more lines put at least
    // two line steps between the first and last baselines, so the ink must be taller than that;
    // lines drawn over each other would fail.
    EXPECT_LT(ink.bottom, ink.top - 2 * font_.lineHeight() * box.px / FontAtlas::kBasePx);
}

TEST_F(TextLayoutTest, BreaksAtNewlinesAndLetsAnOverlongWordOverflow) {
    layouter_.Layout(font_, "Tower\nLevel 3", {0, 0, 1000, 100, 20, UiTextAlign::Left}, quads_);
    EXPECT_EQ(layouter_.lineCount(), 2u);
    // Cleared so that the count of 20 below belongs to the second text alone.
    quads_.clear();
    layouter_.Layout(font_, "Supercalifragilistic", {0, 0, 30, 100, 20, UiTextAlign::Left}, quads_);
    // The word has no space to break at, so it stays on one line with all 20 letters kept. The
    // count also shows that lineCount describes the latest layout, not a running total.
    EXPECT_EQ(layouter_.lineCount(), 1u);
    EXPECT_EQ(quads_.size(), 20u);
}

TEST_F(TextLayoutTest, ScalesWithTheFontSize) {
    float small = layouter_.LineWidth(font_, "Smelter", 16);
    float large = layouter_.LineWidth(font_, "Smelter", 48);
    // Without this, two zero widths would pass the ratio check below.
    EXPECT_GT(small, 0);
    EXPECT_NEAR(large, small * 3, 0.01f * large);
}

TEST_F(TextLayoutTest, CharactersTheFontLacksShowTheStandIn) {
    const auto* standIn = font_.Find('?');
    ASSERT_NE(standIn, nullptr);
    // Compares pointers: a lookup that fails must return the very glyph stored for '?', not a
    // copy.
    EXPECT_EQ(font_.Find(0x4E2D), standIn);  // a CJK character
    EXPECT_NE(font_.Find(0xE9), standIn);    // é is there
    layouter_.Layout(font_, "\xE4\xB8\xAD", {0, 0, 100, 40, 20, UiTextAlign::Left}, quads_);
    EXPECT_EQ(quads_.size(), 1u);
}

class FontAtlasTest : public GameTest {};

TEST_F(FontAtlasTest, AMissingFontLogsAnErrorAndLaysOutNothing) {
    FontAtlas font;
    EXPECT_FALSE(font.Load("/nonexistent/font.ttf"));
    EXPECT_FALSE(font.loaded());
    // Without a font there is no '?' to fall back on, so the lookup gives null and the layout has
    // to cope with that.
    EXPECT_EQ(font.Find('A'), nullptr);
    TextLayouter layouter;
    std::vector<GlyphQuad> quads;
    layouter.Layout(font, "Hello", {0, 0, 100, 40, 20, UiTextAlign::Left}, quads);
    EXPECT_TRUE(quads.empty());
    // The failed load, the lookup and the layout together leave a single error line.
    ASSERT_EQ(Lines(platform::LogLevel::Error).size(), 1u);
}

struct Utf8Case {
    const char* bytes;
    std::vector<uint32_t> codepoints;
};

TEST(Utf8Test, DecodesCharactersAndReplacesMalformedBytesOneByOne) {
    // For example, C3 A9 gives 3 * 64 + 0x29 = 0xE9. Some literals are split in two because an 'a'
    // straight after a hex escape would be read as another hex digit.
    const Utf8Case cases[] = {
        {"Az", {'A', 'z'}},
        {"caf\xC3\xA9", {'c', 'a', 'f', 0xE9}},
        {"\xE2\x82\xAC", {0x20AC}},
        {"\xF0\x9F\x9A\x80", {0x1F680}},
        {"\xE2\x82", {0xFFFD, 0xFFFD}},  // cut short
        {"\x80"
         "a",
         {0xFFFD, 'a'}},  // stray continuation byte
        {"\xC3"
         "a",
         {0xFFFD, 'a'}},  // lead byte without its continuation
    };
    for (const auto& c : cases) {
        std::string_view s = c.bytes;
        std::vector<uint32_t> got;
        // NextCodepoint moves pos forward itself; it must consume at least one byte even on
        // malformed input, or this loop would never end.
        for (size_t pos = 0; pos < s.size();) got.push_back(NextCodepoint(s, pos));
        EXPECT_EQ(got, c.codepoints) << "for bytes of \"" << c.bytes << "\"";
    }
}

}  // namespace
