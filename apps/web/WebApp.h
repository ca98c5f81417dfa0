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
    // One animation frame: the hidden time's catch-up first, then the events, the game and
    // the picture.
    void Frame();

    // The page is hidden (it may be killed next, unasked): the saves an orderly end makes.
    void Suspend();
    // The page shows again after `hiddenSeconds`: that much game time is played at
    // fast-forward over the next frames.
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
    void CatchUp();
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
    double catchUpSeconds_ = 0;         // hidden time still to be played
    bool booted_ = false;
    bool screenshotRequested_ = false;
    bool drawn_ = false;     // the first frame has been drawn
    bool relaunch_ = false;  // the restart asked for a fresh page
};
