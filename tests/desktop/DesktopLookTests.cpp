// The island as the desktop draws it, against a reference picture: a fault in the renderer
// (a kind of solid left out, a wrong matrix or colour, a pass drawn in the wrong order) moves
// many pixels, while the software rasteriser's edge rounding moves a few.
//
// The reference is the crew scene at 540x960, halved by averaging 2x2 blocks. When the island's
// look changes on purpose, write a new one with
//   LIFTOFF_UPDATE_REFERENCE=1 build-test/tests/desktop_tests --gtest_filter='DesktopLook*'
// and look at it before committing it.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <gtest/gtest.h>
#include <signal.h>
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

fs::path GameBinary() {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return self.parent_path().parent_path() / "apps" / "desktop" / "liftoff";
}

fs::path ReferencePicture() {
    return fs::path(__FILE__).parent_path() / "reference" / "crew-scene-540x960-half.png";
}

std::string Quote(const std::string& s) {
    return "'" + s + "'";
}

bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path != nullptr ? path : "");
    for (std::string d; std::getline(dirs, d, ':');)
        if (!d.empty() && access((fs::path(d) / program).c_str(), X_OK) == 0) return true;
    return false;
}

// A private X server on a display it picks itself, as the other desktop tests start one.
class PrivateDisplay {
  public:
    bool Start() {
        int fds[2];
        if (pipe(fds) != 0) return false;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1080x1920x24",
                   "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        if (pid_ < 0) {
            close(fds[0]);
            return false;
        }
        std::string number;
        char c = 0;
        while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        display_ = ":" + number;
        return !number.empty();
    }
    ~PrivateDisplay() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    const std::string& display() const { return display_; }

  private:
    pid_t pid_ = -1;
    std::string display_;
};

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
};

bool Load(const fs::path& file, Picture& out) {
    int n = 0;
    unsigned char* px = stbi_load(file.c_str(), &out.width, &out.height, &n, 3);
    if (px == nullptr) return false;
    out.rgb.assign(px, px + static_cast<size_t>(out.width) * out.height * 3);
    stbi_image_free(px);
    return true;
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

class DesktopLookTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!fs::exists(GameBinary())) GTEST_SKIP() << "liftoff not built";
        if (!OnPath("Xvfb")) GTEST_SKIP() << "Xvfb not installed: desktop look test skipped";
        dir_ = fs::temp_directory_path() / ("liftoff-look-test-" + std::to_string(getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        if (!dir_.empty()) fs::remove_all(dir_, ec);
    }
    fs::path dir_;
};

TEST_F(DesktopLookTest, TheCrewSceneLooksAsItsReference) {
    PrivateDisplay x;
    ASSERT_TRUE(x.Start()) << "Xvfb did not start";
    fs::path shot = dir_ / "crew.png";
    // Leaks of the GL driver at exit are not ours (see the other desktop tests).
    std::string cmd = "cd " + Quote(dir_.string()) +
                      " && env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=" + x.display() +
                      " LIBGL_ALWAYS_SOFTWARE=1 XDG_DATA_HOME=" + Quote(dir_.string()) +
                      " ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" " +
                      Quote(GameBinary().string()) +
                      " --crew-scene --size 540x960 --screenshot crew.png --frames 20"
                      " >/dev/null 2>" +
                      Quote((dir_ / "stderr.txt").string());
    int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the game failed: " << cmd;

    Picture full;
    ASSERT_TRUE(Load(shot, full)) << "no readable crew.png";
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
    ASSERT_TRUE(Load(ReferencePicture(), ref)) << "no reference at " << ReferencePicture();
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
