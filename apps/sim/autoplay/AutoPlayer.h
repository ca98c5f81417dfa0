// SPDX-License-Identifier: MIT
#pragma once
// Plays the game as a person would: once a game second it looks at the screen (the dialogs on
// show, their texts and buttons, the tappable objects on the island) and presses at most one
// point through the same input path as a finger. It never asks a manager for anything; the
// report beside it reads the game's state for figures only.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "AutoReport.h"
#include "AutoScreen.h"
#include "SplitMix.h"

class SimContext;

namespace platform {
class GameObject;
}

class AutoPlayer {
  public:
    struct Settings {
        uint64_t seed = 1;
        bool restart = false;  // at game over, tap RESTART and play the next game through
        int fps = 60;
    };
    explicit AutoPlayer(Settings settings);

    // After every step of the sim (frames and script commands alike): one decision a game
    // second, counted in the game's own frames.
    void OnStep();
    // Every game it was asked to play has reached game over.
    bool Finished() const { return finished_; }
    // Game seconds the current game has run while the autoplayer watched.
    double GameSeconds() const;

    const AutoReport& report() const { return report_; }
    // The one line {"report":{...}}.
    nlohmann::json ReportJson() const;

  private:
    struct Candidate {
        std::string title;
        double cost = 0;
        double score = 0;
        int page = 0;      // wheel steps from the top where it shows
        int position = 0;  // its place in the list, top first
    };
    // The list dialogs take a few looks: scan page by page, then scroll back and press.
    struct ListScan {
        std::string window;
        int page = 0;
        std::string lastPage;  // the titles on the page seen last
        std::map<std::string, Candidate> found;
        std::optional<Candidate> chosen;
        bool scrolledToChoice = false;
    };

    void Decide();
    bool Tap(std::optional<autoplay::ScreenPoint> at, const std::string& why);
    bool TapButton(const std::string& path, const std::string& why);
    bool AnswerDialogs();
    bool OnIsland();
    bool OnMainButtons();
    bool InCraftList(platform::GameObject* window);
    bool InSkillList(platform::GameObject* window);
    bool FinishList(platform::GameObject* window, const char* closePath);
    double FoodOnScreen() const;
    double Score(const std::string& title, double cost, bool upgrade) const;

    Settings settings_;
    SplitMix random_;
    AutoReport report_;
    int64_t frame_ = 0;
    int lastFrameCount_ = -1;
    int64_t gameStartFrame_ = 0;
    double lastSample_ = -1;
    double nextDecision_ = 0;
    int gamesOver_ = 0;
    bool finished_ = false;
    bool overSeen_ = false;
    std::optional<ListScan> scan_;
    // Throttles, in game seconds: the offers, the skill list and an empty craft list.
    std::map<std::string, double> notBefore_;
    double cheapestSkill_ = 0;
    bool sheepAsked_ = false;
    // One skill a visit: the list covers the craft button, and crafts come first.
    bool skillBought_ = false;
};

// The sim's hook: the autoplayer running, when one was switched on by --autoplay or the
// script's "autoplay on".
AutoPlayer* ActiveAutoPlayer();
void StartAutoPlayer(const SimContext& ctx);
void StopAutoPlayer();
// --autoplay: plays until every game it was asked for is over, or the game time limit passes;
// then prints the report line and writes the --report table. Answers the exit status.
int RunAutoplay(SimContext& ctx);
// The script's "autoplay on|off" and "dump autoplay".
void RegisterAutoplayCommands();
