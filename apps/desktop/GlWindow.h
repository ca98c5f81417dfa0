// SPDX-License-Identifier: MIT
#pragma once
// The game's window and its GL context.
#include <SDL.h>

#include <string>

#include "DesktopOptions.h"
#include "WindowPlace.h"

// The application's one id: the window's class (X11 WM_CLASS, Wayland app_id), the menu
// entry's and the metainfo's file names, and the icon's name.
inline constexpr const char* kApplicationId = LIFTOFF_APP_ID;

struct GlWindow {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool gles = false;  // GL ES 3.0, else desktop GL 3.3 core

    // Before SDL starts: the window class the desktop matches to the menu entry.
    static void NameTheApplication();

    // Opens a resizable, HiDPI-aware window at `place` (screen points; a corner off every
    // display is dropped for the centre) with the game's icon and a depth-buffered GL
    // context: ES 3.0 first (what phones run, so the desktop shows the same), desktop 3.3
    // core when the driver offers no ES. Sets `error` on failure.
    bool Open(const char* title, const WindowPlace& place, DesktopOptions::Gl which,
              std::string& error);
    void Close();

    // F11 and Alt+Enter: fullscreen on the window's display, and back to where it was.
    void ToggleFullscreen();
    bool fullscreen() const;
    // Where the window is now, as a window (its place before fullscreen while fullscreen).
    WindowPlace Place() const;

    // The frame buffer in pixels: what the game sees as the screen.
    void DrawableSize(int& width, int& height) const;
    // From window coordinates (screen points, y down) to drawable pixels (y up).
    void ToPixels(float windowX, float windowY, float& px, float& py) const;

  private:
    void SetIcon();
    WindowPlace windowed_;  // kept while fullscreen
};
