// SPDX-License-Identifier: MIT
// The desktop game played as a player plays it: real clicks and keys under a private X server,
// from a fresh save until the Axe is built. Where to click comes from the headless game laid
// out at the same screen size (its `where` command), so the test follows the layout instead of
// fixing pixel positions. Every wait is for a condition, looked at again each time the game
// writes something to its folder (a log line, a save commit, a screenshot), and at least every
// quarter second besides, so that a write the watch missed never leaves a wait hanging; it is
// bounded by a count of those looks, never by the clock.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "desktop/DesktopTestSupport.h"

namespace fs = std::filesystem;

namespace {

using namespace desktop_test;

constexpr int kWidth = 540, kHeight = 960;
const std::string kCraftButton = "Win_MainWindow/Root/Bottom/CRAFT AND BUILD/entity";
// The first cell of the craft list is the Axe's.
const std::string kAxeCraft = "Win_CraftAndBuildWindow/Root/BG/BG/Scroll/BuildCell/buttonCRART";
// The tool found: its panel, and the icon on it (a press there closes nothing).
const std::string kGetPanel = "Win_GetWindow/Root/BG/bg";
const std::string kGetIcon = "Win_GetWindow/Root/BG/bg/icon";

// The game's folder, watched for what the game writes there. A game that ends closes its log,
// which is a write too, so a wait never outlives the game.
class FolderWatch {
  public:
    FolderWatch() = default;
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;
    ~FolderWatch() {
        if (fd_ >= 0) close(fd_);
    }
    bool Start(const fs::path& dir) {
        fd_ = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
        return fd_ >= 0 &&
               inotify_add_watch(fd_, dir.c_str(), IN_CREATE | IN_MODIFY | IN_CLOSE_WRITE) >= 0;
    }
    // Waits until the game has written again, or a quarter second has passed (a look at the
    // condition costs little, and an event can be missed or never come while the game still
    // changes what is looked at); false when nothing is watched. What the test's own reads of
    // the save do is left out: they touch its shared-memory index and close its log of changes
    // (opened for writing even by a reader).
    bool NextWrite() {
        if (fd_ < 0) return false;
        alignas(inotify_event) char events[4096];
        for (;;) {
            pollfd ready{fd_, POLLIN, 0};
            const int polled = poll(&ready, 1, kLookEveryMs);
            if (polled < 0 && errno == EINTR) continue;
            if (polled == 0) return true;
            if (polled < 0) return false;
            const ssize_t n = read(fd_, events, sizeof events);
            if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
            if (n <= 0) return false;
            for (ssize_t at = 0; at < n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(events + at);
                const std::string name = e->len > 0 ? e->name : "";
                if (!ByTheTestsReads(name, e->mask)) return true;
                at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
            }
        }
    }

  private:
    static constexpr int kLookEveryMs = 250;
    static bool ByTheTestsReads(const std::string& name, uint32_t mask) {
        if (name.rfind("save.db", 0) != 0) return false;
        return name.size() >= 4 &&
               (name.compare(name.size() - 4, 4, "-shm") == 0 || (mask & ~IN_CLOSE_WRITE) == 0);
    }
    int fd_ = -1;
};

// Runs a shell command, returning its standard output.
std::string Capture(const std::string& cmd) {
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    if (p == nullptr) return out;
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    pclose(p);
    return out;
}

// A widget's place on screen, pixels from the top left.
struct Place {
    int x = 0, y = 0, w = 0, h = 0;
    std::pair<int, int> centre() const { return {x + w / 2, y + h / 2}; }
};

// The places of interface widgets, as the headless game lays them out at the desktop's size:
// a fresh game, the craft list opened, the Axe's craft pressed and the game run until the tool
// is found.
std::map<std::string, Place> LayoutFromSim(const fs::path& dir, std::string& log) {
    auto line = [](const char* command, const std::string& path) {
        return std::string(command) + " \"" + path + "\"\n";
    };
    const std::string script = "run 1\n" + line("where", kCraftButton) + line("tap", kCraftButton) +
                               "run 1\n" + line("where", kAxeCraft) + line("tap", kAxeCraft) +
                               "run 40\n" + line("where", kGetPanel) + line("where", kGetIcon);
    std::ofstream(dir / "layout.txt") << script;
    const std::string out =
        Capture(Quote(LIFTOFF_SIM_BINARY) + " --screen " + std::to_string(kWidth) + "x" +
                std::to_string(kHeight) + " --script " + Quote((dir / "layout.txt").string()) +
                " 2>" + Quote((dir / "layout-err.txt").string()));
    log = out + ReadAll(dir / "layout-err.txt");
    std::map<std::string, Place> places;
    std::stringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_object() || !j.contains("centre") || !j.value("shown", false)) continue;
        const nlohmann::json& r = j["rect"];
        auto px = [&](int i) { return static_cast<int>(r[i].get<double>()); };
        places[j["path"].get<std::string>()] = {px(0), px(1), px(2), px(3)};
    }
    return places;
}

// A saved integer, read without disturbing the game that writes the file; -1 when absent.
int SavedInt(const fs::path& save, const char* key) {
    sqlite3* db = nullptr;
    int value = -1;
    if (sqlite3_open_v2(save.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, 1000);
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?", -1, &st, nullptr) ==
            SQLITE_OK) {
            sqlite3_bind_text(st, 1, key, -1, SQLITE_STATIC);
            if (sqlite3_step(st) == SQLITE_ROW) value = sqlite3_column_int(st, 0);
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return value;
}

// The game running in its own process, its log in `dir`.
class Game {
  public:
    bool Start(const std::string& display, const fs::path& dir) {
        dir_ = dir;
        pid_ = fork();
        if (pid_ != 0) return pid_ > 0;
        if (chdir(dir.c_str()) != 0) _exit(127);
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
        setenv("DISPLAY", display.c_str(), 1);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        setenv("XDG_DATA_HOME", dir.c_str(), 1);
        // The log, analytics and the window's place go to the state folder, F12 screenshots to
        // the pictures folder: both the test's own.
        setenv("XDG_STATE_HOME", (fs::path(dir) / "state").c_str(), 1);
        setenv("XDG_PICTURES_DIR", dir.c_str(), 1);
        // The GL driver's allocations cannot be told from ours at exit; see the screenshot tests.
        std::string asan =
            std::getenv("ASAN_OPTIONS") != nullptr ? std::getenv("ASAN_OPTIONS") : "";
        setenv("ASAN_OPTIONS", (asan + ":detect_leaks=0").c_str(), 1);
        if (!freopen((dir / "stdout.txt").c_str(), "w", stdout)) _exit(127);
        if (!freopen((dir / "stderr.txt").c_str(), "w", stderr)) _exit(127);
        const std::string binary = GameBinary().string();
        const std::string size = std::to_string(kWidth) + "x" + std::to_string(kHeight);
        execl(binary.c_str(), "liftoff", "--size", size.c_str(), "--save",
              (dir / "save.db").c_str(), "--log", (dir / "liftoff.log").c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    // Asks for the orderly end as the desktop does when the window is closed (SDL turns the
    // signal into a quit) and waits for it; true when the game ended with status 0. A game that
    // has not ended after a minute of looks is killed, and that is a failure, not a hang.
    bool Stop() {
        if (pid_ <= 0) return false;
        kill(pid_, SIGTERM);
        int status = 0;
        pid_t ended = 0;
        for (int look = 0; look < 1200 && ended == 0; ++look) {
            ended = waitpid(pid_, &status, WNOHANG);
            if (ended < 0 && errno == EINTR) ended = 0;
            if (ended == 0) usleep(50 * 1000);
        }
        if (ended == 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        pid_ = -1;
        return ended > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    ~Game() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    bool running() const { return pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0; }
    // The game's exit status once it has ended by itself (looked at for at most a minute),
    // -1 when it did not end.
    int Wait() {
        int status = 0;
        for (int look = 0; look < 1200 && pid_ > 0; ++look) {
            const pid_t ended = waitpid(pid_, &status, WNOHANG);
            if (ended == pid_) {
                pid_ = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            usleep(50 * 1000);
        }
        return -1;
    }
    std::string log() const { return ReadAll(dir_ / "liftoff.log"); }
    // The log's lines that begin with `prefix` (after the level tag).
    std::vector<std::string> Lines(const std::string& prefix) const {
        std::vector<std::string> out;
        std::stringstream ss(log());
        for (std::string line; std::getline(ss, line);)
            if (line.find("] " + prefix) != std::string::npos) out.push_back(line);
        return out;
    }

  private:
    pid_t pid_ = -1;
    fs::path dir_;
};

// A screenshot's pixels, and what the test reads of a box on it.
struct Screen : Picture {
    using Picture::Picture;
    // Share of the box whose colour passes `test`; -1 for a box off the picture.
    double Share(const Place& box, const std::function<bool(int, int, int)>& test) const {
        int hits = 0, total = 0;
        for (int y = std::max(0, box.y); y < std::min(height, box.y + box.h); ++y)
            for (int x = std::max(0, box.x); x < std::min(width, box.x + box.w); ++x, ++total) {
                const unsigned char* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
                if (test(p[0], p[1], p[2])) ++hits;
            }
        return total > 0 ? static_cast<double>(hits) / total : -1;
    }
    // The box's pixels, to tell whether it changed between two pictures.
    std::vector<unsigned char> Crop(const Place& box) const {
        std::vector<unsigned char> out;
        for (int y = std::max(0, box.y); y < std::min(height, box.y + box.h); ++y)
            for (int x = std::max(0, box.x); x < std::min(width, box.x + box.w); ++x) {
                const unsigned char* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
                out.insert(out.end(), p, p + 3);
            }
        return out;
    }
};

class DesktopPlayTest : public DesktopTest {
  protected:
    void SetUp() override {
        DesktopTest::SetUp();
        if (IsSkipped()) return;
        if (!OnPath("Xvfb") || !OnPath("xdotool"))
            GTEST_SKIP() << "Xvfb or xdotool not installed: the played desktop test is skipped";
    }

    // Looks at `done` again after each of up to `writes` writes of the game to its folder.
    bool WaitFor(int writes, const std::function<bool()>& done) {
        for (int i = 0; i < writes; ++i) {
            if (done()) return true;
            if (!game_.running() || !watch_.NextWrite()) break;
        }
        return done();
    }

    std::string Xdo(const std::string& args) {
        return Capture("DISPLAY=" + x_.display() + " xdotool " + args + " 2>/dev/null");
    }

    // Starts the X server and the game, and finds the game's window by its title.
    bool Launch() {
        std::string error;
        if (!x_.Start(error)) {
            ADD_FAILURE() << error;
            return false;
        }
        if (!watch_.Start(dir_)) {
            ADD_FAILURE() << "the game's folder cannot be watched";
            return false;
        }
        if (!game_.Start(x_.display(), dir_)) return false;
        // The window comes before the boot, whose log lines follow it.
        WaitFor(600, [&] {
            window_ = Xdo("search --name '^Liftoff Isle$'");
            window_ = window_.substr(0, window_.find('\n'));
            return !window_.empty() || !game_.running();
        });
        EXPECT_FALSE(window_.empty()) << "no window titled \"Liftoff Isle\"\n" << game_.log();
        return !window_.empty();
    }

    // Clicks at a point of the window until the game's log says the click met `expected` (a
    // press on a window still opening may meet something else). False when it never did.
    bool ClickUntilItMeets(std::pair<int, int> at, const std::string& expected) {
        for (int attempt = 0; attempt < 20; ++attempt) {
            const size_t before = game_.Lines("Press at").size();
            Xdo("mousemove --window " + window_ + " " + std::to_string(at.first) + " " +
                std::to_string(at.second) + " click 1");
            if (!WaitFor(300, [&] { return game_.Lines("Press at").size() > before; }))
                return false;
            if (game_.Lines("Press at").back().find(expected) != std::string::npos) return true;
            SettleAround(at);  // an opening window moves for a few frames: click once it stands
        }
        return false;
    }

    // Screenshots until the place around `at` looks the same in two in a row (at most 50).
    void SettleAround(std::pair<int, int> at) {
        const Place box{at.first - 20, at.second - 20, 40, 40};
        std::vector<unsigned char> before;
        for (int shot = 0; shot < 50; ++shot) {
            const fs::path taken = Screenshot();
            if (taken.empty()) return;
            std::vector<unsigned char> now = Screen(taken).Crop(box);
            if (!now.empty() && now == before) return;
            before = std::move(now);
        }
    }

    // Asks the game for a screenshot (F12) and waits for its file, moved to a name of its own
    // (the game names them by the second); empty when none came.
    fs::path Screenshot() {
        const size_t before = game_.Lines("Screenshot: ").size();
        Xdo("key --window " + window_ + " F12");
        if (!WaitFor(300, [&] { return game_.Lines("Screenshot: ").size() > before; })) return {};
        const std::string line = game_.Lines("Screenshot: ").back();
        const size_t from = line.find("Screenshot: ") + 12;
        // An absolute path: in the pictures folder, which is the test's own.
        const fs::path written = line.substr(from, line.find(' ', from) - from);
        const fs::path kept = dir_ / ("shot-" + std::to_string(++shots_) + ".png");
        std::error_code ec;
        fs::rename(written, kept, ec);
        return ec ? fs::path() : kept;
    }

    VirtualDisplay x_;
    FolderWatch watch_;
    Game game_;
    std::string window_;
    int shots_ = 0;
};

TEST_F(DesktopPlayTest, FromAFreshSaveClicksCraftTheAxeAndTheToolIsFound) {
    std::string simLog;
    auto at = LayoutFromSim(dir_, simLog);
    ASSERT_TRUE(at.count(kCraftButton) && at.count(kAxeCraft) && at.count(kGetPanel) &&
                at.count(kGetIcon))
        << "the headless game did not lay out every widget:\n"
        << simLog;
    ASSERT_TRUE(Launch());

    // Until the level stands a click meets nothing; it is simply tried again.
    ASSERT_TRUE(ClickUntilItMeets(at[kCraftButton].centre(), kCraftButton)) << game_.log();
    ASSERT_TRUE(ClickUntilItMeets(at[kAxeCraft].centre(), kAxeCraft)) << game_.log();

    // The crew gathers the wood and crafts: game time, as long as it takes, up to a bound far
    // beyond the half minute the Axe needs.
    const fs::path save = dir_ / "save.db";
    ASSERT_TRUE(WaitFor(12000, [&] { return SavedInt(save, "BUILDLV1001") >= 1; }))
        << "the Axe was not built\n"
        << game_.log();

    // The tool found shows: a click on its icon meets its panel (and closes nothing). Its
    // picture is taken once the panel has stopped growing: two screenshots alike over it.
    ASSERT_TRUE(ClickUntilItMeets(at[kGetIcon].centre(), "Win_GetWindow/Root/BG")) << game_.log();
    const Place panel = at[kGetPanel];
    fs::path found;
    std::vector<unsigned char> before;
    ASSERT_TRUE(WaitFor(50, [&] {
        found = Screenshot();
        std::vector<unsigned char> now = Screen(found).Crop(panel);
        const bool settled = !now.empty() && now == before;
        before = std::move(now);
        return settled;
    })) << game_.log();

    // Escape presses its close, and the island's HUD is back: the craft button at the bottom.
    Xdo("key --window " + window_ + " Escape");
    ASSERT_TRUE(WaitFor(300, [&] { return !game_.Lines("Escape: ").empty(); })) << game_.log();
    EXPECT_NE(game_.Lines("Escape: ").back().find("GetWindow close pressed"), std::string::npos)
        << game_.log();
    const Place craft = at[kCraftButton];
    // The button's full green; beneath the tool found's mask it is dimmed to half.
    auto green = [](int r, int g, int b) { return g > 140 && g > r + 30 && g > b + 30; };
    fs::path hud;
    EXPECT_TRUE(WaitFor(50,
                        [&] {
                            hud = Screenshot();
                            return Screen(hud).Share(craft, green) > 0.5 &&
                                   Screen(hud).Crop(panel) != before;
                        }))
        << "no CRAFT AND BUILD in " << hud;
    EXPECT_LT(Screen(found).Share(craft, green), 0.5) << "the tool found covers the HUD";
    if (const char* keep = std::getenv("LIFTOFF_PLAY_TEST_KEEP")) {
        fs::copy_file(found, fs::path(keep) / "play-found.png",
                      fs::copy_options::overwrite_existing);
        fs::copy_file(hud, fs::path(keep) / "play-hud.png", fs::copy_options::overwrite_existing);
    }

    EXPECT_TRUE(game_.Stop()) << "the game did not end in order";
    const std::string log = game_.log();
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

// Escape obeys the close button: the craft list's close refuses while the tutorial runs, so
// the key leaves the list open; the key on the main window alone does nothing at all.
TEST_F(DesktopPlayTest, EscapePressesTheTopWindowsCloseAsItsOwnButtonWould) {
    std::string simLog;
    auto at = LayoutFromSim(dir_, simLog);
    ASSERT_TRUE(at.count(kCraftButton) && at.count(kAxeCraft)) << simLog;
    ASSERT_TRUE(Launch());
    ASSERT_TRUE(ClickUntilItMeets(at[kCraftButton].centre(), kCraftButton)) << game_.log();

    Xdo("key --window " + window_ + " Escape");
    ASSERT_TRUE(WaitFor(300, [&] { return !game_.Lines("Escape: ").empty(); })) << game_.log();
    EXPECT_NE(game_.Lines("Escape: ").back().find("CraftAndBuildWindow close pressed"),
              std::string::npos)
        << game_.log();
    // Still open: its cell takes the next click.
    EXPECT_TRUE(ClickUntilItMeets(at[kAxeCraft].centre(), kAxeCraft)) << game_.log();
    EXPECT_TRUE(game_.Stop());
}

// The settings behind the gear: a click on a slider's step is saved, and read back from the save
// while the game still runs.
TEST_F(DesktopPlayTest, TheGearOpensTheSettingsAndASliderClickIsSaved) {
    const std::string gear = "Win_MainWindow/Root/gear";
    const std::string step = "Win_SettingsWindow/Root/BG/body/music/steps/step30";
    std::ofstream(dir_ / "settings.txt")
        << "run 1\nwhere \"" + gear + "\"\ntap \"" + gear + "\"\nrun 1\nwhere \"" + step + "\"\n";
    const std::string out =
        Capture(Quote(LIFTOFF_SIM_BINARY) + " --screen " + std::to_string(kWidth) + "x" +
                std::to_string(kHeight) + " --script " + Quote((dir_ / "settings.txt").string()) +
                " 2>/dev/null");
    std::map<std::string, Place> at;
    std::stringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_object() || !j.contains("rect") || !j.value("shown", false)) continue;
        const nlohmann::json& r = j["rect"];
        auto px = [&](int i) { return static_cast<int>(r[i].get<double>()); };
        at[j["path"].get<std::string>()] = {px(0), px(1), px(2), px(3)};
    }
    ASSERT_TRUE(at.count(gear) && at.count(step)) << out;
    ASSERT_TRUE(Launch());

    ASSERT_TRUE(ClickUntilItMeets(at[gear].centre(), gear)) << game_.log();
    ASSERT_TRUE(ClickUntilItMeets(at[step].centre(), "music/steps/step30")) << game_.log();
    const fs::path save = dir_ / "save.db";
    EXPECT_TRUE(WaitFor(300, [&] { return SavedInt(save, "SETTINGMUSIC") == 30; }))
        << "the music volume was not saved\n"
        << game_.log();
    EXPECT_EQ(SavedInt(save, "SETTINGSOUND"), -1) << "a volume nobody changed is no key";
    EXPECT_TRUE(game_.Stop()) << "the game did not end in order";
    EXPECT_EQ(game_.log().find("[error]"), std::string::npos) << game_.log();
}

// A save the game cannot use is told in a message box before any game window, and the game
// ends with status 2 once the player has read it, the file untouched.
TEST_F(DesktopPlayTest, ASaveOfANewerGameIsToldInAMessageBoxAndLeftAsItIs) {
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((dir_ / "save.db").c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db,
                               "PRAGMA journal_mode=WAL; PRAGMA application_id=1279870548;"
                               "PRAGMA user_version=9; CREATE TABLE prefs(key, type, value);",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    const std::string before = ReadAll(dir_ / "save.db");
    std::string error;
    ASSERT_TRUE(x_.Start(error)) << error;
    ASSERT_TRUE(watch_.Start(dir_));
    ASSERT_TRUE(game_.Start(x_.display(), dir_));
    // The box's title is UTF-8 only, which xdotool's search by name does not read: each
    // window's name is asked for instead.
    std::string box;
    auto findBox = [&] {
        std::stringstream ids(Xdo("search --maxdepth 1 ''"));
        for (std::string id; std::getline(ids, id);)
            if (Xdo("getwindowname " + id) == "Liftoff Isle cannot start\n") return id;
        return std::string();
    };
    ASSERT_TRUE(WaitFor(600, [&] {
        box = findBox();
        return !box.empty() || !game_.running();
    }));
    ASSERT_FALSE(box.empty()) << "no message box\n" << ReadAll(dir_ / "stderr.txt");
    EXPECT_TRUE(Xdo("search --name '^Liftoff Isle$'").empty()) << "a game window opened";
    EXPECT_NE(ReadAll(dir_ / "stderr.txt").find("was made by a newer version of Liftoff Isle"),
              std::string::npos)
        << ReadAll(dir_ / "stderr.txt");
    // Its one button takes the Return key.
    Xdo("key --window " + box + " Return");
    EXPECT_EQ(game_.Wait(), 2);
    EXPECT_TRUE(ReadAll(dir_ / "save.db") == before) << "the newer game's save was changed";
}

// The whole store, key by key, as text.
std::map<std::string, std::string> StoreOf(const fs::path& save) {
    std::map<std::string, std::string> store;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(save.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, type, quote(value) FROM prefs", -1, &st, nullptr) ==
            SQLITE_OK)
            while (sqlite3_step(st) == SQLITE_ROW)
                store[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] =
                    std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))) + " " +
                    reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return store;
}

// The restart on the desktop replaces the process with a new one on the wiped save: that game
// and its teardown write what a fresh game and its teardown write, nothing of the old game's
// (here a regrowing tree's timer at game over).
TEST_F(DesktopPlayTest, AfterTheRestartTheStoreIsAFreshGamesNothingOfTheOldTeardown) {
    const fs::path save = dir_ / "save.db";
    const std::string setup =
        "DELETE FROM prefs; INSERT INTO prefs VALUES('PLAYERNUM','int',0),('HPwood01','int',0),"
        "('ISEXHAUSTwood01','int',1),('EXHAUSTNUMwood','int',1),('BIGNOWTIMEwood01','float',20.0)";
    const fs::path layoutSave = dir_ / "layout.db";
    for (const fs::path& p : {save, layoutSave}) {
        Capture(Quote(LIFTOFF_SIM_BINARY) + " --save " + Quote(p.string()) +
                " --seconds 0 2>/dev/null");
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(p.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, setup.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    const std::string restart = "Win_GameOverWindow/Root/win/btnNext";
    std::ofstream(dir_ / "layout.txt") << "frames 1\nrun 2\nwhere \"" << restart << "\"\n";
    const std::string where =
        Capture(Quote(LIFTOFF_SIM_BINARY) + " --screen " + std::to_string(kWidth) + "x" +
                std::to_string(kHeight) + " --save " + Quote(layoutSave.string()) + " --script " +
                Quote((dir_ / "layout.txt").string()) + " 2>/dev/null");
    const nlohmann::json place = nlohmann::json::parse(where, nullptr, false);
    ASSERT_TRUE(place.is_object() && place.value("shown", false)) << where;
    const nlohmann::json& r = place["rect"];
    const Place button{static_cast<int>(r[0].get<double>()), static_cast<int>(r[1].get<double>()),
                       static_cast<int>(r[2].get<double>()), static_cast<int>(r[3].get<double>())};

    // Once the game's window is up, a screenshot is taken in a frame of the running level (the
    // game has begun), then the game ends in order.
    auto shootAndStop = [&] {
        window_.clear();
        ASSERT_TRUE(WaitFor(600, [&] {
            window_ = Xdo("search --name '^Liftoff Isle$'");
            window_ = window_.substr(0, window_.find('\n'));
            return !window_.empty() || !game_.running();
        })) << game_.log();
        ASSERT_FALSE(Screenshot().empty()) << game_.log();
        ASSERT_TRUE(game_.Stop()) << game_.log();
    };

    // Plays until the game over and presses the restart; the same process is the new game.
    ASSERT_TRUE(Launch());
    ASSERT_TRUE(ClickUntilItMeets(button.centre(), restart)) << game_.log();
    ASSERT_TRUE(WaitFor(3000, [&] { return game_.Lines("store: save file").size() >= 2; }))
        << game_.log();
    ASSERT_NO_FATAL_FAILURE(shootAndStop());
    const std::map<std::string, std::string> restarted = StoreOf(save);

    // A fresh game in the same folder, played and ended the same way.
    fs::rename(save, dir_ / "restarted.db");
    ASSERT_TRUE(game_.Start(x_.display(), dir_));
    const size_t boots = game_.Lines("store: save file").size();
    ASSERT_TRUE(WaitFor(3000, [&] { return game_.Lines("store: save file").size() > boots; }))
        << game_.log();
    ASSERT_NO_FATAL_FAILURE(shootAndStop());
    const std::map<std::string, std::string> fresh = StoreOf(save);

    ASSERT_FALSE(fresh.empty());
    EXPECT_EQ(restarted.at("BIGNOWTIMEwood01"), fresh.at("BIGNOWTIMEwood01"));
    for (const auto& [key, value] : fresh) {
        const auto it = restarted.find(key);
        // The last played moment is the wall clock's: both games have one, a second or so apart.
        if (key == "LASTPLAYED" && it != restarted.end()) continue;
        EXPECT_TRUE(it != restarted.end() && it->second == value)
            << key << ": " << (it == restarted.end() ? "missing" : it->second) << " after the "
            << "restart, " << value << " in a fresh game";
    }
    for (const auto& [key, value] : restarted)
        EXPECT_TRUE(fresh.count(key)) << key << " is left from the old game";
}

}  // namespace
