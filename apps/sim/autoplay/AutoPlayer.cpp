// SPDX-License-Identifier: MIT
#include "AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <vector>

#include "../SimCommands.h"
#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Widgets.h"

using autoplay::Child;
using autoplay::Find;
using autoplay::PressPoint;
using autoplay::Shown;
using autoplay::TextOf;
using platform::GameObject;

namespace {

constexpr const char* kMain = "Win_MainWindow/Root";
constexpr double kOfferEvery = 30;      // the advert offers: one press each per half minute
constexpr double kEmptyListPause = 60;  // the craft list had nothing to press
constexpr double kSkillPause = 30;      // the skill list had nothing affordable
constexpr double kRocketEvery = 5;      // the rocket's offer: one press per five seconds
constexpr int kMaxPages = 40;           // a list longer than this is not scanned further
constexpr double kLookAgainMin = 0.5;   // game seconds between two looks at the screen
constexpr double kLookAgainMax = 2.0;
constexpr double kFingerPixels = 3;  // how far off the aimed point a press may land

bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

// Every amount a cost list shows, summed: the labels of its shown rows.
double ShownCost(GameObject* list) {
    if (!Shown(list)) return 0;
    std::vector<platform::Text*> labels;
    list->GetComponentsInChildren<platform::Text>(labels);
    double sum = 0;
    for (platform::Text* t : labels)
        if (t->gameObject()->activeInHierarchy())
            for (double n : autoplay::NumbersIn(t->text)) sum += n;
    return sum;
}

// The rocket's offer panel with its build button uncovered: the crew is free to build it.
bool RocketOfferOpen(GameObject* rocket) {
    GameObject* offer = nullptr;
    for (GameObject* o = rocket; o != nullptr && offer == nullptr; o = o->parent())
        offer = o->Find("Txt");
    return Shown(offer) && !Shown(Child(offer, "buttonUpgrade/Black"));
}

std::unique_ptr<AutoPlayer>& Active() {
    static std::unique_ptr<AutoPlayer> player;
    return player;
}

}  // namespace

AutoPlayer::AutoPlayer(Settings settings) : settings_(settings), random_(settings.seed) {}

double AutoPlayer::GameSeconds() const {
    return static_cast<double>(frame_ - gameStartFrame_) / settings_.fps;
}

nlohmann::json AutoPlayer::ReportJson() const {
    nlohmann::json r = report_.ToJson();
    r["seed"] = settings_.seed;
    r["finished"] = finished_;
    return {{"report", r}};
}

void AutoPlayer::OnStep() {
    // A restart's new boot counts its frames afresh: any change is a new frame.
    const int frameCount = platform::Time::frameCount();
    if (frameCount == lastFrameCount_) return;
    lastFrameCount_ = frameCount;
    ++frame_;
    const double t = GameSeconds();
    if (lastSample_ < 0 || t >= lastSample_ + 1) {
        lastSample_ = t;
        if (!overSeen_) report_.Sample(t);
    }
    if (t < nextDecision_) return;
    // A person looks again after a second or two, not on the beat.
    nextDecision_ = t + kLookAgainMin + (kLookAgainMax - kLookAgainMin) * random_.Unit();
    Decide();
}

bool AutoPlayer::Tap(std::optional<autoplay::ScreenPoint> at, const std::string&) {
    if (!at) return false;
    // A finger lands a few pixels off; the point itself was checked to reach its target, and
    // a few pixels stay inside every button and collider of the game.
    autoplay::ScreenPoint p = *at;
    p.x += static_cast<float>((random_.Unit() - 0.5) * 2 * kFingerPixels);
    p.y += static_cast<float>((random_.Unit() - 0.5) * 2 * kFingerPixels);
    autoplay::Press(p);
    return true;
}

bool AutoPlayer::TapButton(const std::string& path, const std::string& why) {
    return Tap(PressPoint(Find(path)), why);
}

void AutoPlayer::Decide() {
    if (finished_) return;
    autoplay::NewLook();
    const double t = GameSeconds();
    // An advert plays to its end (or never comes, without fill): nothing to press meanwhile.
    if (Shown("Win_AdWindow")) return;
    if (Shown("Win_GameOverWindow")) {
        if (!overSeen_) {
            overSeen_ = true;
            ++gamesOver_;
            report_.NoteGameOver(t);
        }
        if (settings_.restart && gamesOver_ < 2)
            TapButton("Win_GameOverWindow/Root/win/btnNext", "restart");
        else
            finished_ = true;
        return;
    }
    if (overSeen_) {  // the restart's new island is up
        overSeen_ = false;
        gameStartFrame_ = frame_;
        lastSample_ = -1;
        nextDecision_ = 0;
        scan_.reset();
        notBefore_.clear();
        report_.StartNextGame();
        return;
    }
    if (AnswerDialogs()) return;
    if (GameObject* w = Find("Win_CraftAndBuildWindow"); Shown(w)) {
        InCraftList(w);
        return;
    }
    if (GameObject* w = Find("Win_UpgradePeopleWindow"); Shown(w)) {
        InSkillList(w);
        return;
    }
    scan_.reset();
    if (OnIsland()) return;
    OnMainButtons();
}

// The small dialogs: a reward to take, the sheep's offer, a function's upgrade dialog.
bool AutoPlayer::AnswerDialogs() {
    if (Shown("Win_GetWindow"))
        return TapButton("Win_GetWindow/Root/BG/bg/button", "take the reward") ||
               TapButton("Win_GetWindow/Root/BG/buttonclose", "close the reward");
    if (Shown("Win_SpaceSheepWindow")) {
        // Watch the advert for the reward; if none comes the dialog is still there: close it.
        if (!sheepAsked_ && TapButton("Win_SpaceSheepWindow/Root/BG/button", "watch for it")) {
            sheepAsked_ = true;
            return true;
        }
        return TapButton("Win_SpaceSheepWindow/Root/BG/close", "no reward");
    }
    sheepAsked_ = false;
    // Upgrades are chosen from the craft list; this dialog only opens by a stray tap.
    if (Shown("Win_UpgradeWindow"))
        return TapButton("Win_UpgradeWindow/Root/BG/buttonclose", "close the upgrade dialog");
    return false;
}

// What stands on the island to be tapped: new friends, the sheep and the UFO, the rocket.
bool AutoPlayer::OnIsland() {
    for (const char* tag : {"Player", "ADCow", "ADFly"}) {
        const std::vector<autoplay::Tappable> found = autoplay::TappableObjects(tag, nullptr, 1);
        if (!found.empty()) return Tap(found.front().at, tag);
    }
    const double t = GameSeconds();
    if (t < notBefore_["rocket"]) return false;
    const std::vector<autoplay::Tappable> rocket =
        autoplay::TappableObjects("Rocket", RocketOfferOpen, 1);
    if (rocket.empty()) return false;
    notBefore_["rocket"] = t + kRocketEvery;
    return Tap(rocket.front().at, "build the rocket");
}

bool AutoPlayer::OnMainButtons() {
    const double t = GameSeconds();
    const std::string main = kMain;
    for (const char* offer : {"ADS01", "ADS02"}) {
        if (t < notBefore_[offer]) continue;
        if (TapButton(main + "/Mid/" + offer, "take the offer")) {
            notBefore_[offer] = t + kOfferEvery;
            return true;
        }
    }
    if (t >= notBefore_["craft"] && TapButton(main + "/Bottom/CRAFT AND BUILD/entity", "craft"))
        return true;
    if (t >= notBefore_["skills"] && FoodOnScreen() >= cheapestSkill_ &&
        TapButton(main + "/Bottom/UPGRADE PEOPLE/entity", "skills"))
        return true;
    return false;
}

// The food counter of the top bar, "have/room".
double AutoPlayer::FoodOnScreen() const {
    const std::vector<double> n =
        autoplay::NumbersIn(TextOf(Find(std::string(kMain) + "/Top/food/Text")));
    return n.empty() ? 0 : n.front();
}

// The rule for crafts and upgrades: the cheapest step, with the Tower (it brings friends)
// and the storages (their room caps what the crew can keep) counted cheaper than they are,
// and a new function cheaper than a further level of one the crew already has.
double AutoPlayer::Score(const std::string& title, double cost, bool upgrade) const {
    double weight = 1.0;
    if (Contains(title, "Watchtower"))
        weight = 0.5;
    else if (Contains(title, "Storage"))
        weight = 0.6;
    if (!upgrade) weight *= 0.8;
    return cost * weight;
}

bool AutoPlayer::InCraftList(GameObject* window) {
    if (!scan_ || scan_->window != "craft") {
        // Assigned, not emplaced: clang decides ListScan is not default-constructible while
        // the class that holds it is still being defined.
        scan_ = ListScan{};
        scan_->window = "craft";
        autoplay::Wheel(Child(window, "Root/BG/BG/Scroll"), -1e6f);
        return true;
    }
    return FinishList(window, "Root/BG/buttonclose");
}

bool AutoPlayer::InSkillList(GameObject* window) {
    if (skillBought_) {
        skillBought_ = false;
        scan_.reset();
        return TapButton(std::string(window->name) + "/Root/BG/buttonclose", "back to the crafts");
    }
    if (!scan_ || scan_->window != "skills") {
        scan_ = ListScan{};
        scan_->window = "skills";
        autoplay::Wheel(Child(window, "Root/BG/BG/Scroll"), -1e6f);
        return true;
    }
    return FinishList(window, "Root/BG/buttonclose");
}

// One look at a list dialog: read the page, turn to the next, or press the choice.
bool AutoPlayer::FinishList(GameObject* window, const char* closePath) {
    ListScan& scan = *scan_;
    const bool skills = scan.window == "skills";
    GameObject* scroll = Child(window, "Root/BG/BG/Scroll");
    const float step = std::max(50.0f, autoplay::ViewportUnits(scroll) * 0.8f);
    const double t = GameSeconds();
    const std::vector<GameObject*> cells = autoplay::VisibleCells(scroll);

    // The button of a cell the player may press now, if any.
    auto buttonOf = [&](GameObject* cell, bool& upgrade) -> GameObject* {
        upgrade = true;
        if (GameObject* b = Child(cell, "buttonUpgrade"); PressPoint(b)) return b;
        upgrade = false;
        if (skills) return nullptr;
        if (GameObject* b = Child(cell, "buttonCRART"); PressPoint(b)) return b;
        return nullptr;
    };

    if (scan.chosen) {
        if (!scan.scrolledToChoice) {
            autoplay::Wheel(scroll, -1e6f);
            autoplay::Wheel(scroll, step * static_cast<float>(scan.chosen->page));
            scan.scrolledToChoice = true;
            return true;
        }
        for (GameObject* cell : cells) {
            bool upgrade = false;
            GameObject* button = buttonOf(cell, upgrade);
            if (button == nullptr || TextOf(Child(cell, "title")) != scan.chosen->title) continue;
            report_.NoteChoice(t, scan.chosen->title + (skills    ? " (skill)"
                                                        : upgrade ? " (upgrade)"
                                                                  : " (craft)"));
            scan_.reset();
            skillBought_ = skills;
            return Tap(PressPoint(button), "choose");
        }
        scan_.reset();  // the list changed under us: look again
        return true;
    }

    std::string page;
    const double food = FoodOnScreen();
    for (size_t i = 0; i < cells.size(); ++i) {
        GameObject* cell = cells[i];
        const std::string title = TextOf(Child(cell, "title"));
        page += title + "|";
        bool upgrade = false;
        if (buttonOf(cell, upgrade) == nullptr || scan.found.count(title)) continue;
        Candidate c;
        c.title = title;
        c.page = scan.page;
        c.position = scan.page * 100 + static_cast<int>(i);
        if (skills) {
            const std::vector<double> n =
                autoplay::NumbersIn(TextOf(Child(cell, "MatList/List/icon1/Text")));
            c.cost = n.empty() ? 0 : n.front();
            c.score = c.cost;
        } else {
            c.cost = ShownCost(Child(cell, "MatList"));
            c.score = Score(title, c.cost, upgrade);
        }
        scan.found[title] = c;
    }
    if (page != scan.lastPage && scan.page < kMaxPages) {
        scan.lastPage = page;
        ++scan.page;
        autoplay::Wheel(scroll, step);
        return true;
    }

    // Every page seen: the best candidate, ties to the higher one in the list, then by lot.
    std::vector<Candidate> pool;
    for (const auto& [title, c] : scan.found) {
        if (skills && c.cost > food) continue;
        pool.push_back(c);
    }
    if (skills) {
        cheapestSkill_ = 0;
        bool first = true;
        for (const auto& [title, c] : scan.found)
            if (first || c.cost < cheapestSkill_) cheapestSkill_ = c.cost, first = false;
    }
    if (pool.empty()) {
        notBefore_[skills ? "skills" : "craft"] = t + (skills ? kSkillPause : kEmptyListPause);
        scan_.reset();
        return TapButton(std::string(window->name) + "/" + closePath, "nothing to choose");
    }
    std::vector<double> lots;
    for (size_t i = 0; i < pool.size(); ++i) lots.push_back(random_.Unit());
    size_t best = 0;
    for (size_t i = 1; i < pool.size(); ++i) {
        const Candidate& a = pool[i];
        const Candidate& b = pool[best];
        if (a.score < b.score ||
            (a.score == b.score &&
             (a.position < b.position || (a.position == b.position && lots[i] < lots[best]))))
            best = i;
    }
    scan.chosen = pool[best];
    return true;
}

AutoPlayer* ActiveAutoPlayer() {
    return Active().get();
}

void StartAutoPlayer(const SimContext& ctx) {
    AutoPlayer::Settings s;
    s.seed = ctx.options().seed;
    s.restart = ctx.options().autoplayRestart;
    s.fps = ctx.options().fps;
    Active() = std::make_unique<AutoPlayer>(s);
}

void StopAutoPlayer() {
    Active().reset();
}

namespace {

bool WriteReport(const AutoPlayer& player, const std::string& path) {
    if (path.empty()) return true;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << "# Autoplay report\n\nSeed " << player.ReportJson()["report"]["seed"].get<uint64_t>()
        << ".\n\n"
        << player.report().ToMarkdown();
    out.close();
    if (out) return true;
    platform::Log::Error("autoplay: the report cannot be written to " + path);
    return false;
}

// False when the --report file could not be written: the run then ends with status 2.
bool EndAutoplay(SimContext& ctx) {
    AutoPlayer* player = ActiveAutoPlayer();
    if (player == nullptr) return true;
    ctx.EmitJson(player->ReportJson());
    const bool written = WriteReport(*player, ctx.options().autoplayReport);
    StopAutoPlayer();
    return written;
}

// Counted in doubles and stopped at the largest frame count, so any limit the options let
// through (1e17 s, 1e308 s) plays on instead of wrapping into no frames at all.
int64_t FrameLimit(double seconds, int fps, bool twoGames) {
    const double frames = seconds * fps * (twoGames ? 2 : 1);
    if (!(frames > 0)) return 0;
    if (frames >= 0x1p63) return std::numeric_limits<int64_t>::max();
    return static_cast<int64_t>(frames);
}

}  // namespace

int RunAutoplay(SimContext& ctx) {
    if (ActiveAutoPlayer() == nullptr) StartAutoPlayer(ctx);
    AutoPlayer* player = ActiveAutoPlayer();
    const int64_t limit =
        FrameLimit(ctx.options().autoplayLimit, ctx.options().fps, ctx.options().autoplayRestart);
    for (int64_t frames = 0; !player->Finished() && frames < limit; ++frames) ctx.Frames(1);
    if (!player->Finished())
        platform::Log::Error("autoplay: no game over within the game time limit");
    return EndAutoplay(ctx) ? 0 : 2;
}

void RegisterAutoplayCommands() {
    RegisterSimCommand(
        "autoplay",
        "autoplay on|off - the autoplayer plays during the following runs; off prints its "
        "report line",
        [](SimContext& ctx, const std::vector<std::string>& args, std::string& error) {
            if (args.size() != 1 || (args[0] != "on" && args[0] != "off")) {
                error = "usage: autoplay on|off";
                return false;
            }
            if (args[0] == "on") {
                if (ActiveAutoPlayer() == nullptr) StartAutoPlayer(ctx);
            } else if (!EndAutoplay(ctx)) {
                error = "autoplay off - the report cannot be written to " +
                        ctx.options().autoplayReport;
                return false;
            }
            return true;
        });
}
