// SPDX-License-Identifier: MIT
#pragma once
// The desktop game: window, game loop, input, overlay and screenshots.
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "AudioDevice.h"
#include "DebugOverlay.h"
#include "DesktopOptions.h"
#include "GlWindow.h"
#include "platform/render/FrameTimes.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiDrawList.h"

class DesktopApp {
  public:
    explicit DesktopApp(DesktopOptions options) : options_(std::move(options)) {}
    // Runs until the window closes (or the screenshot is written); returns the exit code.
    int Run();
    // The game's restart asked for a fresh copy of the program (the store is already wiped).
    bool relaunchRequested() const { return relaunch_; }

  private:
    bool Start();
    WindowPlace InitialPlace() const;
    void Stop();
    // `dt` is the game's step, `realDt` the wall-clock time since the last frame.
    void Frame(float dt, float realDt, bool draw);
    void PumpEvents();
    platform::Vec2 WindowToPixels(float windowX, float windowY) const;
    platform::Vec2 FingerToPixels(float x, float y) const;
    void OnPointerDown(platform::Vec2 px);
    void OnPointerMove(platform::Vec2 px);
    void OnPointerUp(platform::Vec2 px);
    void OnWheel(const SDL_MouseWheelEvent& wheel);
    // Presses the top window's close button, as its own press would.
    void OnEscape();
    void ApplyDisplaySettings();
    void CapFrameRate(double seconds);
    bool SaveScreenshot(const std::string& path);
    void UpdateFigures(float realDt);
    double SecondsSinceStart() const;
    void LogStats() const;
    float storeCountAge_ = 1e9f;  // seconds since the key count was read

    DesktopOptions options_;
    std::string savePath_;
    GlWindow window_;
    platform::render::Renderer renderer_;
    DebugOverlay overlay_;
    std::vector<platform::UiDrawItem> ui_;
    OverlayFigures figures_;
    int width_ = 0, height_ = 0;
    uint64_t nextFrame_ = 0;  // performance counter time the next frame may start
    int appliedVSync_ = -1;
    int appliedKeepAwake_ = -1;
    bool running_ = true;
    bool sdlStarted_ = false, booted_ = false;
    bool screenshotRequested_ = false;
    int framesRun_ = 0;
    bool relaunch_ = false;
    int startStatus_ = 1;  // Run's status when Start failed: 2 for a save or assets not usable
    bool waitEachFrame_ = false;  // the offscreen driver: see HasRealDisplay
    std::chrono::steady_clock::time_point startedAt_ = std::chrono::steady_clock::now();
    double firstFrameSeconds_ = 0;
    platform::render::FrameTimes frameTimes_;
    // The sound: the mixer outlives the device that plays it and every game that finds it.
    platform::audio::Mixer mixer_;
    AudioDevice audio_;
    void StartSound();
};

// Used when there is no display to open a window on.
extern const std::string kNoDisplayMessage;
