// SPDX-License-Identifier: MIT
// The island as the desktop draws it, against a reference picture: a fault in the renderer
// (a kind of solid left out, a wrong matrix or colour, a pass drawn in the wrong order) moves
// many pixels, while the software rasteriser's edge rounding moves a few.
//
// The reference is the crew scene at 540x960, halved by averaging 2x2 blocks. When the island's
// look changes on purpose, write a new one with
//   LIFTOFF_UPDATE_REFERENCE=1 build-test/tests/desktop_tests --gtest_filter='DesktopLook*'
// and look at it before committing it.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "desktop/DesktopTestSupport.h"

namespace fs = std::filesystem;

namespace {

using namespace desktop_test;

fs::path ReferencePicture() {
    return fs::path(__FILE__).parent_path() / "reference" / "crew-scene-540x960-half.png";
}

Picture Halved(const Picture& p) {
    Picture h;
    h.width = p.width / 2;
    h.height = p.height / 2;
    h.rgb.resize(static_cast<size_t>(h.width) * h.height * 3);
    for (int y = 0; y < h.height; ++y)
        for (int x = 0; x < h.width; ++x)
            for (int c = 0; c < 3; ++c) {
                int sum = 0;
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx)
                        sum += p.rgb[((2 * y + dy) * p.width + 2 * x + dx) * 3 + c];
                h.rgb[(y * h.width + x) * 3 + c] = static_cast<unsigned char>((sum + 2) / 4);
            }
    return h;
}

class DesktopLookTest : public DesktopTest {};

TEST_F(DesktopLookTest, TheCrewSceneLooksAsItsReference) {
    if (!OnPath("Xvfb")) GTEST_SKIP() << "Xvfb not installed: desktop look test skipped";
    VirtualDisplay x;
    std::string error;
    ASSERT_TRUE(x.Start(error)) << error;
    fs::path shot = dir_ / "crew.png";
    const GameRun run =
        RunGame(OnDisplayEnv(x.display(), dir_),
                "--crew-scene --size 540x960 --screenshot crew.png --frames 20", dir_);
    ASSERT_EQ(run.exitCode, 0) << "the game failed: " << run.err;

    Picture full;
    ASSERT_TRUE(full.Load(shot)) << "no readable crew.png";
    ASSERT_EQ(full.width, 540);
    ASSERT_EQ(full.height, 960);
    Picture now = Halved(full);
    if (std::getenv("LIFTOFF_UPDATE_REFERENCE") != nullptr) {
        fs::create_directories(ReferencePicture().parent_path());
        ASSERT_NE(stbi_write_png(ReferencePicture().c_str(), now.width, now.height, 3,
                                 now.rgb.data(), now.width * 3),
                  0);
        GTEST_SKIP() << "reference written to " << ReferencePicture();
    }
    Picture ref;
    ASSERT_TRUE(ref.Load(ReferencePicture())) << "no reference at " << ReferencePicture();
    ASSERT_EQ(ref.width, now.width);
    ASSERT_EQ(ref.height, now.height);

    long total = 0;
    int off = 0;  // pixels with a channel more than 32 levels away
    for (size_t i = 0; i < now.rgb.size(); i += 3) {
        int worst = 0;
        for (int c = 0; c < 3; ++c) {
            int d = std::abs(now.rgb[i + c] - ref.rgb[i + c]);
            total += d;
            worst = std::max(worst, d);
        }
        if (worst > 32) ++off;
    }
    const int pixels = now.width * now.height;
    double mean = static_cast<double>(total) / (pixels * 3.0);
    // A missing log or face is a few hundred pixels here; edge rounding stays in the tens.
    EXPECT_LT(mean, 0.5) << "mean difference per channel";
    EXPECT_LT(off, pixels / 500) << off << " of " << pixels << " pixels differ by more than 32";
    if (HasFailure()) {
        stbi_write_png((fs::temp_directory_path() / "liftoff-look-now.png").c_str(), now.width,
                       now.height, 3, now.rgb.data(), now.width * 3);
        dir_.clear();  // keep the run's files to look at
        ADD_FAILURE() << "this run's picture: "
                      << fs::temp_directory_path() / "liftoff-look-now.png"
                      << "; if the look changed on purpose, see this file's header";
    }
}

}  // namespace
