// SPDX-License-Identifier: MIT
#pragma once
// The crew's procedural animation: for an animator state and the seconds since it began, how
// each posed part of the body turns and shifts. Drawn only; nothing in the game reads it.
//
// Roles (the names an Animator's "joints" use): "body" (the whole model: bob, breathe),
// "waist" (bends the upper body), "head", "armL", "armR", "legL", "legR", "carry" (what rides
// on the back: bobs with the body and leans with the waist, about the joint's pivot). Models face
// +z with +x to their right, y up; an arm or leg hangs along −y from its joint, so a negative x
// turn swings it forward.
#include <string_view>

#include "platform/core/Math.h"

namespace platform::render {

struct JointPose {
    Vec3 euler;   // degrees, turned about the joint's pivot, after its rotation
    Vec3 offset;  // metres, in the joint's parent space, added to its position
    bool IsRest() const;
};

// States: "Idle" (and no state yet) breathes; "Run" walks (bob and leg swing); "Beat" swings
// the tool overhead and strikes once a second; "PickDown" bends down and stays bent;
// "PickUp" straightens up; "Craft" hammers. Any other state or role rests.
JointPose PoseOf(std::string_view state, std::string_view role, float seconds);

// The joint's drawn local matrix: its offset, its local transform, then its turn about
// `pivot` (a point of the joint's own space; its origin unless told otherwise).
Mat4 PoseMatrix(const Mat4& local, const JointPose& pose, Vec3 pivot = {});

}  // namespace platform::render
