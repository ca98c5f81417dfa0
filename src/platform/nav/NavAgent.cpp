// SPDX-License-Identifier: MIT
#include "platform/nav/NavAgent.h"

#include <nlohmann/json.hpp>

#include "platform/Engine.h"
#include "platform/core/JsonRead.h"
#include "platform/nav/Navigation.h"
#include "platform/scene/GameObject.h"

namespace platform {

void NavAgent::Configure(const nlohmann::json& values) {
    if (values.contains("radius") && values["radius"].is_number())
        radius_ = platform::JsonFloat(values["radius"], radius_);
}

void NavAgent::SetDestination(Vec3 worldPoint) {
    // Asking again for the walk under way changes nothing (callers may ask every step).
    if (IsMoving() && worldPoint == destination_) return;
    destination_ = worldPoint;
    goal_ = worldPoint;
    hasDestination_ = true;
    stopped_ = false;
    arrived_ = false;
    pathLeft_ = -1;
    onPath_ = false;
    walked_ = 0;
    planned_ = -1;
}

void NavAgent::Stop() {
    stopped_ = true;
}

void NavAgent::Resume() {
    // The path is kept: a walker moved while it stood lays it again at its next step.
    if (!hasDestination_ || !stopped_) return;
    stopped_ = false;
}

void NavAgent::SetSpeed(float metresPerSecond) {
    // A NaN fails the comparison too and becomes 0.
    speed_ = metresPerSecond > 0 ? metresPerSecond : 0;
}

float NavAgent::RemainingDistance() const {
    if (!hasDestination_ || arrived_ || gameObject() == nullptr) return 0;
    const Navigation& nav = Engine::Get().navigation();
    if (onPath_ && pathLeft_ >= 0) return pathLeft_;
    // Before the walk's first step: the path as it will be found, where there is a mesh.
    const Vec3 here = gameObject()->position();
    if (nav.HasMesh())
        if (const float length = nav.PathLength(here, destination_); length >= 0) return length;
    return Length(goal_ - here);
}

bool NavAgent::IsMoving() const {
    return !stopped_ && hasDestination_ && !arrived_;
}

void NavAgent::Warp(Vec3 worldPoint) {
    if (gameObject() != nullptr) gameObject()->SetPosition(worldPoint);
    placementDirty_ = true;
    pathLeft_ = -1;
    onPath_ = false;
    walked_ = 0;
    planned_ = -1;
}

void NavAgent::Arrive(Vec3 at) {
    if (gameObject() != nullptr) gameObject()->SetPosition(at);
    arrived_ = true;
    pathLeft_ = 0;
    onPath_ = false;
}

// Without a mesh: a straight line to the destination.
void NavAgent::Step(float dt) {
    if (!IsMoving() || gameObject() == nullptr) return;
    Vec3 here = gameObject()->position();
    Vec3 toGo = destination_ - here;
    float left = Length(toGo);
    float stride = speed_ * dt;
    onPath_ = false;
    if (planned_ < 0) planned_ = left;
    if (stride >= left) {
        walked_ += left;
        Arrive(destination_);
        return;
    }
    walked_ += stride;
    gameObject()->SetPosition(here + toGo * (stride / left));
}

}  // namespace platform
