// SPDX-License-Identifier: MIT
#include "platform/time/Tween.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/CanvasGroup.h"
#include "platform/scene/GameObject.h"

namespace platform {

// Animates values by calling a function with progress k, which reaches 1 when the duration is
// over. The starters read the current value when called and capture it with the goal; Add wraps
// that function in a shared Tween and queues it. Update then advances the time, applies k and runs
// the callbacks, and drops ended tweens after its loop. A negative duration counts as zero.
TweenPtr TweenSystem::Add(GameObject* target, float duration, std::function<void(float)> apply) {
    auto t = std::make_shared<Tween>();
    t->apply_ = std::move(apply);
    t->duration_ = std::max(0.0f, duration);
    if (target != nullptr) {
        t->target_ = Handle<GameObject>(target);
        t->hasTarget_ = true;
    }
    tweens_.push_back(t);
    return t;
}

TweenPtr TweenSystem::Move(GameObject* obj, Vec3 to, float duration) {
    Vec3 from = obj->position();
    // The raw pointer is used only from Update, which first checks the target handle and drops the
    // tween if the object is gone.
    return Add(obj, duration, [obj, from, to](float k) { obj->SetPosition(Lerp(from, to, k)); });
}

TweenPtr TweenSystem::LocalMove(GameObject* obj, Vec3 to, float duration) {
    Vec3 from = obj->localPosition;
    return Add(obj, duration, [obj, from, to](float k) { obj->localPosition = Lerp(from, to, k); });
}

TweenPtr TweenSystem::Scale(GameObject* obj, Vec3 to, float duration) {
    Vec3 from = obj->localScale;
    return Add(obj, duration, [obj, from, to](float k) { obj->localScale = Lerp(from, to, k); });
}

TweenPtr TweenSystem::Fade(GameObject* obj, float to, float duration) {
    CanvasGroup* group = obj->GetComponent<CanvasGroup>();
    if (group == nullptr) group = obj->AddComponent<CanvasGroup>();
    float from = group->alpha;
    // The group gets its own handle because it can go while its object lives on.
    Handle<CanvasGroup> h(group);
    return Add(obj, duration, [h, from, to](float k) {
        if (CanvasGroup* g = h.get()) g->alpha = from + (to - from) * k;
    });
}

TweenPtr TweenSystem::LookAt(GameObject* obj, Vec3 point, float duration) {
    Vec3 e = obj->eulerAngles();
    Vec3 d = point - obj->position();
    float fromYaw = e.y;
    // Yaw 0 faces +z. A point straight above or below gives no direction, so the current yaw
    // stays.
    float toYaw =
        (std::fabs(d.x) + std::fabs(d.z) > 1e-6f) ? std::atan2(d.x, d.z) / kDeg2Rad : fromYaw;
    // Take the short way round.
    float delta = std::fmod(toYaw - fromYaw + 540.0f, 360.0f) - 180.0f;
    // From yaw 170 to -170, delta is fmod(200, 360) - 180 = 20, so the turn passes through 180 and
    // ends at 190.
    return Add(obj, duration, [obj, e, fromYaw, delta](float k) {
        obj->SetEulerAngles({e.x, fromYaw + delta * k, e.z});
    });
}

TweenPtr TweenSystem::Value(float from, float to, float duration, std::function<void(float)> set) {
    return Add(nullptr, duration, [from, to, set = std::move(set)](float k) {
        if (set) set(from + (to - from) * k);
    });
}

TweenPtr TweenSystem::DelayedCall(float seconds, std::function<void()> fn) {
    // With no apply function, the tween is just a timer; zero seconds fires on the next Update.
    auto t = Add(nullptr, seconds, nullptr);
    t->OnComplete(std::move(fn));
    return t;
}

void TweenSystem::Update(float gameDt, float realDt) {
    // Tweens started by callbacks begin on the next update.
    const size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        // A callback may add tweens and reallocate the vector, so this copy keeps the tween
        // reachable.
        TweenPtr t = tweens_[i];
        if (!t->alive_) continue;
        if (t->hasTarget_ && !t->target_) {
            t->alive_ = false;  // its object was destroyed
            continue;
        }
        t->elapsed_ += t->realTime_ ? realDt : gameDt;
        // A zero duration jumps straight to the end without dividing; the cap makes the last step
        // land on the goal.
        float k = t->duration_ <= 0 ? 1.0f : std::min(1.0f, t->elapsed_ / t->duration_);
        if (t->apply_) t->apply_(k);
        if (t->onUpdate_ && t->alive_) t->onUpdate_();
        if (k >= 1.0f && t->alive_) {
            // Cleared before the callback, so IsActive() is already false inside it.
            t->alive_ = false;
            if (t->onComplete_) t->onComplete_();
        }
    }
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(),
                                 [](const TweenPtr& t) { return !t->alive_; }),
                  tweens_.end());
}

}  // namespace platform
