// SPDX-License-Identifier: MIT
#pragma once
// The autoplayer's record of a game, for the balance tables. It reads the game's state (its
// managers' counters) for figures only: nothing here feeds a decision of
// the autoplayer.
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

class AutoReport {
  public:
    // Once a game second: levels, crew, stock, the idle crew, stalls and the game's rules.
    void Sample(double gameSeconds);
    // The autoplayer chose a craft or an upgrade: the stock it was chosen at.
    void NoteChoice(double gameSeconds, const std::string& what);
    // The game over dialog showed; a restart starts the next game's record.
    void NoteGameOver(double gameSeconds);
    void StartNextGame();

    double longestStall() const;
    nlohmann::json ToJson() const;
    std::string ToMarkdown() const;

  private:
    struct Game {
        std::map<std::string, std::vector<std::pair<int, double>>> functionLevels;
        std::map<std::string, std::vector<std::pair<int, double>>> skillLevels;
        std::vector<std::pair<double, int>> crew;
        nlohmann::json choices = nlohmann::json::array();
        nlohmann::json launches = nlohmann::json::array();
        double waitingWorkerSeconds = 0;
        double longestStall = 0;
        double longestStallAt = -1;
        std::string longestStallState;
        double gameOver = -1;
        int64_t checks = 0;
        std::vector<std::string> violations;
        // What the last sample saw.
        std::map<std::string, int> functionLevel, skillLevel;
        int crewSize = -1;
        bool flying = false;
        int flownSoFar = 0;  // members gone since the last launch was noted
        double launchAt = 0;
        std::string progress;
        double stallSince = -1;
    };
    Game& game() { return games_.back(); }
    const Game& game() const { return games_.back(); }
    void SampleLevels(double t);
    void SampleCraft(double t);
    void SampleRocket(double t);

    std::vector<Game> games_ = std::vector<Game>(1);
    std::string signature_;  // the sample's craft signature, built here to keep its buffer
};
