#pragma once
// A walker on the island's walkable ground: give it a destination and a speed, and the
// navigation moves its object along a path around the obstacles, one physics step at a time.
// The agent is stepped by the engine inside the fixed step, before any behaviour's physics
// callback, so code that tests arrival in FixedUpdate sees this step's position.
#include <nlohmann/json_fwd.hpp>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace platform {

class NavAgent : public Component {
  public:
    // Authored on templates: "radius" (metres, small: workers stand 0.06 apart on a ring).
    void Configure(const nlohmann::json& values) override;

    // Walks toward the point; a point off the walkable ground is snapped to the nearest
    // walkable place (and an error line written when there is none).
    void SetDestination(Vec3 worldPoint);
    void Stop();    // stands still where it is; the destination is kept
    void Resume();  // walks on toward the kept destination
    bool isStopped() const { return stopped_; }

    void SetSpeed(float metresPerSecond);
    float speed() const { return speed_; }
    float radius() const { return radius_; }

    bool hasDestination() const { return hasDestination_; }
    Vec3 destination() const { return destination_; }
    // Path length left to the destination (straight distance when no path is known).
    float RemainingDistance() const;
    bool IsMoving() const;

    // Moves the object at once, without walking (placing a body, parking it).
    void Warp(Vec3 worldPoint);

    // Called by the navigation each fixed step; tests may call it to step one agent.
    void Step(float dt);

  private:
    float radius_ = 0.04f;
    float speed_ = 1.0f;
    bool stopped_ = true;
    bool hasDestination_ = false;
    Vec3 destination_;
};

}  // namespace platform
