// SPDX-License-Identifier: MIT
// Frames read back bottom row first come out as upright PNG files.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <filesystem>

#include "platform/render/Png.h"
#include "support/TestSupport.h"

namespace {

// Builds tiny RGBA frames by hand, writes them as PNG and decodes the files with stb_image to see
// where each pixel landed. Row 0 of a frame is its bottom row, so it has to come back as the last
// row of the file. The opaque writer also changes the caller's buffer, which is checked separately
// from the file.
class PngTest : public GameTest {};

TEST_F(PngTest, WritesTheBottomRowLast) {
    // 2 x 3, rows bottom up: red, green, blue.
    std::vector<uint8_t> rgba;
    // Each row lights a single channel, so one byte is enough to tell which row a pixel came from.
    for (uint8_t row : {0, 1, 2})
        for (int x = 0; x < 2; ++x)
            rgba.insert(rgba.end(), {static_cast<uint8_t>(row == 0 ? 255 : 0),
                                     static_cast<uint8_t>(row == 1 ? 255 : 0),
                                     static_cast<uint8_t>(row == 2 ? 255 : 0), 255});
    auto path = std::filesystem::temp_directory_path() / "liftoff-png-test.png";
    ASSERT_TRUE(platform::render::WritePngBottomUp(path.string(), 2, 3, rgba));
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(path.string().c_str(), &w, &h, &n, 4);
    ASSERT_NE(px, nullptr);
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 3);
    EXPECT_EQ(px[2], 255);          // top row: blue
    // Two rows of two pixels at four bytes each put the third row at offset 16.
    EXPECT_EQ(px[2 * 2 * 4], 255);  // bottom row: red
    stbi_image_free(px);
    std::filesystem::remove(path);
}

// An opaque frame loses its alpha on the way: the file holds three channels, upright, and the
// colours as they were.
TEST_F(PngTest, AnOpaqueFrameIsWrittenWithoutItsAlpha) {
    std::vector<uint8_t> rgba;
    // Every pixel is unique, so swapped rows, columns or channels show up: row 2, x 1 is {21, 102,
    // 201}.
    for (uint8_t row : {0, 1, 2})
        for (uint8_t x = 0; x < 2; ++x)
            rgba.insert(rgba.end(),
                        {static_cast<uint8_t>(10 * row + x), static_cast<uint8_t>(100 + row),
                         static_cast<uint8_t>(200 + x), 255});
    auto path = std::filesystem::temp_directory_path() / "liftoff-png-opaque-test.png";
    ASSERT_TRUE(platform::render::WriteOpaquePngBottomUp(path.string(), 2, 3, rgba));
    // Six pixels shrink from 24 bytes to 18, so after a successful write the buffer is no longer
    // RGBA.
    EXPECT_EQ(rgba.size(), 2u * 3 * 3) << "the alpha dropped in place";
    int w = 0, h = 0, n = 0;
    // Asking for 0 channels returns the pixels as the file stores them, which is why the loop
    // below steps by 3.
    unsigned char* px = stbi_load(path.string().c_str(), &w, &h, &n, 0);
    ASSERT_NE(px, nullptr);
    EXPECT_EQ(n, 3);
    ASSERT_EQ(w, 2);
    ASSERT_EQ(h, 3);
    for (int y = 0; y < 3; ++y) {
        const int row = 2 - y;  // the file's top row is the frame's last
        for (int x = 0; x < 2; ++x) {
            const unsigned char* p = px + (y * 2 + x) * 3;
            EXPECT_EQ(p[0], 10 * row + x) << "at " << x << "," << y;
            EXPECT_EQ(p[1], 100 + row) << "at " << x << "," << y;
            EXPECT_EQ(p[2], 200 + x) << "at " << x << "," << y;
        }
    }
    stbi_image_free(px);
    std::filesystem::remove(path);

    // Twelve bytes would fit 2 x 2 without alpha, but the writer expects RGBA and needs 16.
    std::vector<uint8_t> tooShort(4 * 3, 255);
    EXPECT_FALSE(platform::render::WriteOpaquePngBottomUp(path.string(), 2, 2, tooShort));
    EXPECT_EQ(tooShort.size(), 4u * 3) << "left as it was";
    EXPECT_EQ(Lines(platform::LogLevel::Error).size(), 1u);
}

TEST_F(PngTest, FailuresAreLoggedNotThrown) {
    std::vector<uint8_t> rgba(4 * 4, 255);
    // The buffer fits 2 x 2 exactly, so only the absent directory can make this call fail.
    EXPECT_FALSE(platform::render::WritePngBottomUp("/nonexistent-dir/x.png", 2, 2, rgba));
    EXPECT_FALSE(platform::render::WritePngBottomUp("/tmp/never.png", 3, 3, rgba));  // too short
    EXPECT_EQ(Lines(platform::LogLevel::Error).size(), 2u);
    EXPECT_FALSE(std::filesystem::exists("/tmp/never.png"));
}

}  // namespace
