// SPDX-License-Identifier: MIT
#pragma once
// Where the desktop draws each scene object this frame: the scene's own transforms, with two
// changes that exist on screen only.
// - Walkers (objects with a NavAgent) move in 0.02 s physics steps; a display faster than that
//   would show them stand still and jump. They are drawn between their last two steps, at the
//   share of a step the clock has gathered since the last one (at most one step behind).
// - Bodies with an Animator that names its joints are drawn in the pose of their state.
// - Objects with a DrawScale are drawn that much larger round their own origin.
// - Objects with a Sway are drawn moving to and fro round where they stand.
// The game's positions never change: the sim and the save see exactly what they would unseen.
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Handle.h"

namespace platform {
class GameObject;
class Scene;
}  // namespace platform

namespace platform::render {

// The clock as the renderer reads it after the game's frame.
struct DrawClock {
    float time = 0;         // game seconds
    float frameDt = 0;      // game seconds this frame
    float accumulator = 0;  // game seconds gathered towards the next physics step
};

class DrawTransforms {
  public:
    // Once per drawn frame, after the game's frame.
    void Update(const Scene& scene, const DrawClock& clock);
    // The object's drawn world matrix.
    Mat4 World(const GameObject* object) const;

  private:
    struct Walker {
        Handle<GameObject> object;
        Vec3 previous, current;  // local positions after the last two steps
        bool seen = false;
    };
    struct Override {
        const GameObject* object;
        Mat4 local;
    };
    void UpdateWalkers(const Scene& scene, int steps, float share);
    void AddScales(const Scene& scene);
    void AddSways(const Scene& scene, float time);
    void AddPoses(const Scene& scene, float time);
    const Override* Find(const GameObject* object) const;
    Mat4 LocalOf(const GameObject* object) const;

    std::vector<Walker> walkers_;
    std::vector<Override> overrides_;  // sorted by object once built
    float lastAccumulator_ = 0;
};

// How many physics steps a frame ran, from the accumulator before and after it.
int StepsInFrame(float accumulatorBefore, float frameDt, float accumulatorAfter);

}  // namespace platform::render
