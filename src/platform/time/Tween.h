// SPDX-License-Identifier: MIT
#pragma once
// Tweens and delayed calls: linear, on game time or real time, with update and completion
// callbacks.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Handle.h"

namespace platform {

class GameObject;

class Tween {
  public:
    using Callback = std::function<void()>;

    Tween& OnUpdate(Callback cb) {
        onUpdate_ = std::move(cb);
        return *this;
    }
    Tween& OnComplete(Callback cb) {
        onComplete_ = std::move(cb);
        return *this;
    }
    // Real time runs unaffected by the game's time scale and its frame cap.
    Tween& SetRealTime(bool real = true) {
        realTime_ = real;
        return *this;
    }
    // Stops the tween where it stands; the completion callback is not called.
    void Kill() { alive_ = false; }
    bool IsActive() const { return alive_; }
    float Duration() const { return duration_; }
    float Elapsed() const { return elapsed_; }

  private:
    friend class TweenSystem;
    std::function<void(float)> apply_;
    Callback onUpdate_, onComplete_;
    Handle<GameObject> target_;
    bool hasTarget_ = false;
    float duration_ = 0;
    float elapsed_ = 0;
    bool realTime_ = false;
    bool alive_ = true;
};

using TweenPtr = std::shared_ptr<Tween>;

class TweenSystem {
  public:
    // World position to `to`.
    TweenPtr Move(GameObject* obj, Vec3 to, float duration);
    TweenPtr LocalMove(GameObject* obj, Vec3 to, float duration);
    TweenPtr Scale(GameObject* obj, Vec3 to, float duration);
    // Whole-object transparency through its CanvasGroup (added when missing).
    TweenPtr Fade(GameObject* obj, float to, float duration);
    // Turns the object about its vertical axis to face a world point.
    TweenPtr LookAt(GameObject* obj, Vec3 point, float duration);
    // A plain value from -> to; `set` receives each value.
    TweenPtr Value(float from, float to, float duration, std::function<void(float)> set);
    // Calls `fn` once after `seconds`.
    TweenPtr DelayedCall(float seconds, std::function<void()> fn);

    void Update(float gameDt, float realDt);
    void Clear() { tweens_.clear(); }
    size_t ActiveCount() const { return tweens_.size(); }

  private:
    TweenPtr Add(GameObject* target, float duration, std::function<void(float)> apply);
    std::vector<TweenPtr> tweens_;
};

}  // namespace platform
