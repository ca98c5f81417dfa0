// SPDX-License-Identifier: MIT
#include "AutoReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "crafting/CraftingControl.h"
#include "crafting/TaskMgr.h"
#include "economy/BuildMgr.h"
#include "economy/EconomyDump.h"
#include "economy/UpgradeMgr.h"
#include "foundation/core/EnumNames.h"
#include "foundation/core/Invariants.h"
#include "workers/PlayerControl.h"
#include "workers/PlayerMgr.h"
#include "world/BackgroundMgr.h"
#include "world/RocketControl.h"

namespace {

// Cap on the violation texts one game keeps. Later ones are dropped, while checks goes on counting
// samples.
constexpr size_t kViolationsKept = 20;

// Minutes and seconds for the tables. A negative time stands for "not reached", as gameOver is -1
// until the game ends, and prints as a dash. Rounding comes before the split, so 119.6 becomes 120
// and prints 2:00, never 1:60.
std::string Clock(double seconds) {
    if (seconds < 0) return "-";
    const auto s = static_cast<int64_t>(std::llround(seconds));
    std::ostringstream out;
    out << s / 60 << ":" << (s % 60 < 10 ? "0" : "") << s % 60;
    return out.str();
}

// Notes every level from the last one seen up to `level`, at `t`.
void NoteLevels(std::map<std::string, int>& seen,
                std::map<std::string, std::vector<std::pair<int, double>>>& levels,
                const std::string& name, int level, double t) {
    // emplace leaves an existing entry alone, so a new name starts from 0 and a thing still at
    // level 0 notes nothing.
    auto [it, added] = seen.emplace(name, 0);
    // A jump between two samples fills in the levels skipped: from 1 to 3 notes both 2 and 3 at t.
    // Entry i of the list is therefore always level i + 1, which the columns of ToMarkdown rely
    // on.
    for (int l = it->second + 1; l <= level; ++l) levels[name].push_back({l, t});
    // The highest level seen is kept, so one that falls and climbs back isn't noted twice.
    it->second = std::max(it->second, level);
}

// A number as a stream prints it by default (six significant digits, "%g"), without the stream.
void AppendNumber(std::string& out, double value) {
    char buf[32];
    // snprintf answers the length it wanted to write, which may exceed the buffer, or a negative
    // number on failure. Hence the clamp and the test before appending.
    const int n = std::snprintf(buf, sizeof buf, "%g", value);
    if (n > 0) out.append(buf, static_cast<size_t>(std::min<int>(n, sizeof buf - 1)));
}

void AppendInteger(std::string& out, int64_t value) {
    // The longest 64-bit value takes 20 characters with its sign, so 24 hold it and no clamp is
    // needed.
    char buf[24];
    const int n = std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(value));
    if (n > 0) out.append(buf, static_cast<size_t>(n));
}

}  // namespace

// Sampled once a game second for a whole game, so the figures are read from the managers' own
// counters rather than from full state dumps.
void AutoReport::Sample(double t) {
    SampleLevels(t);
    // The craft sample goes before the rocket's: it counts the members gone and refreshes
    // crewSize, and SampleRocket writes both into the launch it closes in the same second.
    SampleCraft(t);
    SampleRocket(t);
    Game& g = game();
    const std::vector<std::string> violations = Invariants::Evaluate();
    // Counts samples, not rules: one evaluation of all the invariants adds one.
    ++g.checks;
    for (const std::string& v : violations)
        if (g.violations.size() < kViolationsKept) g.violations.push_back(Clock(t) + " " + v);
}

void AutoReport::SampleLevels(double t) {
    Game& g = game();
    for (const BuildData* data : BuildMgr::Instance().GetDataList())
        NoteLevels(g.functionLevel, g.functionLevels, EnumName(data->functionCdt), data->BuildLv(),
                   t);
    for (const auto& data : UpgradeMgr::Instance().GetDataList())
        NoteLevels(g.skillLevel, g.skillLevels, EnumName(data->upgradeCdt), data->UpgradeLv(), t);
}

void AutoReport::SampleCraft(double t) {
    Game& g = game();
    const TaskMgr& task = TaskMgr::Instance();
    const CraftingControl* control = task.craftingControl.get();
    const RocketControl* rocket = BackgroundMgr::Instance().rocketControl.get();
    const PlayerMgr& roster = PlayerMgr::Instance();
    const int crew = roster.PlayerNum();
    // crewSize starts at -1, so the first sample always notes the crew, and the test below it then
    // counts nobody as flown.
    if (crew != g.crewSize) {
        // Friends only join; the crew shrinks only by those who board the rocket.
        if (g.crewSize > crew) g.flownSoFar += g.crewSize - crew;
        // Noted on a change only, so each entry holds until the time of the next.
        g.crew.push_back({t, crew});
        g.crewSize = crew;
    }
    // Units still to deliver and still to hand out, over every list of the craft.
    double remaining = 0, unhanded = 0;
    // The craft lists are numbered from 1, and kListCount itself is a valid number.
    for (int k = 1; k <= TaskMgr::kListCount; ++k) {
        const TaskMgr::CraftList& list = task.List(k);
        // Clamped list by list, so that one below zero can't hide another's need: -2 and 3 leave 3
        // to deliver, not 1.
        remaining += std::max(0.0, static_cast<double>(list.remaining));
        unhanded += std::max(0.0, static_cast<double>(list.unhanded));
    }
    const bool rocketBuilding = rocket != nullptr && rocket->ToShow() == RocketCdt::Building;
    // A finished craft keeps its state word until the next one: the timer tells.
    const bool timing = control != nullptr && control->StartCraft;
    // Any one of the three is enough: units to deliver, a running craft timer or a rocket being
    // built. Idle workers are counted only while units are also unhanded. Each adds 1 a sample,
    // which makes worker-seconds only because samples are a second apart: 3 idlers over 10 samples
    // add 30.
    const bool pending = remaining > 0 || timing || rocketBuilding;
    // The crew idles at the fire while material is still to be fetched for the craft.
    if (pending && unhanded > 0)
        for (const PlayerControl* w : roster.AllBodies())
            if (w->playerShowCdt == PlayerShowCdt::Enable &&
                w->playerWorkCdt == PlayerWorkCdt::Wait && w->workCdt == WorkCdt::GoFire)
                g.waitingWorkerSeconds += 1;
    // Standing still: something is pending and nothing about it moves. The signature is the
    // figures as printed (six significant digits), into a buffer kept from second to second.
    std::string& sig = signature_;
    sig.clear();
    AppendNumber(sig, remaining);
    sig += '/';
    AppendNumber(sig, unhanded);
    sig += '/';
    sig += EnumName(task.craftingCdt());
    sig += '/';
    // With the timer in the signature, a craft that is merely running its time counts as moving.
    AppendNumber(sig, control != nullptr ? control->nowTime : 0.0f);
    if (rocket != nullptr) {
        sig += "/[";
        bool first = true;
        // The rocket's slots and its timer count as movement too, so filling a slot ends a
        // stand-still even when the craft lists are unchanged.
        for (const auto& slot : rocket->RocketMatNums) {
            if (!first) sig += ',';
            first = false;
            AppendInteger(sig, slot.rocketNum);
        }
        sig += "]/";
        AppendNumber(sig, rocket->nowTime);
    }
    if (!pending) {
        // Nothing is pending, so no stall is open. The -1 makes the next pending sample start a
        // new one, even if its signature equals the last.
        g.stallSince = -1;
    } else if (sig != g.progress || g.stallSince < 0) {
        // The figures moved, or this is the first pending sample: the stall clock starts again
        // from here.
        g.stallSince = t;
    } else if (t - g.stallSince > g.longestStall) {
        // Updated while the stall still lasts, so one that never ends is reported too. Figures
        // unchanged from 100 to 107 give a stall of 7 at 100. A later stall of equal length
        // doesn't replace the first.
        g.longestStall = t - g.stallSince;
        g.longestStallAt = g.stallSince;
        g.longestStallState =
            (control != nullptr ? EnumName(control->functionCdt()) : std::string()) + " " + sig;
    }
    // sig is signature_ itself. The swap keeps this sample's text for the next comparison and
    // hands the old buffer back for reuse, so sig must not be read as the current signature after
    // this.
    g.progress.swap(sig);
}

void AutoReport::SampleRocket(double t) {
    Game& g = game();
    const RocketControl* rocket = BackgroundMgr::Instance().rocketControl.get();
    // No rocket counts as not flying, so a rocket that disappears in flight also closes its
    // launch.
    const bool flying = rocket != nullptr && rocket->Flying();
    // Takeoff only stamps the time. The record is written when the flight is seen to end, since
    // members may go on leaving the crew until then.
    if (flying && !g.flying) g.launchAt = t;
    if (!flying && g.flying) {
        g.launches.push_back(
            {{"t", g.launchAt}, {"flown", g.flownSoFar}, {"crewLeft", g.crewSize}});
        // Counting starts afresh for the next launch, or its record would include these members
        // again.
        g.flownSoFar = 0;
    }
    g.flying = flying;
}

void AutoReport::NoteChoice(double t, const std::string& what) {
    // The full economy dump is affordable here because it is taken once a choice, not once a
    // second.
    const nlohmann::json economy = DumpEconomy();
    nlohmann::json stock = nlohmann::json::object();
    // The stock is flattened to material and amount. A dump without a stock list gives an empty
    // object, and a row without an amount counts as 0.
    for (const auto& row : economy.value("stock", nlohmann::json::array()))
        stock[row.value("material", "?")] = row.value("Num", 0.0);
    game().choices.push_back({{"t", t}, {"what", what}, {"stock", stock}});
}

void AutoReport::NoteGameOver(double t) {
    Game& g = game();
    // Only the first call for a game counts, so the dialog may be reported again without moving
    // the time.
    if (g.gameOver >= 0) return;
    if (g.flying) {  // the last flight ends in the game over dialog
        // crewLeft is written as 0 and not taken from crewSize, which still holds the last
        // sample's figure.
        g.launches.push_back({{"t", g.launchAt}, {"flown", g.flownSoFar}, {"crewLeft", 0}});
        g.flying = false;
    }
    g.gameOver = t;
}

void AutoReport::StartNextGame() {
    // A new record starts from the defaults, so its first sample notes crew and levels anew.
    // Growing the vector may move the older records: don't hold a reference from game() across
    // this call.
    games_.emplace_back();
}

double AutoReport::longestStall() const {
    double worst = 0;
    for (const Game& g : games_) worst = std::max(worst, g.longestStall);
    return worst;
}

nlohmann::json AutoReport::ToJson() const {
    nlohmann::json games = nlohmann::json::array();
    for (const Game& g : games_) {
        // Made objects explicitly, so that a game without any level gives {} and not null.
        nlohmann::json functions = nlohmann::json::object(), skills = nlohmann::json::object();
        for (const auto& [name, levels] : g.functionLevels)
            for (const auto& [level, t] : levels) functions[name].push_back({level, t});
        for (const auto& [name, levels] : g.skillLevels)
            for (const auto& [level, t] : levels) skills[name].push_back({level, t});
        nlohmann::json crew = nlohmann::json::array();
        for (const auto& [t, n] : g.crew) crew.push_back({t, n});
        // A game that hasn't ended gets null for gameOver, not the internal -1.
        games.push_back(
            {{"gameOver", g.gameOver < 0 ? nlohmann::json() : nlohmann::json(g.gameOver)},
             {"functions", functions},
             {"skills", skills},
             {"crew", crew},
             {"choices", g.choices},
             {"launches", g.launches},
             {"waitingWorkerSeconds", g.waitingWorkerSeconds},
             {"longestStall", g.longestStall},
             {"longestStallAt", g.longestStallAt},
             {"longestStallState", g.longestStallState},
             {"checks", g.checks},
             {"violations", g.violations}});
    }
    return {{"games", games}};
}

std::string AutoReport::ToMarkdown() const {
    std::ostringstream md;
    int number = 0;
    for (const Game& g : games_) {
        md << "## Game " << ++number << "\n\nGame over at " << Clock(g.gameOver)
           << " (game minutes:seconds). Crew idle at the fire while a craft waited: "
           << std::llround(g.waitingWorkerSeconds) << " worker-seconds. Longest stand-still "
           << "with a craft pending: " << std::llround(g.longestStall) << " s. Checks: " << g.checks
           << ", violations: " << g.violations.size() << ".\n\n";
        md << "| Function | Lv1 | Lv2 | Lv3 | Lv4 | Lv5 |\n|---|---|---|---|---|---|\n";
        // Only names that reached level 1 have a row. Levels not reached leave a blank cell, and
        // those beyond the last column are left out.
        for (const auto& [name, levels] : g.functionLevels) {
            md << "| " << name;
            for (size_t i = 0; i < 5; ++i)
                md << " | " << (i < levels.size() ? Clock(levels[i].second) : "");
            md << " |\n";
        }
        md << "\n| Skill | Lv1 | Lv2 | Lv3 | Lv4 | Lv5 | Lv6 |\n|---|---|---|---|---|---|---|\n";
        for (const auto& [name, levels] : g.skillLevels) {
            md << "| " << name;
            for (size_t i = 0; i < 6; ++i)
                md << " | " << (i < levels.size() ? Clock(levels[i].second) : "");
            md << " |\n";
        }
        md << "\n| Time | Crew |\n|---|---|\n";
        for (const auto& [t, n] : g.crew) md << "| " << Clock(t) << " | " << n << " |\n";
        md << "\n| Time | Chosen | Wood | Stone | Food | Ore |\n|---|---|---|---|---|---|\n";
        // Four materials have a column, and one missing from the stock prints as 0. The JSON keeps
        // every material of the dump.
        for (const auto& c : g.choices) {
            const auto& s = c["stock"];
            md << "| " << Clock(c["t"].get<double>()) << " | " << c["what"].get<std::string>();
            for (const char* m : {"Wood", "Stone", "Food", "Ore"})
                md << " | " << std::llround(s.value(m, 0.0));
            md << " |\n";
        }
        md << "\n| Launch | Members flown | Crew left |\n|---|---|---|\n";
        for (const auto& l : g.launches)
            md << "| " << Clock(l["t"].get<double>()) << " | " << l["flown"].get<int>() << " | "
               << l["crewLeft"].get<int>() << " |\n";
        md << "\n";
    }
    return md.str();
}
