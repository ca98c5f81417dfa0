// SPDX-License-Identifier: MIT
#pragma once
// A walker on the island's walkable ground: give it a destination and a speed, and the
// navigation moves its object along the shortest path around the obstacles, one physics step
// at a time.
// The agent is stepped by the engine inside the fixed step, before any behaviour's physics
// callback, so code that tests arrival in FixedUpdate sees this step's position.
#include <nlohmann/json_fwd.hpp>
#include <vector>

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

    // What the walk under way has covered since it began (a new destination, or a warp), and
    // the shortest path it had from there; below 0 until that path is laid down. A walker
    // that follows its path never walks much more than the path is long.
    float walkedLength() const { return walked_; }
    float plannedLength() const { return planned_; }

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
    Vec3 goal_;                  // the walkable point actually walked to
    std::vector<Vec3> corners_;  // the path's corners after the start; its capacity is kept
    size_t nextCorner_ = 0;      // the corner walked toward
    bool complete_ = true;       // the path reaches the goal, not only the nearest place to it
    bool onPath_ = false;        // corners_ holds the path from placedAt_ for this destination
    uint64_t meshVersion_ = 0;   // the mesh the path was laid on
    Vec3 placedAt_;              // where the last step left the object
    float pathLeft_ = -1;        // path length left; < 0 when not laid down yet
    float walked_ = 0;
    float planned_ = -1;
    bool arrived_ = false;
    bool placementDirty_ = false;  // warped: lay the path again from the new place
};

}  // namespace platform
