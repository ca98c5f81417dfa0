// SPDX-License-Identifier: MIT
#include "platform/render/DrawTransforms.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/Engine.h"
#include "platform/nav/NavAgent.h"
#include "platform/render/PoseMath.h"
#include "platform/scene/Components.h"
#include "platform/scene/Scene.h"

namespace platform::render {
namespace {

// A walker that moved further than this in one step was placed, not walked: no smoothing.
constexpr float kLongestStep = 0.25f;

// A joint's path below its animator; each leading "../" first goes up one object.
const GameObject* ResolveJoint(const GameObject* from, std::string_view path) {
    // "../../Arm" climbs two parents and leaves "Arm" to be found below the second. Climbing past
    // the root ends the loop with null.
    while (from != nullptr && path.substr(0, 3) == "../") {
        from = from->parent();
        path.remove_prefix(3);
    }
    if (from == nullptr) return nullptr;
    if (path == "..") return from->parent();
    // An empty path means the object reached so far, which is the animator's own when nothing was
    // climbed.
    return path.empty() ? from : from->Find(path);
}

}  // namespace

int StepsInFrame(float accumulatorBefore, float frameDt, float accumulatorAfter) {
    if (frameDt <= 0) return 0;
    // Time that came in and is no longer in the accumulator was spent on steps: 0.01 before, 0.03
    // of frame and 0 after make 0.04, which is 2 steps of 0.02.
    float steps = (accumulatorBefore + frameDt - accumulatorAfter) / Time::kFixedDeltaTime;
    // Rounded, because float error may give 1.9999, which a plain cast would turn into 1.
    return std::clamp(static_cast<int>(std::lround(steps)), 0, 1000);
}

// The order matters. UpdateWalkers pushes its overrides without looking for earlier ones, so it
// must run first on the empty list; the Add methods then change an object's entry or add one. The
// sort comes last, since Find needs it and the pushes would break it.
void DrawTransforms::Update(const Scene& scene, const DrawClock& clock) {
    int steps = StepsInFrame(lastAccumulator_, clock.frameDt, clock.accumulator);
    lastAccumulator_ = clock.accumulator;
    float share = std::clamp(clock.accumulator / Time::kFixedDeltaTime, 0.0f, 1.0f);
    overrides_.clear();
    UpdateWalkers(scene, steps, share);
    AddScales(scene);
    AddSways(scene, clock.time);
    AddPoses(scene, clock.time);
    std::sort(overrides_.begin(), overrides_.end(),
              [](const Override& a, const Override& b) { return a.object < b.object; });
}

void DrawTransforms::UpdateWalkers(const Scene& scene, int steps, float share) {
    // Walkers still unmarked after the walk through the scene have lost their agent and are erased
    // below.
    for (Walker& w : walkers_) w.seen = false;
    scene.ForEach<NavAgent>([&](const NavAgent* agent) {
        GameObject* o = agent->gameObject();
        Vec3 now = o->localPosition;
        auto it = std::find_if(walkers_.begin(), walkers_.end(),
                               [&](const Walker& w) { return w.object.get() == o; });
        if (it == walkers_.end()) {
            // A new walker has no earlier step to come from, so both ends are its present place
            // and it is drawn there without an override.
            walkers_.push_back({Handle<GameObject>(o), now, now, true});
            return;
        }
        Walker& w = *it;
        w.seen = true;
        // With no step in this frame, previous is kept, so the walker goes on gliding between its
        // last two positions.
        if (now == w.current) {
            if (steps > 0) w.previous = now;  // stood still through the last step
        } else if (steps == 0 ||
                   Length(now - w.current) > kLongestStep * static_cast<float>(steps)) {
            // The limit grows with the steps: 0.5 for two. Setting both ends makes the walker
            // appear at its new place at once instead of sliding there.
            w.previous = w.current = now;  // placed outside the physics step
        } else {
            // Several steps in one frame: the last of them covered its share of the way.
            w.previous =
                Lerp(w.current, now, static_cast<float>(steps - 1) / static_cast<float>(steps));
            // Three steps from 0 to 0.3 put previous at 0.2, so the walker is drawn between 0.2
            // and 0.3.
            w.current = now;
        }
        Vec3 drawn = Lerp(w.previous, w.current, share);
        // A walker drawn where it stands needs no override, which lets World take its short way
        // when nothing else has one.
        if (drawn != now)
            overrides_.push_back({o, Mat4::TRS(drawn, o->localEulerAngles, o->localScale)});
    });
    walkers_.erase(std::remove_if(walkers_.begin(), walkers_.end(),
                                  [](const Walker& w) { return !w.seen || !w.object; }),
                   walkers_.end());
}

void DrawTransforms::AddScales(const Scene& scene) {
    scene.ForEach<DrawScale>([&](const DrawScale* d) {
        if (!d->enabled || d->scale == 1.0f) return;
        const GameObject* o = d->gameObject();
        auto it = std::find_if(overrides_.begin(), overrides_.end(),
                               [&](const Override& e) { return e.object == o; });
        // Multiplied on the right, the scale acts before the object's own transform, so the object
        // grows round its origin and its position stays.
        const Mat4 grow = Mat4::Scaling(Vec3::One() * d->scale);
        if (it != overrides_.end()) {
            it->local = it->local * grow;
        } else {
            overrides_.push_back({o, o->LocalMatrix() * grow});
        }
    });
}

void DrawTransforms::AddSways(const Scene& scene, float time) {
    constexpr float kTurn = 6.2831853f;
    scene.ForEach<Sway>([&](const Sway* w) {
        if (!w->enabled) return;
        const GameObject* o = w->gameObject();
        // Out of step by where it stands, so a field of foam does not move as one.
        float phase = o->localPosition.x * 1.7f + o->localPosition.z * 2.3f;
        // One full swing takes period seconds; at phase 0 the object is a whole amplitude away
        // after a quarter of it.
        float s = std::sin(time / w->period * kTurn + phase);
        Vec3 by = w->amplitude * s;
        auto it = std::find_if(overrides_.begin(), overrides_.end(),
                               [&](const Override& e) { return e.object == o; });
        if (it != overrides_.end()) {
            // Multiplied on the left, the shift acts last, in the parent's space, so the object's
            // own turn and scale do not change it.
            it->local = Mat4::Translation(by) * it->local;
        } else {
            overrides_.push_back({o, Mat4::Translation(by) * o->LocalMatrix()});
        }
    });
}

void DrawTransforms::AddPoses(const Scene& scene, float time) {
    scene.ForEach<Animator>([&](const Animator* animator) {
        if (animator->joints().empty() || !animator->enabled) return;
        const std::string& state = animator->state();
        // A state that began later than the clock's time counts as just begun, not as negative
        // time.
        float seconds = std::max(0.0f, time - animator->stateSince());
        for (const Animator::Joint& joint : animator->joints()) {
            JointPose pose = PoseOf(state, joint.role, seconds);
            if (pose.IsRest()) continue;
            const GameObject* node = ResolveJoint(animator->gameObject(), joint.path);
            // A path that leads to no object is passed over, and the other joints are still posed.
            if (node == nullptr) continue;
            auto same = [&](const Override& o) { return o.object == node; };
            auto it = std::find_if(overrides_.begin(), overrides_.end(), same);
            if (it != overrides_.end()) {
                // The pose builds on what is already there, be it a walker's place, a scale, a
                // sway or another joint on the same object. This also keeps one entry per object,
                // as Find expects.
                it->local = PoseMatrix(it->local, pose, joint.pivot);
            } else {
                overrides_.push_back({node, PoseMatrix(node->LocalMatrix(), pose, joint.pivot)});
            }
        }
    });
}

// A binary search by address, valid only after Update has sorted the list.
const DrawTransforms::Override* DrawTransforms::Find(const GameObject* object) const {
    auto it = std::lower_bound(overrides_.begin(), overrides_.end(), object,
                               [](const Override& o, const GameObject* p) { return o.object < p; });
    return it != overrides_.end() && it->object == object ? &*it : nullptr;
}

Mat4 DrawTransforms::LocalOf(const GameObject* object) const {
    const Override* o = Find(object);
    return o != nullptr ? o->local : object->LocalMatrix();
}

Mat4 DrawTransforms::World(const GameObject* object) const {
    if (object == nullptr) return Mat4::Identity();
    if (overrides_.empty()) return object->WorldMatrix();
    Mat4 m = LocalOf(object);
    // Each parent goes through LocalOf too, so a child without an override still follows a parent
    // that is drawn elsewhere.
    for (const GameObject* o = object->parent(); o != nullptr; o = o->parent()) m = LocalOf(o) * m;
    return m;
}

}  // namespace platform::render
