// SPDX-License-Identifier: MIT
#pragma once
// The command line of the desktop game.
#include <optional>
#include <string>

struct DesktopOptions {
    std::string screenshotPath;     // non-empty: render `frames` frames, save the last, exit
    int frames = 1;                 // [1, 1000000]
    std::string savePath;           // empty: DefaultSavePath()
    std::string logPath;            // empty: liftoff.log in the state folder
    std::string assetsDir;          // parsed empty: platform::DefaultAssetsDir()
    int width = 540, height = 960;  // window size in screen points, each [1, 16384]
    bool sizeGiven = false;         // --size: the remembered window size does not apply
    bool fullscreen = false;
    bool testScene = false;
    bool crewScene = false;
    bool overlay = false;  // the F1 overlay shown from the start
    bool stats = false;    // log frame-time percentiles, first frame and peak memory at exit
    enum class Gl { Any, Es, Core } gl = Gl::Any;
    std::string ads = "local";   // local (the advert panel) | none (never filled)
    bool adsGiven = false;       // --ads was given: it wins over the settings' saved choice
    std::string audio = "auto";  // auto (the default device, silent without one) | none
    std::string exportPath;      // non-empty: copy the save there and exit, without a window
    std::string importPath;      // non-empty: make that file the save and exit, without a window
    std::string openWindow;      // non-empty: a window opened once the level has started (debug)
    double awayCap = -1;         // --away-cap S: the most time away played; below 0: 8 hours
};

// Reads the command line. Answers the exit status when the game should stop at once: 0 after
// --help or --version, 2 after a bad option (one error line and a hint to --help printed).
std::optional<int> ParseDesktopOptions(int argc, char** argv, DesktopOptions& out);

// One error line in the command-line form; answers the exit status 2.
int FailDesktopOption(const std::string& message);
