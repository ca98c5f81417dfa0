// SPDX-License-Identifier: MIT
// The sim on a SQLite save, killed with SIGKILL at random moments of play: whatever the moment,
// the next start finds a sound save that some run of the game could have left, and plays on.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/SqliteStore.h"
#include "support/SaveRules.h"

namespace {

using platform::StoredValue;
namespace fs = std::filesystem;

// Rounds per shard in the test suite; ./dev soak asks for many more through the environment.
constexpr int kRoundsPerShard = 75;
constexpr int kStepsPerRound = 6;  // "run"/"tapscreen" steps, each acknowledged by a dump
// Seconds after which a large node regrows with no skills: 5 + 45 * 0.95, and for stone, whose
// skill starts at 15, 5 + 45 * (1 - 0.05 * 0.25).
constexpr float kWoodRegrowth = 47.75f;
constexpr float kStoneRegrowth = 49.4375f;

// ./dev soak may shift the seeds, to play other histories than the suite's.
unsigned SeedShift() {
    const char* env = std::getenv("LIFTOFF_KILL_SEED");
    return env != nullptr ? static_cast<unsigned>(std::strtoul(env, nullptr, 10)) : 0u;
}

int RoundsPerShard() {
    const char* env = std::getenv("LIFTOFF_KILL_ROUNDS");
    const int rounds = env != nullptr ? std::atoi(env) : 0;
    return rounds > 0 ? rounds : kRoundsPerShard;
}

// Lines from a pipe, read as they come.
class LineReader {
  public:
    explicit LineReader(int fd) : fd_(fd) {}
    bool Next(std::string& line) {
        for (;;) {
            if (const size_t nl = buffer_.find('\n'); nl != std::string::npos) {
                line = buffer_.substr(0, nl);
                buffer_.erase(0, nl + 1);
                return true;
            }
            char chunk[4096];
            const ssize_t n = read(fd_, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            buffer_.append(chunk, static_cast<size_t>(n));
        }
    }

  private:
    int fd_;
    std::string buffer_;
};

// One run of the sim on the save: the script goes down a pipe at once, each step answers with a
// dump line, and after `killAfter` answers the process is killed (or, with -1, left to quit).
struct Outcome {
    int acknowledged = 0;
    bool killed = false;
    int exitStatus = -1;
};

Outcome PlayAndKill(const std::string& save, const std::string& script, int killAfter) {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        dup2(in[0], STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        const int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, STDERR_FILENO);
        for (int fd : {in[0], in[1], out[0], out[1], devnull}) close(fd);
        alarm(300);  // kept across the exec: a sim that hangs is ended, so every wait is bounded
        execl(LIFTOFF_SIM_BINARY, LIFTOFF_SIM_BINARY, "--save", save.c_str(), "--script", "-",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    // The script is small next to a pipe's room, so it is all there before the sim reads it.
    const ssize_t written = write(in[1], script.data(), script.size());
    close(in[1]);
    Outcome outcome;
    LineReader lines(out[0]);
    std::string line;
    while ((killAfter < 0 || outcome.acknowledged < killAfter) && lines.Next(line))
        if (line.rfind("{\"windows\"", 0) == 0) ++outcome.acknowledged;
    if (killAfter >= 0) {
        kill(child, SIGKILL);
        outcome.killed = true;
    }
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFEXITED(status)) outcome.exitStatus = WEXITSTATUS(status);
    if (written != static_cast<ssize_t>(script.size())) outcome.exitStatus = -2;
    return outcome;
}

// The sim on the save with `args` and a script that only quits, killed `micros` after its
// start (or, with a negative delay, left to end). Answers whether it was still running then.
bool RunAndKillAfter(const std::string& save, const std::vector<std::string>& args, long micros) {
    const pid_t child = fork();
    if (child == 0) {
        const int devnull = open("/dev/null", O_RDWR);
        for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) dup2(devnull, fd);
        close(devnull);
        std::vector<std::string> all = {LIFTOFF_SIM_BINARY, "--save", save};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        alarm(300);  // kept across the exec: a sim that hangs is ended, so the wait is bounded
        execv(LIFTOFF_SIM_BINARY, argv.data());
        _exit(127);
    }
    bool killed = false;
    if (micros >= 0) {
        usleep(static_cast<useconds_t>(micros));
        killed = waitpid(child, nullptr, WNOHANG) == 0 && kill(child, SIGKILL) == 0;
    }
    int status = 0;
    waitpid(child, &status, 0);
    return killed;
}

int Regrowing(const platform::KeyValueStore& store) {
    return store.GetInt("EXHAUSTNUMwood", 0) + store.GetInt("EXHAUSTNUMstone", 0);
}

// Some standing trees and rocks fall, as a worker's last hit leaves them: hit points gone, the
// node regrowing, its field's count up, the timer a moment short of regrowth. One frame, so the
// save agrees with itself before the sim starts on it.
// Answers how many large nodes of the save are regrowing once it is done.
int FellSomeNodes(const std::string& save, std::mt19937& rng, int count) {
    platform::OpenReport report;
    auto store = platform::OpenSqliteStore(save, report);
    std::vector<std::string> standing;
    for (const auto& entry : store->All()) {
        const bool tree = entry.key.rfind("ISEXHAUSTwood", 0) == 0;
        const bool rock = entry.key.rfind("ISEXHAUSTstone", 0) == 0;
        if ((tree || rock) && store->GetInt(entry.key, 1) == 0) standing.push_back(entry.key);
    }
    std::shuffle(standing.begin(), standing.end(), rng);
    std::uniform_real_distribution<float> early(0.0f, 3.0f);
    for (int i = 0; i < count && i < static_cast<int>(standing.size()); ++i) {
        const std::string node = standing[static_cast<size_t>(i)].substr(9);  // "wood31"
        const bool tree = node.rfind("wood", 0) == 0;
        const std::string kind = tree ? "wood" : "stone";
        store->SetInt("HP" + node, 0);
        store->SetInt("ISEXHAUST" + node, 1);
        store->SetFloat("BIGNOWTIME" + node, (tree ? kWoodRegrowth : kStoneRegrowth) - early(rng));
        store->SetInt("EXHAUSTNUM" + kind, store->GetInt("EXHAUSTNUM" + kind, 0) + 1);
    }
    store->EndFrame();
    return Regrowing(*store);
}

std::string RandomScript(std::mt19937& rng) {
    std::uniform_real_distribution<double> seconds(0.1, 2.0);
    std::uniform_int_distribution<int> x(0, 1079), y(0, 1919), kind(0, 3);
    std::string script;
    for (int step = 0; step < kStepsPerRound; ++step) {
        char line[64];
        if (kind(rng) == 0) {
            std::snprintf(line, sizeof line, "tapscreen %d %d\nframes 2\n", x(rng), y(rng));
        } else {
            std::snprintf(line, sizeof line, "run %.2f\n", seconds(rng));
        }
        script += line;
        script += "dump windows\n";
    }
    return script + "quit\n";
}

class KillTest : public ::testing::TestWithParam<unsigned> {
  protected:
    void SetUp() override {
        platform::Log::SetStderr(false);
        std::string pattern = (fs::temp_directory_path() / "liftoff-kill-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        save_ = dir_ + "/save.db";
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // A copy the settings' export made (a random tap may press it) is the player's, not a file
    // moved aside.
    // The files beside the save that the game should not have left: a copy kept aside, say.
    std::string FilesBesideTheSave() const {
        std::string extra;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            const std::string name = entry.path().filename().string();
            // The settings' export and the analytics of a tapped advert are the game's own.
            if (name.rfind("save-export-", 0) == 0 || name.rfind("analytics.jsonl", 0) == 0)
                continue;
            if (name != "save.db" && name != "save.db-wal" && name != "save.db-shm")
                extra += " " + name;
        }
        return extra;
    }
    bool OnlyTheSaveIsThere() const { return FilesBesideTheSave().empty(); }

    std::string dir_, save_;
};

TEST_P(KillTest, EveryKillLeavesASaveTheGameCouldHaveLeft) {
    const unsigned seed = GetParam() + SeedShift();
    std::mt19937 rng(seed);
    // A fresh game: every key its owners create on their first start.
    ASSERT_EQ(PlayAndKill(save_, "frames 1\ndump windows\nquit\n", -1).exitStatus, 0);

    const int rounds = RoundsPerShard();
    int kills = 0, acknowledged = 0, regrown = 0;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("seed " + std::to_string(seed) + ", round " + std::to_string(round));
        const int felled = FellSomeNodes(save_, rng, std::uniform_int_distribution<int>(0, 6)(rng));
        // Most rounds end in a kill at a random point of the script (0: during the boot); now
        // and then one ends in order, so teardown saves are part of the history too.
        const bool orderly = round % 10 == 9;
        const int killAfter =
            orderly ? -1 : std::uniform_int_distribution<int>(0, kStepsPerRound)(rng);
        const Outcome outcome = PlayAndKill(save_, RandomScript(rng), killAfter);
        if (orderly) {
            ASSERT_EQ(outcome.exitStatus, 0) << "an orderly round failed";
            ASSERT_EQ(outcome.acknowledged, kStepsPerRound);
        } else {
            ASSERT_EQ(outcome.acknowledged, killAfter) << "the sim ended before the kill";
            ++kills;
        }
        acknowledged += outcome.acknowledged;

        const std::vector<std::string> faults = CheckSaveFile(save_);
        ASSERT_TRUE(faults.empty()) << faults.size() << " faults, the first: " << faults[0];
        ASSERT_TRUE(OnlyTheSaveIsThere()) << "a file was moved aside:" << FilesBesideTheSave();
        platform::OpenReport report;
        regrown += felled - Regrowing(*platform::OpenSqliteStore(save_, report));
    }
    std::printf("seed %u: %d kills, %d acknowledged steps, %d nodes regrown\n", seed, kills,
                acknowledged, regrown);
    // Regrowth is the game's multi-key step today (hit points, flag, timer and field count in
    // one frame); without it the kills would test little.
    EXPECT_GT(regrown, 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, KillTest, ::testing::Values(1u, 2u, 3u, 4u));

// Killed while it plays the time away, the game leaves a sound save whose last played moment
// went no further than what it played; started again by the same wall clock, it plays the rest
// and ends exactly at that clock: no second of the time away played twice, none lost.
TEST_P(KillTest, AKillDuringACatchUpLeavesTheRestToPlayOnce) {
    const unsigned seed = GetParam() + SeedShift();
    std::mt19937 rng(seed);
    constexpr int kMoment = 1'800'000'000;
    constexpr int kAway = 2 * 3600;
    ASSERT_EQ(PlayAndKill(save_, "frames 1\ndump windows\nquit\n", -1).exitStatus, 0);
    auto moment = [&] {
        platform::OpenReport report;
        return platform::OpenSqliteStore(save_, report)->GetInt("LASTPLAYED", -1);
    };
    // How long a whole catch-up takes here, only to spread the kills over it.
    const std::string fresh = save_ + ".fresh";
    fs::copy_file(save_, fresh);
    // Storages, the house and tools built and a crew of four: the crew works and saves as it
    // goes, so a kill can land between two of its frames' commits.
    auto setMoment = [&](int m) {
        platform::OpenReport report;
        auto store = platform::OpenSqliteStore(save_, report);
        for (const char* key : {"BUILDLV1011", "BUILDLV1001", "BUILDLV1071"}) store->SetInt(key, 2);
        store->SetInt("BUILDLV1061", 1);
        store->SetInt("PLAYERNUM", 4);
        store->SetInt("LASTPLAYED", m);
        store->EndFrame();
    };
    setMoment(kMoment);
    const auto began = std::chrono::steady_clock::now();
    RunAndKillAfter(save_, {"--fps", "3", "--away", std::to_string(kAway)}, -1);
    const long whole = static_cast<long>(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - began)
            .count());
    ASSERT_EQ(moment(), kMoment + kAway);

    const int rounds = std::max(4, RoundsPerShard() / 8);
    int midway = 0;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("seed " + std::to_string(seed) + ", round " + std::to_string(round));
        fs::remove(save_);
        fs::copy_file(fresh, save_);
        setMoment(kMoment);
        const long delay = std::uniform_int_distribution<long>(0, whole)(rng);
        RunAndKillAfter(save_, {"--fps", "3", "--away", std::to_string(kAway)}, delay);
        const std::vector<std::string> faults = CheckSaveFile(save_);
        ASSERT_TRUE(faults.empty()) << faults.size() << " faults, the first: " << faults[0];
        const int killedAt = moment();
        ASSERT_GE(killedAt, kMoment);
        ASSERT_LE(killedAt, kMoment + kAway);
        midway += killedAt > kMoment && killedAt < kMoment + kAway;
        // The same wall clock as before the kill: what is left of the two hours.
        const int left = kMoment + kAway - killedAt;
        RunAndKillAfter(save_, {"--fps", "3", "--away", std::to_string(left)}, -1);
        EXPECT_EQ(moment(), kMoment + kAway);
        const std::vector<std::string> after = CheckSaveFile(save_);
        ASSERT_TRUE(after.empty()) << after[0];
    }
    std::printf("seed %u: %d of %d kills in the middle of a catch-up\n", seed, midway, rounds);
}

// The rules themselves: each broken save below breaks exactly the rule it names, and a save of
// the game's own agrees with itself.
TEST(SaveRulesTest, EachRuleCatchesTheSaveThatBreaksIt) {
    using Entries = std::vector<platform::StoreEntry>;
    auto i = [](const char* key, int32_t v) { return platform::StoreEntry{key, StoredValue{v}}; };
    const Entries sound = {
        i("GAMELV", 1),          i("BUILDNUM1", 3),        i("BUILDLV1011", 2),
        i("NUM0", 14),           i("FUNCTIONSTATEAxe", 3), i("FUNCTIONSTATEWoodstorage", 2),
        i("FUNCTIONCDT", 1),     i("PLAYERNUM", 9),        i("NEWFRIENDNUM", 2),
        i("TREASURENUM1", 4),    i("TREASURENUMMAX1", 4),  i("HPwood31", 0),
        i("ISEXHAUSTwood31", 1), i("EXHAUSTNUMwood", 1),   i("HPwood41", 30),
        i("ISEXHAUSTwood41", 0)};
    EXPECT_TRUE(BrokenSaveRules(sound).empty()) << BrokenSaveRules(sound)[0];
    // What play itself writes: the crew of a game over, and the count after the twelfth choice.
    for (const Entries& played :
         {Entries{i("PLAYERNUM", 0), i("NEWFRIENDNUM", 0)}, Entries{i("BUILDNUM1", 13)}})
        EXPECT_TRUE(BrokenSaveRules(played).empty()) << BrokenSaveRules(played)[0];

    struct Case {
        const char* what;
        Entries change;  // replaces or adds to the sound save
        const char* rule;
    };
    const Case cases[] = {
        {"an upgrade FUNCTIONCDT does not name", {i("FUNCTIONCDT", 4)}, "functions"},
        {"two crafts at once", {i("FUNCTIONSTATEPickaxe", 1), i("FUNCTIONCDT", 1)}, "functions"},
        {"a state beyond Show", {i("FUNCTIONSTATEAxe", 4)}, "functions"},
        {"a level beyond 10", {i("BUILDLV1001", 11)}, "levels"},
        {"no catalogue entry unlocked", {i("BUILDNUM1", 0)}, "levels"},
        {"more crew and friends than beds", {i("NEWFRIENDNUM", 3)}, "crew"},
        {"a crew below none", {i("PLAYERNUM", -1), i("NEWFRIENDNUM", 0)}, "crew"},
        {"more entries unlocked than one past the last", {i("BUILDNUM1", 14)}, "levels"},
        {"more wood than the storage holds", {i("NUM0", 15)}, "stock"},
        {"stone without a Stone Storage", {i("NUM1", 1)}, "stock"},
        {"negative food", {i("NUM2", -1)}, "stock"},
        {"a chest over its max", {i("TREASURENUM1", 5)}, "chests"},
        {"a regrowing tree with hit points", {i("HPwood31", 3)}, "nodes"},
        {"a field count behind its nodes", {i("EXHAUSTNUMwood", 0)}, "nodes"},
        {"a field count ahead of its nodes", {i("EXHAUSTNUMstone", 1)}, "nodes"},
        {"hit points beyond the maximum", {i("HPwood41", 31)}, "nodes"},
        {"a fruit tree beyond its 28", {i("HPFruit01", 29)}, "nodes"},
        {"a flag that is no boolean", {i("ISUSEwood01", 2)}, "nodes"},
        {"a count of the wrong type", {{"NUM0", StoredValue{1.5f}}}, "types"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Entries save = sound;
        for (const auto& change : c.change) {
            auto it = std::find_if(save.begin(), save.end(),
                                   [&](const auto& e) { return e.key == change.key; });
            if (it != save.end()) {
                it->value = change.value;
            } else {
                save.push_back(change);
            }
        }
        const std::vector<std::string> broken = BrokenSaveRules(save);
        ASSERT_FALSE(broken.empty());
        for (const std::string& line : broken)
            EXPECT_EQ(line.rfind(std::string(c.rule) + ": ", 0), 0u) << line;
    }
}

}  // namespace
