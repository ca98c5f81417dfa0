// SPDX-License-Identifier: MIT
// The font atlas rasterised on a thread while the game boots: the same atlas as a plain load,
// and every way of ending the load early is safe.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/render/FontAtlas.h"
#include "support/TestSupport.h"

using platform::render::FontAtlas;

namespace {

constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class FontLoadingTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        if (!std::filesystem::exists(kFontPath))
            GTEST_SKIP() << "DejaVu Sans not installed (fonts-dejavu-core)";
    }
};

TEST_F(FontLoadingTest, LoadingInTwoHalvesGivesTheAtlasOfAPlainLoad) {
    FontAtlas plain, halves;
    ASSERT_TRUE(plain.Load(kFontPath, "\xE2\x82\xAC"));
    ASSERT_TRUE(halves.StartLoading(kFontPath, "\xE2\x82\xAC"));
    halves.FinishLoading();
    halves.FinishLoading();  // a second finish has nothing to wait for
    ASSERT_TRUE(halves.loaded());
    EXPECT_EQ(halves.width(), plain.width());
    EXPECT_EQ(halves.height(), plain.height());
    EXPECT_TRUE(halves.pixels() == plain.pixels()) << "the same distance fields in the same places";
    for (uint32_t cp : {uint32_t{'A'}, uint32_t{'?'}, uint32_t{0xE9}, uint32_t{0x20AC}}) {
        const auto* a = plain.Find(cp);
        const auto* b = halves.Find(cp);
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(a->codepoint, b->codepoint);
        EXPECT_FLOAT_EQ(a->u0, b->u0);
        EXPECT_FLOAT_EQ(a->advance, b->advance);
    }
    EXPECT_TRUE(Lines(platform::LogLevel::Error).empty());
}

TEST_F(FontLoadingTest, EndingEarlyIsSafe) {
    {
        FontAtlas dropped;  // goes away while its worker may still run
        ASSERT_TRUE(dropped.StartLoading(kFontPath));
    }
    FontAtlas restarted;
    ASSERT_TRUE(restarted.StartLoading(kFontPath));
    ASSERT_TRUE(restarted.StartLoading(kFontPath));  // waits for the first before starting again
    restarted.FinishLoading();
    EXPECT_TRUE(restarted.loaded());

    FontAtlas never;
    never.FinishLoading();  // nothing started: nothing to wait for
    EXPECT_FALSE(never.loaded());

    FontAtlas missing;
    EXPECT_FALSE(missing.StartLoading("/nonexistent/font.ttf"));
    missing.FinishLoading();
    EXPECT_FALSE(missing.loaded());
    EXPECT_EQ(Lines(platform::LogLevel::Error).size(), 1u) << "only the missing font";
}

}  // namespace
