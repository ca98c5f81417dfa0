// SPDX-License-Identifier: MIT
// A random player on the sim: taps anywhere, taps on the island's tappable things and on the
// interface's buttons, waits of every length, orderly quits, kills and restarts on the same
// save. After every step the game's own rules must hold (`check`), no worker may stand stuck at
// its work, and after every restart the save must agree with itself. Each seed plays the same
// session every time; ./dev playerfuzz runs many seeds for game hours.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/SqliteStore.h"
#include "support/SaveRules.h"
#include "support/SimPipe.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr double kSuiteSeconds = 240;            // game seconds per seed in the test suite
constexpr double kStuckSeconds = 300;            // a worker at work unchanged this long is stuck
constexpr int kScreenW = 1080, kScreenH = 1920;  // the sim's default screen
constexpr double kBodyCentre = 0.12;             // the height of a worker's collider centre

// What a player could tap on the island: the first worker body (dimmed friends are recruited
// by a tap), the rocket and its sign, the two passing reward creatures and the twelve sites.
const std::vector<std::string>& TappableObjects() {
    static const std::vector<std::string> paths = [] {
        std::vector<std::string> p = {"Player/player(Clone)", "Rocket",
                                      "Rocket(Clone)",        "Rocket(Clone)/Txt/tap area",
                                      "UFO(Clone)",           "space sheep(Clone)"};
        for (const char* site :
             {"Axe", "Woodstorage", "Workbench", "Tower", "Pickaxe", "House", "Backpack",
              "Stonestorage", "Orestorage", "Smelter", "Forge", "Platform"})
            p.push_back(std::string(site) + "/Collider");
        return p;
    }();
    return paths;
}

// Where a point of the island shows on the screen (pixels, top-left origin), through the
// camera of a `dump state`: it looks down 45 degrees along +z. False when it is not in view.
bool OnScreen(const json& camera, const json& point, double& x, double& y) {
    if (!camera.is_object() || !point.is_array() || point.size() != 3) return false;
    const json& c = camera["position"];
    const double dx = point[0].get<double>() - c[0].get<double>();
    const double dy = point[1].get<double>() - c[1].get<double>();
    const double dz = point[2].get<double>() - c[2].get<double>();
    const double h = std::sqrt(0.5);
    const double vx = dx, vy = dy * h + dz * h, vz = -dy * h + dz * h;
    if (vz <= 0) return false;
    const double t = std::tan(camera["fieldOfView"].get<double>() * M_PI / 360.0);
    const double aspect = static_cast<double>(kScreenW) / kScreenH;
    x = (vx / (vz * t * aspect) + 1) / 2 * kScreenW;
    y = kScreenH - (vy / (vz * t) + 1) / 2 * kScreenH;
    return x >= 0 && y >= 0 && x < kScreenW && y < kScreenH;
}

// The game writes its buttons' labels in capitals ("CRAFT", "UPGRADE PEOPLE").
bool IsButtonLabel(const std::string& text) {
    bool letters = false;
    for (const char c : text) {
        if (c >= 'a' && c <= 'z') return false;
        letters |= c >= 'A' && c <= 'Z';
    }
    return letters;
}

std::string Quoted(const std::string& word) {
    return "\"" + word + "\"";
}

double EnvNumber(const char* name, double fallback) {
    const char* env = std::getenv(name);
    if (env == nullptr) return fallback;
    char* end = nullptr;
    const double v = std::strtod(env, &end);
    return end != env && v > 0 ? v : fallback;
}

// ./dev playerfuzz shifts the seeds and lengthens the sessions through the environment.
unsigned SeedShift() {
    return static_cast<unsigned>(EnvNumber("LIFTOFF_PLAYERFUZZ_SEED_SHIFT", 0));
}

// A worker at work is stuck when nothing about it changes: where it stands, the kind of its
// work and its bag. So is one on a walk, whatever its scheduling state, that stays where it is.
class StuckWatch {
  public:
    void Reset() { seen_.clear(); }

    // The bodies of one `dump state`, at game time `now`; the first stuck worker, or "".
    std::string Look(const json& workers, double now) {
        std::set<int> present;
        for (const json& w : workers) {
            const int bh = w.value("bh", -1);
            present.insert(bh);
            if (w.value("sched", "") != "Work" && w.value("moving", false) != true) {
                seen_.erase(bh);
                continue;
            }
            const std::string sig = w["position"].dump() + w["work"].dump() + w["bag"].dump();
            auto it = seen_.find(bh);
            if (it == seen_.end() || it->second.sig != sig) {
                seen_[bh] = {sig, now};
                continue;
            }
            if (now - it->second.since > kStuckSeconds) {
                std::ostringstream why;
                why << "worker " << bh << " at " << w["work"] << " (" << w["sched"]
                    << (w.value("moving", false) ? ", walking" : "") << ") unchanged for "
                    << now - it->second.since << " s: " << w.dump();
                return why.str();
            }
        }
        for (auto it = seen_.begin(); it != seen_.end();)
            it = present.count(it->first) != 0 ? std::next(it) : seen_.erase(it);
        return {};
    }

  private:
    struct Seen {
        std::string sig;
        double since = 0;
    };
    std::map<int, Seen> seen_;
};

// One seed's player. Every random choice comes from its own generator, so a seed replays the
// same session: the sim's answers depend only on the save, the script and its options.
class PlayerFuzz {
  public:
    PlayerFuzz(unsigned seed, double gameSeconds, std::string dir)
        : seed_(seed), rng_(seed), gameSeconds_(gameSeconds), dir_(std::move(dir)) {}

    // Plays until `gameSeconds` of game time have passed; the first fault, or "".
    std::string Play() {
        while (played_ < gameSeconds_) {
            if (std::string fault = Session(); !fault.empty()) return fault;
            ++sessions_;
        }
        return {};
    }

    int sessions() const { return sessions_; }
    int steps() const { return steps_; }
    int kills() const { return kills_; }
    double played() const { return played_; }
    int mostLevels() const { return mostLevels_; }
    int mostCrew() const { return mostCrew_; }
    const std::set<std::string>& errorLines() const { return errorLines_; }

  private:
    std::string Save() const { return dir_ + "/save.db"; }
    std::string Err() const { return dir_ + "/stderr.txt"; }

    int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    double Uniform(double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(rng_);
    }

    // A fault, with what it takes to play it again: the save this session began on, the
    // session's script and the options.
    std::string Fault(const std::string& what) {
        std::ofstream(dir_ + "/script.txt") << script_;
        std::ostringstream out;
        out << "seed " << seed_ << ", session " << sessions_ << ", step " << sessionSteps_
            << " (game time " << played_ << " s): " << what << "\n  replay: liftoff-sim --save "
            << dir_ << "/start.db " << options_ << " --script " << dir_ << "/script.txt\n";
        out << "  last lines of standard error:\n";
        for (const std::string& l : TailOfFile(Err(), 8)) out << "    " << l << "\n";
        keep_ = true;
        return out.str();
    }

    bool Send(const std::string& line) {
        script_ += line + "\n";
        return sim_.Send(line);
    }

    // Sends a command that answers one JSON line.
    bool Ask(const std::string& line, json& answer) {
        std::string text;
        if (!Send(line) || !sim_.ReadLine(text)) return false;
        answer = json::parse(text, nullptr, false);
        return !answer.is_discarded();
    }

    void Advance(double seconds) {
        played_ += std::round(seconds * fps_) / fps_;
        now_ += std::round(seconds * fps_) / fps_;
    }

    std::string Session() {
        std::error_code ec;
        fs::copy_file(Save(), dir_ + "/start.db", fs::copy_options::overwrite_existing, ec);
        if (ec) fs::remove(dir_ + "/start.db", ec);
        static const int kFps[] = {20, 30, 60};
        static const char* kAds[] = {"auto", "auto", "auto", "none", "manual"};
        fps_ = kFps[Pick(0, 2)];
        ads_ = kAds[Pick(0, 4)];
        const unsigned simSeed = static_cast<unsigned>(Pick(1, 1 << 30));
        const std::vector<std::string> args = {
            "--save",   Save(),
            "--fps",    std::to_string(fps_),
            "--seed",   std::to_string(simSeed),
            "--ads",    ads_,
            "--screen", std::to_string(kScreenW) + "x" + std::to_string(kScreenH)};
        options_.clear();
        for (size_t i = 2; i < args.size(); ++i) options_ += (i > 2 ? " " : "") + args[i];
        script_.clear();
        sessionSteps_ = 0;
        now_ = 0;
        stuck_.Reset();
        lastState_ = json();
        if (!sim_.Start(LIFTOFF_SIM_BINARY, args, Err())) return Fault("the sim did not start");

        // The level starts on the first frame: before it there is nothing to tap.
        if (!Send("frames 1")) return Fault("the sim did not read its first line");
        Advance(1.0 / fps_);
        const int length = Pick(1, 30);
        bool endedByGame = false;
        for (; sessionSteps_ < length && played_ < gameSeconds_; ++sessionSteps_, ++steps_) {
            std::string fault;
            if (!Step(fault, endedByGame)) return fault;
            if (endedByGame) break;
            if (std::string f = Check(); !f.empty()) return f;
        }
        if (std::string f = End(endedByGame); !f.empty()) return f;
        // Error lines are for bad data and impossible states; a player's taps make neither.
        if (std::string error = CollectErrors(); !error.empty())
            return Fault("the game logged an error: " + error);
        const std::vector<std::string> faults = CheckSaveFile(Save());
        if (!faults.empty()) return Fault("the save breaks a rule after the restart: " + faults[0]);
        return {};
    }

    // One random action. False with `fault` set on a fault; `ended` when the sim ended itself
    // in order after refusing a tap (an object that moved off the screen).
    bool Step(std::string& fault, bool& ended) {
        const int roll = Pick(0, 99);
        if (roll < 30) {
            // Waits: mostly short, some of minutes.
            const int band = Pick(0, 9);
            const double s = band < 5   ? Uniform(0.1, 3)
                             : band < 9 ? Uniform(3, 40)
                                        : Uniform(40, 240);
            char line[48];
            std::snprintf(line, sizeof line, "run %.2f", s);
            if (!Send(line)) return Ended(fault, ended);
            Advance(s);
        } else if (roll < 42) {
            if (!Send("tapscreen " + std::to_string(Pick(0, kScreenW - 1)) + " " +
                      std::to_string(Pick(0, kScreenH - 1))))
                return Ended(fault, ended);
            Advance(1.0 / fps_);
        } else if (roll < 50) {
            // A worker's body, a dimmed friend first: only the first body has a path of its
            // own, so the others are found where the last dump saw them.
            if (!TapWorker()) return Ended(fault, ended);
        } else if (roll < 65) {
            const auto& paths = TappableObjects();
            const std::string path =
                paths[static_cast<size_t>(Pick(0, static_cast<int>(paths.size()) - 1))];
            json shown;
            if (!Ask("shown " + Quoted(path), shown)) return Ended(fault, ended);
            if (shown.value("shown", false)) {
                json where;
                if (!Ask("tapobject " + Quoted(path), where)) return Ended(fault, ended);
                Advance(1.0 / fps_);
            }
        } else if (roll < 95) {
            // A button: the middle of something the interface draws.
            json ui;
            if (!Ask("dump ui", ui)) return Ended(fault, ended);
            // Mostly a button's label (written in capitals), else any label, panel or icon.
            std::vector<const json*> items, labels, buttons;
            for (const json& it : ui["ui"]) {
                items.push_back(&it);
                if (it.value("kind", "") != "text") continue;
                labels.push_back(&it);
                if (IsButtonLabel(it.value("text", ""))) buttons.push_back(&it);
            }
            const int which = Pick(0, 9);
            const std::vector<const json*>& from = which < 5 && !buttons.empty()  ? buttons
                                                   : which < 8 && !labels.empty() ? labels
                                                                                  : items;
            if (!from.empty()) {
                const json& it =
                    *from[static_cast<size_t>(Pick(0, static_cast<int>(from.size()) - 1))];
                const double x = it["rect"][0].get<double>() + it["rect"][2].get<double>() / 2;
                const double yUp = it["rect"][1].get<double>() + it["rect"][3].get<double>() / 2;
                char line[64];
                std::snprintf(line, sizeof line, "tapscreen %.1f %.1f", x, kScreenH - yUp);
                if (!Send(line)) return Ended(fault, ended);
                Advance(1.0 / fps_);
            }
        } else if (roll < 99) {
            // An advert the player watches to the end or closes, when one shows and ends only
            // when told.
            json ads;
            if (!Ask("dump ads", ads)) return Ended(fault, ended);
            if (ads_ == "manual" && ads["ads"].value("showing", false)) {
                if (!Send(Pick(0, 2) == 0 ? "ads close" : "ads finish")) return Ended(fault, ended);
            }
        } else if (Pick(0, 4) == 0) {
            // The last launch's end, seldom (its restart wipes the island), so the restart is
            // played too.
            if (!Send("gameover")) return Ended(fault, ended);
        }
        // At least one frame: a restart begins the new game's level on the frame after it.
        const int frames = Pick(1, 3);
        if (!Send("frames " + std::to_string(frames))) return Ended(fault, ended);
        Advance(static_cast<double>(frames) / fps_);
        return true;
    }

    // How far the island got: the levels of every function together, and the crew.
    void NoteProgress() {
        int levels = 0;
        for (const json& entry : lastState_["catalogue"]) levels += entry.value("level", 0);
        mostLevels_ = std::max(mostLevels_, levels);
        mostCrew_ = std::max(mostCrew_, lastState_["roster"].value("PlayerNum", 0));
    }

    bool TapWorker() {
        if (!lastState_.is_object()) return true;
        std::vector<const json*> dimmed, shown;
        for (const json& w : lastState_["workers"]) {
            if (w.value("show", "") == "Disable") dimmed.push_back(&w);
            if (w.value("show", "") != "None") shown.push_back(&w);
        }
        const std::vector<const json*>& from = !dimmed.empty() && Pick(0, 3) != 0 ? dimmed : shown;
        if (from.empty()) return true;
        json point =
            (*from[static_cast<size_t>(Pick(0, static_cast<int>(from.size()) - 1))])["position"];
        point[1] = point[1].get<double>() + kBodyCentre;
        double x = 0, y = 0;
        if (!OnScreen(lastState_["camera"], point, x, y)) return true;
        char line[64];
        std::snprintf(line, sizeof line, "tapscreen %.1f %.1f", x, y);
        if (!Send(line)) return false;
        Advance(1.0 / fps_);
        return true;
    }

    // The sim stopped answering mid-step. Only a refused tap on an object gone off the screen
    // (or out of sight between the two commands) ends a run in order; anything else is a fault.
    bool Ended(std::string& fault, bool& ended) {
        const int status = sim_.Wait();
        const std::vector<std::string> tail = TailOfFile(Err(), 3);
        bool refused = false;
        for (const std::string& l : tail)
            refused |= l.find(": off screen: ") != std::string::npos ||
                       l.find(": not shown: ") != std::string::npos;
        if (status == 2 && refused) {
            ended = true;
            return true;
        }
        fault = Fault("the sim ended with status " + std::to_string(status));
        return false;
    }

    std::string Check() {
        json check;
        if (!Ask("check", check)) {
            const int status = sim_.Wait();
            return Fault("no answer to check; the sim ended with status " + std::to_string(status));
        }
        if (!check["check"].value("ok", false))
            return Fault("check: " + check["check"]["violations"].dump());
        json state;
        if (!Ask("dump state", state)) {
            const int status = sim_.Wait();
            return Fault("no answer to dump state; status " + std::to_string(status));
        }
        lastState_ = state["state"];
        NoteProgress();
        if (std::string stuck = stuck_.Look(lastState_["workers"], now_); !stuck.empty())
            return Fault("stuck: " + stuck);
        return {};
    }

    // Ends the session: an orderly quit, the kill command, or SIGKILL between two commands.
    std::string End(bool endedByGame) {
        if (endedByGame) return {};
        const int how = Pick(0, 2);
        if (how == 2) {
            sim_.KillHard();
            const int status = sim_.Wait();
            ++kills_;
            if (status != 128 + SIGKILL)
                return Fault("SIGKILL ended with " + std::to_string(status));
            return {};
        }
        Send(how == 0 ? "quit" : "kill");
        if (how == 1) ++kills_;
        std::string rest;
        if (sim_.ReadLine(rest)) return Fault("output after the end: " + rest);
        const int status = sim_.Wait();
        if (status != 0) return Fault("the end ended with status " + std::to_string(status));
        return {};
    }

    // The session's error lines join the seed's; the first of them, or "".
    std::string CollectErrors() {
        std::ifstream in(Err());
        std::string first;
        for (std::string l; std::getline(in, l);) {
            if (l.rfind("[error] ", 0) != 0) continue;
            errorLines_.insert(l);
            if (first.empty()) first = l;
        }
        return first;
    }

  public:
    bool keep() const { return keep_; }

  private:
    unsigned seed_;
    std::mt19937 rng_;
    double gameSeconds_;
    std::string dir_;
    SimPipe sim_;
    StuckWatch stuck_;
    std::string script_, options_, ads_;
    json lastState_;  // the last `dump state` of this session
    int fps_ = 60;
    double played_ = 0, now_ = 0;
    int sessions_ = 0, steps_ = 0, sessionSteps_ = 0, kills_ = 0;
    int mostLevels_ = 0, mostCrew_ = 0;
    bool keep_ = false;
    std::set<std::string> errorLines_;
};

class PlayerFuzzTest : public ::testing::TestWithParam<unsigned> {
  protected:
    void SetUp() override {
        platform::Log::SetStderr(false);
        std::string pattern = (fs::temp_directory_path() / "liftoff-playerfuzz-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        if (!keep_) fs::remove_all(dir_, ec);
    }
    std::string dir_;
    bool keep_ = false;
};

TEST_P(PlayerFuzzTest, RandomPlayBreaksNoRuleAndLeavesNoWorkerStuck) {
    const unsigned seed = GetParam() + SeedShift();
    const double seconds = EnvNumber("LIFTOFF_PLAYERFUZZ_SECONDS", kSuiteSeconds);
    PlayerFuzz fuzz(seed, seconds, dir_);
    const std::string fault = fuzz.Play();
    keep_ = fuzz.keep();
    EXPECT_EQ(fault, "");
    std::printf(
        "playerfuzz seed %u: %.0f game s, %d sessions, %d steps, %d kills, %zu error lines, "
        "%d function levels and %d crew at most\n",
        seed, fuzz.played(), fuzz.sessions(), fuzz.steps(), fuzz.kills(), fuzz.errorLines().size(),
        fuzz.mostLevels(), fuzz.mostCrew());
    for (const std::string& l : fuzz.errorLines()) std::printf("  %s\n", l.c_str());
}

INSTANTIATE_TEST_SUITE_P(Seeds, PlayerFuzzTest, ::testing::Values(1u, 2u, 3u, 4u));

// The fuzz's finds, each reduced to a prepared save and a few commands.
class PlayerFuzzCaseTest : public PlayerFuzzTest {
  protected:
    // The answer to one command that prints a line.
    json Ask(SimPipe& sim, const std::string& line) {
        std::string text;
        if (!sim.Send(line) || !sim.ReadLine(text)) return json();
        return json::parse(text, nullptr, false);
    }
};

// Found by seed 51: a dimmed friend recruited while it is still on its way to the fire stops
// where it stands and walks on for ever, never arriving (its walk outlives every bound).
TEST_F(PlayerFuzzCaseTest, AFriendRecruitedOnItsWayToTheFireArrives) {
    const std::string save = dir_ + "/save.db";
    {
        auto store = platform::OpenSqliteStore(save);
        store->SetInt("PLAYERNUM", 1);
        store->SetInt("NEWFRIENDNUM", 1);
    }
    SimPipe sim;
    ASSERT_TRUE(sim.Start(LIFTOFF_SIM_BINARY, {"--save", save, "--fps", "60", "--ads", "none"},
                          dir_ + "/stderr.txt"));
    ASSERT_TRUE(sim.Send("frames 1"));
    // The friend walks in from the side of the island; tap it on its way.
    json friendBody;
    double x = 0, y = 0;
    for (int i = 0; i < 100 && friendBody.is_null(); ++i) {
        ASSERT_TRUE(sim.Send("frames 6"));
        const json state = Ask(sim, "dump state")["state"];
        for (const json& w : state["workers"]) {
            if (w["show"] != "Disable" || w["moving"] != true) continue;
            json point = w["position"];
            point[1] = point[1].get<double>() + kBodyCentre;
            if (OnScreen(state["camera"], point, x, y)) friendBody = w;
        }
    }
    ASSERT_FALSE(friendBody.is_null()) << "no friend walked into view";
    ASSERT_TRUE(sim.Send("tapscreen " + std::to_string(x) + " " + std::to_string(y)));
    ASSERT_TRUE(sim.Send("frames 1"));
    const int bh = friendBody["bh"];
    const json recruited = Ask(sim, "dump state")["state"]["workers"][bh];
    ASSERT_EQ(recruited["show"], "Enable") << "the tap missed the friend";

    // A walk across the island takes a few seconds; half a minute later it is over.
    ASSERT_TRUE(sim.Send("run 30"));
    EXPECT_EQ(Ask(sim, "check"), json::parse(R"({"check":{"ok":true,"violations":[]}})"));
    const json later = Ask(sim, "dump state")["state"]["workers"][bh];
    EXPECT_FALSE(later["moving"] == true && later["position"] == recruited["position"])
        << later.dump();
    sim.Send("quit");
    EXPECT_EQ(sim.Wait(), 0);
}

}  // namespace
