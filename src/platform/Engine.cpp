// SPDX-License-Identifier: MIT
#include "platform/Engine.h"

#include <algorithm>
#include <cstdlib>

#include "platform/scene/Components.h"
#include "platform/store/MemoryStore.h"

namespace platform {
namespace {
std::unique_ptr<Engine>& Slot() {
    static std::unique_ptr<Engine> engine;
    return engine;
}
}  // namespace

Engine::Engine() : store_(std::make_unique<MemoryStore>()), scene_(std::make_unique<Scene>()) {
    RegisterEngineComponents();
    // LIFTOFF_ENGINE_SLOW_PATH=1: the plain passes over every component and a layout of the
    // interface each frame, for checking the short cuts against.
    const char* slow = std::getenv("LIFTOFF_ENGINE_SLOW_PATH");
    scene_->SetSlowPath(slow != nullptr && slow[0] != '\0' && slow[0] != '0');
}

// Also reached at process exit, through the static slot: the scene's teardown saves still find
// the store, because TearDown runs before any member goes.
Engine::~Engine() {
    TearDown();
}

void Engine::TearDown() {
    // In an order where nothing outlives what it points at: routines and tweens hold objects,
    // objects' destruction callbacks write to the store, the store keeps what they wrote.
    routines_.Clear();
    tweens_.Clear();
    scene_->DestroyAll();
    store_->EndFrame();
}

Engine& Engine::Get() {
    auto& slot = Slot();
    if (!slot) slot.reset(new Engine());
    return *slot;
}

void Engine::Reset() {
    auto& slot = Slot();
    // While the old engine is still the one Get() answers, so that its objects' destruction
    // callbacks reach its own store rather than the new engine's.
    if (slot) slot->TearDown();
    slot.reset(new Engine());
}

void Engine::SetStore(std::unique_ptr<KeyValueStore> store) {
    // The objects of the running game belong to the old save: they end, and their last writes
    // are kept, before the store goes.
    TearDown();
    store_ = store ? std::move(store) : std::make_unique<MemoryStore>();
}

void Engine::RoutePointer() {
    pointer_.downThisFrame = false;
    if (!pointer_.pendingPress) return;
    pointer_.pendingPress = false;
    pointer_.position = pointer_.pendingPosition;
    // A press that lands on a control never also reaches the world behind it.
    if (pointer_.uiRouter && pointer_.uiRouter(pointer_.position)) return;
    pointer_.downThisFrame = true;
}

void Engine::Frame(float realDt) {
    realDt = std::max(0.0f, realDt);
    clock_.unscaledDeltaTime = realDt;
    clock_.realtime += realDt;
    clock_.deltaTime = std::min(realDt, Time::kMaximumDeltaTime) * clock_.timeScale;
    clock_.time += clock_.deltaTime;
    ++clock_.frameCount;

    RoutePointer();
    scene_->RunStarts();

    clock_.fixedAccumulator += clock_.deltaTime;
    float frameDt = clock_.deltaTime;
    clock_.inFixedStep = true;
    // A small tolerance keeps 0.02 s frames from skipping a step to rounding.
    while (clock_.fixedAccumulator + 1e-6f >= Time::kFixedDeltaTime) {
        clock_.fixedAccumulator -= Time::kFixedDeltaTime;
        // Walkers move first, so arrival tests in the physics callbacks see this step's place.
        navigation_.Step(*scene_, Time::kFixedDeltaTime);
        scene_->RunFixedUpdates();
    }
    clock_.fixedAccumulator = std::max(0.0f, clock_.fixedAccumulator);
    clock_.inFixedStep = false;
    clock_.deltaTime = frameDt;

    scene_->RunUpdates();
    tweens_.Update(clock_.deltaTime, realDt);
    routines_.Update(clock_.deltaTime, realDt);
    scene_->FlushDestroyed();
    // Everything the frame wrote, destruction callbacks included, is kept as one change.
    store_->EndFrame();
    pointer_.downThisFrame = false;
}

void Engine::Shutdown() {
    TearDown();
}

// --- static facades -------------------------------------------------------

float Time::deltaTime() {
    const auto& c = Engine::Get().clock_;
    return c.inFixedStep ? kFixedDeltaTime : c.deltaTime;
}
float Time::unscaledDeltaTime() {
    return Engine::Get().clock_.unscaledDeltaTime;
}
float Time::time() {
    return Engine::Get().clock_.time;
}
float Time::realtimeSinceStartup() {
    return Engine::Get().clock_.realtime;
}
int Time::frameCount() {
    return Engine::Get().clock_.frameCount;
}
float Time::timeScale() {
    return Engine::Get().clock_.timeScale;
}
void Time::SetTimeScale(float s) {
    Engine::Get().clock_.timeScale = std::max(0.0f, s);
}

int Screen::width() {
    return Engine::Get().screenWidth_;
}
int Screen::height() {
    return Engine::Get().screenHeight_;
}
void Screen::SetSize(int w, int h) {
    Engine::Get().screenWidth_ = std::max(1, w);
    Engine::Get().screenHeight_ = std::max(1, h);
}
void Screen::SetKeepAwake(bool on) {
    Engine::Get().display_.keepAwake = on;
}
void Screen::SetVSyncCount(int count) {
    Engine::Get().display_.vSyncCount = std::max(0, count);
}

bool Input::GetMouseButtonDown(int button) {
    return button == 0 && Engine::Get().pointer_.downThisFrame;
}
Vec2 Input::mousePosition() {
    return Engine::Get().pointer_.position;
}
void Input::PressAt(Vec2 screen) {
    auto& p = Engine::Get().pointer_;
    p.pendingPress = true;
    p.pendingPosition = screen;
}
void Input::MoveTo(Vec2 screen) {
    Engine::Get().pointer_.position = screen;
}
void Input::SetUiRouter(std::function<bool(Vec2)> router) {
    Engine::Get().pointer_.uiRouter = std::move(router);
}

}  // namespace platform
