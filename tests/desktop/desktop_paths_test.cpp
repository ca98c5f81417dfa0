// SPDX-License-Identifier: MIT
// Where the desktop game keeps its files (the XDG rules) and the window's kept place.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "DesktopPaths.h"
#include "WindowPlace.h"

namespace {

namespace fs = std::filesystem;

// Sets (or, without a value, clears) one variable for the test's length.
class EnvVar {
  public:
    // Copies the old value into a string before the variable is changed, since the pointer from
    // getenv may not survive setenv or unsetenv. The name is kept as a bare pointer, so it must
    // outlive the guard; the string literals used here do.
    EnvVar(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    // Guards on one variable may nest: they are destroyed in reverse order, so each puts back what
    // it found and the outermost restores the value from before the test.
    ~EnvVar() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

  private:
    const char* name_;
    // Empty when the variable was not set at all, which is kept apart from set to an empty string.
    std::optional<std::string> old_;
};

class DesktopPathsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder;
        // a leftover under a reused id is removed first.
        dir_ = fs::temp_directory_path() / ("liftoff-paths-" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "home");
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(DesktopPathsTest, RelativeOrEmptyXdgFoldersAreIgnoredForTheDefaultsUnderHome) {
    const std::string home = (dir_ / "home").string();
    EnvVar h("HOME", home);
    const struct {
        std::optional<std::string> value;
        std::string data, state;
    } cases[] = {
        {std::nullopt, home + "/.local/share/liftoff-isle", home + "/.local/state/liftoff-isle"},
        {"", home + "/.local/share/liftoff-isle", home + "/.local/state/liftoff-isle"},
        {"relative/dir", home + "/.local/share/liftoff-isle", home + "/.local/state/liftoff-isle"},
        {"/abs/x", "/abs/x/liftoff-isle", "/abs/x/liftoff-isle"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.value_or("(unset)"));
        // Both variables get the same value, so "/abs/x" yields one path for data and state alike.
        // They are restored at the end of each round.
        EnvVar data("XDG_DATA_HOME", c.value), state("XDG_STATE_HOME", c.value);
        EXPECT_EQ(DataFolder(), c.data);
        EXPECT_EQ(StateFolder(), c.state);
    }
    // Hides the HOME set by h above until the test ends. With neither variable to build on, the
    // state folder is empty.
    EnvVar noHome("HOME", std::nullopt);
    EnvVar noState("XDG_STATE_HOME", std::nullopt);
    EXPECT_EQ(StateFolder(), "");
    // With no state folder the file lands beside the save given as second argument.
    EXPECT_EQ(StateFile("liftoff.log", "/saves/save.db"), "/saves/liftoff.log");
}

TEST_F(DesktopPathsTest, StateFilesAreMadeInTheStateFolder) {
    EnvVar state("XDG_STATE_HOME", (dir_ / "state").string());
    EXPECT_EQ(StateFile("liftoff.log", "/saves/save.db"),
              (dir_ / "state/liftoff-isle/liftoff.log").string());
    // SetUp makes only "home", so this folder exists because StateFile created it.
    EXPECT_TRUE(fs::is_directory(dir_ / "state/liftoff-isle"));
}

TEST_F(DesktopPathsTest, ScreenshotsGoToThePicturesFolderElseTheStateFolder) {
    const std::string home = (dir_ / "home").string();
    EnvVar h("HOME", home);
    EnvVar state("XDG_STATE_HOME", (dir_ / "state").string());
    // Cleared so that the folders file is looked for under the test's HOME, whatever the caller's
    // environment holds.
    EnvVar config("XDG_CONFIG_HOME", std::nullopt);
    EnvVar pictures("XDG_PICTURES_DIR", std::nullopt);
    // No pictures folder anywhere: the state folder, never the working folder.
    EXPECT_EQ(PicturesFolder(), (dir_ / "state/liftoff-isle").string());
    // The user's folders file names it relative to $HOME; it counts once it exists.
    fs::create_directories(dir_ / "home/.config");
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // PicturesFolder reads it.
    std::ofstream(dir_ / "home/.config/user-dirs.dirs")
        << "# written by xdg-user-dirs-update\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    EXPECT_EQ(PicturesFolder(), (dir_ / "state/liftoff-isle").string());
    fs::create_directories(dir_ / "home/Bilder");
    EXPECT_EQ(PicturesFolder(), home + "/Bilder");
    // The environment wins; a relative value is ignored.
    fs::create_directories(dir_ / "shots");
    {
        EnvVar env("XDG_PICTURES_DIR", (dir_ / "shots").string());
        EXPECT_EQ(PicturesFolder(), (dir_ / "shots").string());
    }
    // The folders file from above still stands, so the lookup falls through to it.
    EnvVar relative("XDG_PICTURES_DIR", "shots");
    EXPECT_EQ(PicturesFolder(), home + "/Bilder");
}

TEST_F(DesktopPathsTest, TheWindowsPlaceComesBackAndABrokenFileIsIgnored) {
    const std::string file = (dir_ / "window.json").string();
    EXPECT_FALSE(LoadWindowPlace(file).has_value());
    WindowPlace place;
    place.width = 1280;
    place.height = 720;
    place.x = -1200;  // a monitor left of the main one
    place.y = 40;
    place.fullscreen = true;
    ASSERT_TRUE(SaveWindowPlace(file, place));
    EXPECT_FALSE(fs::exists(file + ".new"));
    const std::optional<WindowPlace> back = LoadWindowPlace(file);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->width, 1280);
    EXPECT_EQ(back->height, 720);
    EXPECT_EQ(back->x, -1200);
    EXPECT_EQ(back->y, 40);
    EXPECT_TRUE(back->fullscreen);

    // In order: empty, not JSON, not an object, no height, a width too small, a height too large,
    // and a width given as a string.
    for (const char* broken :
         {"", "not json", "[]", R"({"width":1280})", R"({"width":10,"height":720})",
          R"({"width":1280,"height":1e9})", R"({"width":"1280","height":720})"}) {
        SCOPED_TRACE(broken);
        std::ofstream(file, std::ios::trunc) << broken;
        EXPECT_FALSE(LoadWindowPlace(file).has_value());
    }
    // A corner beyond any desk of monitors is dropped for the centre; the size stays.
    std::ofstream(file, std::ios::trunc) << R"({"width":800,"height":600,"x":1e12,"y":3})";
    // The y of 3 is fine by itself, but it goes with the x of 1e12: a corner is kept whole or not
    // at all.
    const std::optional<WindowPlace> centred = LoadWindowPlace(file);
    ASSERT_TRUE(centred.has_value());
    EXPECT_EQ(centred->width, 800);
    EXPECT_FALSE(centred->x.has_value());
    EXPECT_FALSE(centred->y.has_value());
}

}  // namespace
