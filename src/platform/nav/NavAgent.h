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
    // The point last given to SetDestination (the walk may end at its nearest walkable place).
    Vec3 destination() const { return destination_; }
    // Path length left to the destination along the walkable ground (straight distance
    // without a mesh); 0 once the walk has ended.
    float RemainingDistance() const;
    // Walking: not stopped, and a destination not yet reached.
    bool IsMoving() const;

    // Moves the object at once, without walking (placing a body, parking it); a walk under
    // way goes on from the new place.
    void Warp(Vec3 worldPoint);

    // The straight-line step the navigation uses without a mesh; tests may call it to step
    // one agent.
    void Step(float dt);

  private:
    friend class Navigation;
    void Arrive(Vec3 at);

    float radius_ = 0.04f;
    float speed_ = 1.0f;
    bool stopped_ = true;
    bool hasDestination_ = false;
    Vec3 destination_;

    // The navigation's bookkeeping; none of it leaves platform/nav.
    Vec3 goal_;             // the walkable point actually walked to
    float pathLeft_ = -1;   // path length left as last measured; < 0 when unknown
    bool pathLeftWhole_ = true;  // pathLeft_ reaches the goal, not just the crowd's next corners
    int crowdSlot_ = -1;    // Detour reuses slots: never handed out
    int stalledSteps_ = 0;  // steps in a row without progress on a settled path
    bool arrived_ = false;
    bool targetDirty_ = false;     // a new destination or a resume waits for the next step
    bool placementDirty_ = false;  // warped: re-enter the crowd at the new place
    bool outsideCrowd_ = false;    // the crowd was full: said once, walked straight
};

}  // namespace platform
