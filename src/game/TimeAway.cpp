// SPDX-License-Identifier: MIT
#include "game/TimeAway.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "ads/AdManager.h"
#include "economy/BuildMgr.h"
#include "economy/CurrencyMgr.h"
#include "foundation/core/LocalSave.h"
#include "game/GameApp.h"
#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "windows/AwayWindow.h"
#include "windows/GameSettings.h"
#include "workers/PlayerMgr.h"

using platform::Log;

namespace {

// The stock kinds the summary lists, with their saved index (the "NUM" keys).
struct Kind {
    PickCdt pick;
    const char* name;
    const char* storage;  // null: no storage to fill
};
constexpr Kind kKinds[] = {{PickCdt::Wood, "Wood", "The wood storage"},
                           {PickCdt::Stone, "Stone", "The stone storage"},
                           {PickCdt::Food, "Food", "The food store"},
                           {PickCdt::Ore, "Ore", "The ore storage"}};

int Stock(PickCdt kind) {
    return LocalSave::GetInt("NUM" + std::to_string(ToInt(kind)), 0);
}

std::vector<AwaySummary::Level> Levels() {
    std::vector<AwaySummary::Level> out;
    if (!BuildMgr::HasInstance()) return out;
    for (const BuildData* d : BuildMgr::Instance().GetDataList())
        if (d != nullptr) out.push_back({d->refBuild.Name, d->BuildLv(), d->BuildLv()});
    return out;
}

// A moment as the store keeps it: whole seconds, within the int the key holds.
int32_t Whole(double moment) {
    // A hair up: frames of a third of a second add up to a whole second a hair short of it.
    const double s = std::floor(moment + 1e-3);
    return static_cast<int32_t>(
        std::clamp(s, 0.0, static_cast<double>(std::numeric_limits<int32_t>::max())));
}

// Passes everything on to the game's store, and adds the moment as a frame's writes are kept.
class MomentStore : public platform::KeyValueStore {
  public:
    explicit MomentStore(std::unique_ptr<platform::KeyValueStore> inner)
        : inner_(std::move(inner)) {}
    std::optional<platform::StoredValue> Read(const std::string& key) const override {
        return inner_->Read(key);
    }
    void Write(const std::string& key, const platform::StoredValue& value) override {
        wrote_ = true;
        inner_->Write(key, value);
    }
    void DeleteAll() override { inner_->DeleteAll(); }
    std::vector<platform::StoreEntry> All() const override { return inner_->All(); }
    size_t Count() const override { return inner_->Count(); }
    void EndFrame() override {
        if (TimeAway::HasInstance() && !TimeAway::Instance().AtFrameEnd(*inner_, wrote_)) return;
        wrote_ = false;
        inner_->EndFrame();
    }

  private:
    std::unique_ptr<platform::KeyValueStore> inner_;
    bool wrote_ = false;
};

}  // namespace

std::unique_ptr<platform::KeyValueStore> TimeAway::Keeping(
    std::unique_ptr<platform::KeyValueStore> store) {
    if (!store) return store;
    return std::make_unique<MomentStore>(std::move(store));
}

void TimeAway::Begin(const AwaySettings& settings, const AwayClock& clock) {
    *this = TimeAway();
    settings_ = settings;
    clock_ = clock;
    frameSeconds_ = clock.frameSeconds > 0 ? clock.frameSeconds : 1.0f / 3.0f;
}

void TimeAway::Decide(const platform::KeyValueStore& store) {
    levelStarted_ = true;
    const AwaySettings& settings = settings_;
    const AwayClock& clock = clock_;
    std::optional<int64_t> saved;
    if (auto v = store.Read(kKey)) {
        if (const int32_t* i = std::get_if<int32_t>(&*v))
            saved = *i;
        else  // only an outside edit leaves one; the next moment written mends it
            Log::Error(std::string("Time away: ") + kKey +
                       " holds no whole number of seconds; nothing is played");
    }
    if (!saved) {
        // A new game, or a save from before the moment was kept: nothing to play.
        if (clock.nowUtc) {
            recording_ = true;
            moment_ = static_cast<double>(*clock.nowUtc);
        }
        return;
    }
    recording_ = true;
    const double now = clock.nowUtc ? static_cast<double>(*clock.nowUtc)
                                    : static_cast<double>(*saved) + clock.awaySeconds;
    moment_ = now;
    const double away = now - static_cast<double>(*saved);
    summary_.away = away;
    if (away < 0) {
        Log::Warning("Time away: the last played moment lies " + AwaySpan(-away) +
                     " after the clock's now (a clock set back?); nothing is played");
        return;
    }
    // The player's switch and cap; the front end's flag only shortens the cap.
    GameSettings& chosen = GameSettings::Instance();
    const double cap = std::min(static_cast<double>(chosen.AwayCapSeconds()),
                                settings.capSeconds.value_or(std::numeric_limits<double>::max()));
    if (!settings.enabled || !chosen.AwayOn() || cap <= 0) {
        Log::Info("Time away: switched off; " + AwaySpan(away) + " not played");
        return;
    }
    const double wanted = std::min(away, cap);
    framesLeft_ = std::llround(wanted / frameSeconds_);
    toPlay_ = static_cast<double>(framesLeft_) * frameSeconds_;
    // Beyond the cap is dropped at the start: the moment then walks with the played time up to
    // now, so that a kill part way leaves exactly what is still to play. (Never before the saved
    // moment: frames of a float third of a second add up to a hair more than asked for.)
    moment_ = std::max(static_cast<double>(*saved), now - toPlay_);
    if (framesLeft_ > 0)
        Log::Info("Time away: " + AwaySpan(away) + " away, " + AwaySpan(toPlay_) + " to play");
}

void TimeAway::BeforeFrame(float dt) {
    // The level's first frame plays no time away; the catch-up follows it.
    if (!recording_) return;
    // Summed apart from the moment's big number, which would round every small step away.
    elapsed_ += dt;
}

bool TimeAway::AtFrameEnd(platform::KeyValueStore& store, bool wroteOther) {
    if (!levelStarted_) {
        // The level's first frame has run: the save's moment is read now, after everything the
        // level read first, and before anything is played.
        if (platform::Time::frameCount() >= 1) Decide(store);
        return true;
    }
    if (!recording_) return true;
    const int32_t second = Whole(moment_ + elapsed_);
    // A commit costs more than a catch-up frame's play: within one game second the frames'
    // writes wait for the second's last frame, and a kill loses at most the second under way.
    if (framesLeft_ > 0 && second == keptSecond_) return false;
    keptSecond_ = second;
    if (second != written_ && (wroteOther || framesLeft_ == 0)) Write(store);
    return true;
}

void TimeAway::Write(platform::KeyValueStore& store) {
    written_ = Whole(moment_ + elapsed_);
    store.Write(kKey, platform::StoredValue{written_});
}

void TimeAway::AtQuit() {
    if (!recording_ || !levelStarted_) return;
    Write(platform::Engine::Get().store());
    recording_ = false;  // once: a second quit finds the store gone
}

void TimeAway::Returned(double awaySeconds) {
    if (!levelStarted_ || !recording_ || !(awaySeconds > 0)) return;
    if (framesLeft_ == 0) {
        played_ = 0;
        summary_ = AwaySummary();
        summary_.away = awaySeconds;
    } else {
        summary_.away += awaySeconds;
    }
    const double total = SecondsLeft() + awaySeconds;
    GameSettings& chosen = GameSettings::Instance();
    const double cap = std::min(static_cast<double>(chosen.AwayCapSeconds()),
                                settings_.capSeconds.value_or(std::numeric_limits<double>::max()));
    const bool on = settings_.enabled && chosen.AwayOn() && cap > 0;
    framesLeft_ = on ? std::llround(std::min(total, cap) / frameSeconds_) : 0;
    // What is not played is skipped: the moment walks on to now all the same.
    moment_ += total - SecondsLeft();
    toPlay_ = played_ + SecondsLeft();
    if (!on)
        Log::Info("Time away: switched off; " + AwaySpan(awaySeconds) + " not played");
    else if (framesLeft_ > 0)
        Log::Info("Time away: " + AwaySpan(awaySeconds) + " away, " + AwaySpan(SecondsLeft()) +
                  " to play");
}

double TimeAway::SecondsLeft() const {
    return static_cast<double>(framesLeft_) * frameSeconds_;
}

bool TimeAway::CatchUp(int frames) {
    if (framesLeft_ <= 0) return false;
    if (played_ == 0) Snapshot();
    for (int i = 0; i < frames && framesLeft_ > 0; ++i) {
        // Counted down first: the last frame's end writes the moment, as play does.
        --framesLeft_;
        GameApp::Frame(frameSeconds_);
        played_ += frameSeconds_;
    }
    if (framesLeft_ > 0) return true;
    Finish();
    return false;
}

void TimeAway::Snapshot() {
    if (AdManager::HasInstance()) AdManager::Instance().SetUnattended(true);
    summary_.stock.clear();
    for (const Kind& k : kKinds) summary_.stock.push_back({k.name, Stock(k.pick), 0});
    summary_.levels = Levels();
}

void TimeAway::Finish() {
    if (AdManager::HasInstance()) AdManager::Instance().SetUnattended(false);
    summary_.seconds = played_;
    for (size_t i = 0; i < summary_.stock.size(); ++i)
        summary_.stock[i].after = Stock(kKinds[i].pick);
    const std::vector<AwaySummary::Level> now = Levels();
    std::vector<AwaySummary::Level> rose;
    for (const AwaySummary::Level& l : now)
        for (const AwaySummary::Level& was : summary_.levels)
            if (was.function == l.function && l.after > was.before)
                rose.push_back({l.function, was.before, l.after});
    summary_.levels = rose;
    summary_.friendsWaiting = PlayerMgr::HasInstance() ? PlayerMgr::Instance().NewFriendNum() : 0;
    summary_.stops.clear();
    if (CurrencyMgr::HasInstance())
        for (const Kind& k : kKinds) {
            const MatNum* m = CurrencyMgr::Instance().GetMatNum(k.pick);
            if (m != nullptr && m->NumMax > 0 && m->Num() >= m->NumMax)
                summary_.stops.push_back(std::string(k.storage) + " is full");
        }
    // A recipe still short of metal with no ore in store: the crew has nothing to smelt.
    if (LocalSave::GetInt("CRAFTINGCDT", 0) == 1 && LocalSave::GetInt("LISTNUM3", 0) > 0 &&
        Stock(PickCdt::Ore) == 0)
        summary_.stops.push_back("The craft waits for ore");
    std::string line = "Time away: played " + AwaySpan(played_);
    for (const AwaySummary::Stock& s : summary_.stock)
        line += ", " + s.kind + " " + std::to_string(s.before) + " -> " + std::to_string(s.after);
    for (const AwaySummary::Level& l : summary_.levels)
        line += ", " + l.function + " level " + std::to_string(l.after);
    Log::Info(line);
    // A minute or more is worth telling; a shorter absence just goes on.
    if (played_ >= 60) AwayWindow::OpenThis(summary_);
}
