#pragma once
// The command line of the desktop game.
#include <string>

struct DesktopOptions {
    bool help = false;
    bool version = false;
    std::string screenshotPath;  // non-empty: render `frames` frames, save the last, exit
    int frames = 1;
    std::string savePath;           // empty: DefaultSavePath()
    std::string logPath;            // empty: liftoff.log beside the save
    std::string assetsDir;          // parsed empty: platform::DefaultAssetsDir()
    int width = 540, height = 960;  // window size in screen points
    bool testScene = false;
    bool crewScene = false;
    bool overlay = false;  // the F1 overlay shown from the start
    bool stats = false;    // log frame-time percentiles, first frame and peak memory at exit
    enum class Gl { Any, Es, Core } gl = Gl::Any;
    std::string ads = "local";  // local (the advert panel) | none (never filled)
    std::string exportPath;     // non-empty: copy the save there and exit, without a window
    std::string importPath;     // non-empty: make that file the save and exit, without a window
    std::string openWindow;     // non-empty: a window opened once the level has started (debug)
    double awayCap = -1;        // --away-cap S: the most time away played; below 0: 8 hours
};

// Returns false and sets `error` for an unknown or malformed argument.
bool ParseDesktopOptions(int argc, char** argv, DesktopOptions& out, std::string& error);

const char* DesktopUsage();
