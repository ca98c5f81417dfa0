#pragma once
// The game's window and its GL context.
#include <SDL.h>

#include <string>

#include "DesktopOptions.h"

struct GlWindow {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool gles = false;  // GL ES 3.0, else desktop GL 3.3 core

    // Opens a resizable, HiDPI-aware window of `width` x `height` screen points with a
    // depth-buffered GL context: ES 3.0 first (what phones run, so the desktop shows the
    // same), desktop 3.3 core when the driver offers no ES. Sets `error` on failure.
    bool Open(const char* title, int width, int height, DesktopOptions::Gl which,
              std::string& error);
    void Close();

    // The frame buffer in pixels: what the game sees as the screen.
    void DrawableSize(int& width, int& height) const;
    // From window coordinates (screen points, y down) to drawable pixels (y up).
    void ToPixels(float windowX, float windowY, float& px, float& py) const;
};
