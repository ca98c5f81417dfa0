#include "platform/nav/NavAgent.h"

#include <nlohmann/json.hpp>

#include "platform/scene/GameObject.h"

namespace platform {

void NavAgent::Configure(const nlohmann::json& values) {
    if (values.contains("radius") && values["radius"].is_number()) radius_ = values["radius"].get<float>();
}

void NavAgent::SetDestination(Vec3 worldPoint) {
    destination_ = worldPoint;
    hasDestination_ = true;
    stopped_ = false;
}

void NavAgent::Stop() {
    stopped_ = true;
}

void NavAgent::Resume() {
    if (hasDestination_) stopped_ = false;
}

void NavAgent::SetSpeed(float metresPerSecond) {
    speed_ = metresPerSecond > 0 ? metresPerSecond : 0;
}

float NavAgent::RemainingDistance() const {
    if (!hasDestination_ || gameObject() == nullptr) return 0;
    return Length(destination_ - gameObject()->position());
}

bool NavAgent::IsMoving() const {
    return !stopped_ && hasDestination_ && RemainingDistance() > 1e-4f;
}

void NavAgent::Warp(Vec3 worldPoint) {
    if (gameObject() != nullptr) gameObject()->SetPosition(worldPoint);
}

// Placeholder steering until the navigation mesh lands: a straight line.
void NavAgent::Step(float dt) {
    if (!IsMoving()) return;
    Vec3 here = gameObject()->position();
    Vec3 toGo = destination_ - here;
    float left = Length(toGo);
    float stride = speed_ * dt;
    gameObject()->SetPosition(stride >= left ? destination_ : here + toGo * (stride / left));
}

}  // namespace platform
