// SPDX-License-Identifier: MIT
#pragma once
// The engine the game runs in: one scene, one clock, tweens, routines, resources, input, store.
// The front end owns the loop and feeds it frame durations; nothing here reads the wall clock.
#include <functional>
#include <memory>

#include "platform/core/Math.h"
#include "platform/nav/Navigation.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Physics.h"
#include "platform/scene/Scene.h"
#include "platform/store/KeyValueStore.h"
#include "platform/time/Routine.h"
#include "platform/time/Tween.h"

namespace platform {

class Time {
  public:
    static constexpr float kFixedDeltaTime = 0.02f;
    // Longest frame the game is allowed to see; longer stalls are cut short.
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;
    static float deltaTime();          // this frame's game time (the fixed step inside physics)
    static float unscaledDeltaTime();  // this frame's real time
    static float time();               // game seconds since start
    static float realtimeSinceStartup();
    static int frameCount();
    static float timeScale();
    static void SetTimeScale(float s);
};

class Screen {
  public:
    static int width();
    static int height();
    static void SetSize(int w, int h);
    // What the game asks the front end to apply: the screen kept on while the game runs, and
    // how many refreshes each frame waits for (at least 0).
    static void SetKeepAwake(bool on);
    static void SetVSyncCount(int count);
};

// Pointer input, after the UI had its say: the world sees only presses the UI did not take.
class Input {
  public:
    static bool GetMouseButtonDown(int button);  // primary = 0
    static Vec2 mousePosition();                 // pixels from the bottom left
    // Front ends report a press; it is routed at the start of the next frame.
    static void PressAt(Vec2 screen);
    static void MoveTo(Vec2 screen);
    // The UI's hit test: returns true when a control took the press.
    static void SetUiRouter(std::function<bool(Vec2)> router);
};

class Engine {
  public:
    static Engine& Get();
    // A fresh engine: empty scene, clock at zero, no tweens, no routines. Tests start here.
    // The old engine's scene is torn down first, its teardown saves going to its own store.
    static void Reset();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Scene& scene() { return *scene_; }
    TweenSystem& tweens() { return tweens_; }
    RoutineHost& routines() { return routines_; }
    Resources& resources() { return resources_; }
    KeyValueStore& store() { return *store_; }
    Navigation& navigation() { return navigation_; }
    // Ends the running scene first (its destruction callbacks save into the old store, which then
    // keeps them), then takes `store`; null means a memory store.
    void SetStore(std::unique_ptr<KeyValueStore> store);

    // One frame: starts, physics steps, frame callbacks, tweens and routines, destruction, and
    // the store keeping the frame's writes as one change.
    void Frame(float realDt);
    // Orderly end: every object destroyed with its callbacks, and what they wrote kept.
    void Shutdown();

    // Game seconds, all fed by Frame; the game reads them through Time.
    struct Clock {
        float deltaTime = 0, unscaledDeltaTime = 0, time = 0, realtime = 0, timeScale = 1;
        float fixedAccumulator = 0;  // game seconds toward the next fixed step, [0, 0.02)
        int frameCount = 0;
        bool inFixedStep = false;
    };
    // For drawing between fixed steps; only Frame and the Time facade change the clock.
    const Clock& clock() const { return clock_; }
    // The next fixed step comes a whole step of game time from now: the part of a step the
    // frames so far left over is dropped. Tests that count steps start here.
    void ResetFixedStep() { clock_.fixedAccumulator = 0; }
    // What the game asks of the display (through Screen); the front end applies it.
    struct DisplaySettings {
        bool keepAwake = false;
        int vSyncCount = 1;  // screen refreshes per frame; 0 draws without waiting
    };
    const DisplaySettings& display() const { return display_; }

  private:
    // The facades are the engine's public face: they alone read and write its state.
    friend class Time;
    friend class Screen;
    friend class Input;

    struct PointerState {
        Vec2 position;
        bool pendingPress = false;
        Vec2 pendingPosition;
        bool downThisFrame = false;
        std::function<bool(Vec2)> uiRouter;
    };

    Engine();
    void RoutePointer();
    // Routines, tweens and scene objects end; the store keeps what their ends wrote.
    void TearDown();
    // Plain state first, so that it outlasts every part that may read it on the way out.
    Clock clock_;
    PointerState pointer_;
    int screenWidth_ = 1080, screenHeight_ = 1920;  // pixels, at least 1 each
    DisplaySettings display_;
    // Before the other parts, so that it goes after them: whatever they hold may save on its way.
    std::unique_ptr<KeyValueStore> store_;
    // Before the scene, so walkers leaving with their objects still find the navigation.
    Navigation navigation_;
    std::unique_ptr<Scene> scene_;
    TweenSystem tweens_;
    RoutineHost routines_;
    Resources resources_;
};

// Short accessors.
inline Scene& CurrentScene() {
    return Engine::Get().scene();
}
inline TweenSystem& Tweens() {
    return Engine::Get().tweens();
}

}  // namespace platform
