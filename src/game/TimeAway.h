// SPDX-License-Identifier: MIT
#pragma once
// Time away: before the first interactive frame the island plays the time that passed since
// the save's last played moment (up to a cap), frame by frame as play would, with nobody at
// the screen: no taps, no adverts, the interstitial clock still. The save keeps that moment,
// in UTC seconds, as the game goes on, so a kill during the catch-up resumes it where it was.
// Only the front ends read the wall clock; the core is told what it reads.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/core/Singleton.h"
#include "platform/store/KeyValueStore.h"
#include "windows/AwayWindow.h"

// What the front end says over the player's settings (GameSettings' switch and cap, read as
// the level starts): a switch that can only turn the time away off, and a cap that can only
// make it shorter, as a command-line flag wins over a saved choice.
struct AwaySettings {
    bool enabled = true;               // off: nothing is played, the moment is still kept
    std::optional<double> capSeconds;  // none: the saved cap alone
};

// What the front end knows of the wall clock when the game boots.
struct AwayClock {
    // UTC seconds now (the desktop). Without it the moment is the save's own plus
    // `awaySeconds`: the sim's clock, which gives the same result every time.
    std::optional<int64_t> nowUtc;
    double awaySeconds = 0;
    float frameSeconds = 1.0f / 3.0f;  // the catch-up's frames
};

class TimeAway : public Singleton<TimeAway> {
  public:
    // The saved key: the last played moment, whole UTC seconds.
    static constexpr const char* kKey = "LASTPLAYED";

    // The game's store, with the moment written into each frame's writes as the frame ends:
    // in play whenever its whole second changed; during the catch-up only with other writes
    // (a frame that changed nothing saved has nothing to keep a moment for) and at its end.
    static std::unique_ptr<platform::KeyValueStore> Keeping(
        std::unique_ptr<platform::KeyValueStore> store);

    // At boot: what the front end said. The saved moment is read as the level's first frame
    // ends, and what to play decided then.
    void Begin(const AwaySettings& settings, const AwayClock& clock);
    // Before every frame, with the frame's length: the moment it plays up to.
    void BeforeFrame(float dt);
    // As the frame ends, `wroteOther` when anything was written since the store last kept its
    // writes: the moment, when it is due. True when the store is to keep what it holds now:
    // every frame in play; in a catch-up once a game second has turned and at its end, so that
    // the frames of one game second are kept as one change.
    bool AtFrameEnd(platform::KeyValueStore& store, bool wroteOther);
    // The orderly end: the moment written once more.
    void AtQuit();

    // Game seconds still to play before the first interactive frame.
    double SecondsLeft() const;
    double SecondsToPlay() const { return toPlay_; }
    double SecondsPlayed() const { return played_; }
    bool CatchingUp() const { return framesLeft_ > 0; }
    // Plays up to `frames` catch-up frames; false once nothing is left. The last one opens the
    // summary when anything was played.
    bool CatchUp(int frames);
    // The game was stopped `awaySeconds` with the level under way (a hidden browser page gets
    // no frames): that time is played as at the start, under the same switch and cap, by the
    // same CatchUp. Added to what is still to play when it comes during a catch-up.
    void Returned(double awaySeconds);

    const AwaySummary& summary() const { return summary_; }

  private:
    void Decide(const platform::KeyValueStore& store);
    void Snapshot();
    void Finish();
    void Write(platform::KeyValueStore& store);

    AwaySettings settings_;
    AwayClock clock_;
    bool recording_ = false;     // a moment is known and kept
    bool levelStarted_ = false;  // the first frame has run and the moment was read
    double moment_ = 0;          // the moment the level's first frame started from
    double elapsed_ = 0;         // seconds played since
    int32_t written_ = -1;       // the whole second last written
    int32_t keptSecond_ = -1;    // the whole second the store last kept its writes in
    double toPlay_ = 0, played_ = 0;
    long long framesLeft_ = 0;
    float frameSeconds_ = 1.0f / 3.0f;
    AwaySummary summary_;
};
