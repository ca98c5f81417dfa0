// SPDX-License-Identifier: MIT
#pragma once
// F1: a small Dear ImGui panel over the game with timing and store figures.
#include <SDL.h>

#include <string>

struct OverlayFigures {
    float frameMs = 0;   // real time of the last frames, smoothed
    float gameTime = 0;  // game seconds since start
    int frameCount = 0;
    float timeScale = 1;
    size_t storeKeys = 0;
    int width = 0, height = 0;
    int presses = 0;
    float pressX = 0, pressY = 0;  // the last press, pixels from the bottom left
    std::string gl;                // renderer and GL version
    std::string savePath;
};

class DebugOverlay {
  public:
    bool Init(SDL_Window* window, SDL_GLContext context, bool gles);
    void Shutdown();

    void Toggle() { visible_ = !visible_; }
    bool visible() const { return visible_; }
    // Passes the event on while shown; true when the panel takes it (the game should not).
    bool Consume(const SDL_Event& event);
    void Draw(const OverlayFigures& figures);

  private:
    bool ready_ = false;
    bool visible_ = false;
};
