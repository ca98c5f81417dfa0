// SPDX-License-Identifier: MIT
#pragma once
// The game in a browser page: the canvas, the frame loop the browser drives, touch and mouse,
// the save on the browser's storage. The page around it is shell.html; page.js holds the
// page's side (storage sync, downloads, the back button).
#include <string>
#include <vector>

#include "GlWindow.h"
#include "platform/core/Math.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiDrawList.h"

inline constexpr const char* kWebSavePath = "/save/save.db";

class WebApp {
  public:
    // Opens the canvas, boots the game on the save (the save folder is already loaded from the
    // browser's storage). False, with an error line, when WebGL 2 or the renderer is missing.
    bool Start();
    // One animation frame: the events, then the time away's catch-up while there is one (the
    // time since the save was last played, at start; the time the page was hidden, after),
    // else the game; then the picture.
    void Frame();

    // The page is hidden (it may be killed next, unasked): the saves an orderly end makes.
    void Suspend();
    // The page shows again after `hiddenSeconds` of the wall clock: that much game time is
    // played by the game's own time away over the next frames, as at start.
    void Resume(double hiddenSeconds);
    // The back button: the top window's close, as Escape. False when no window was open.
    bool Back();
    // F12 and the page's menu: the picture as a PNG under /tmp, for the page to download.
    std::string Screenshot();
    // The page's export and import: a copy of the save at `target`; or `source` made the save,
    // the game stopped first (the page reloads after). Logged; false when nothing was done.
    bool ExportTo(const std::string& target);
    bool ImportFrom(const std::string& source, std::string& reason);

  private:
    bool CatchUp();
    void FollowPageSize();
    void PumpEvents();
    platform::Vec2 ToPixels(float cssX, float cssY) const;
    void OnPointerUp(platform::Vec2 px);

    GlWindow window_;
    platform::render::Renderer renderer_;
    std::vector<platform::UiDrawItem> ui_;
    int width_ = 0, height_ = 0;        // the drawing buffer, in pixels
    int cssWidth_ = 0, cssHeight_ = 0;  // the canvas on the page, in CSS pixels
    double last_ = 0;                   // ms of the page clock at the last frame
    double catchUpBegan_ = -1;          // ms of the page clock the catch-up under way began
    bool catchUpShown_ = false;         // its progress window is open
    bool booted_ = false;
    bool screenshotRequested_ = false;
    bool drawn_ = false;     // the first frame has been drawn
    bool relaunch_ = false;  // the restart asked for a fresh page
};
