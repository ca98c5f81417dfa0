// SPDX-License-Identifier: MIT
#pragma once
// Matrices the shape pass needs per object, kept apart from GL so they can be checked.
#include <array>

#include "platform/core/Math.h"
#include "platform/scene/Components.h"

namespace platform::render {

// Column-major 3x3, as glUniformMatrix3fv takes it.
using Mat3 = std::array<float, 9>;

// Turns surface normals of `model` space into world directions (to be renormalised).
// The cofactor matrix is used rather than the inverse transpose: it is the same up to a
// positive factor, and still defined when a scale is zero, e.g. a plane of zero height.
// A matrix that flattens more than one axis has no surface left and gives zero.
Mat3 NormalMatrix(const Mat4& model);

// World matrix of the unit solid that draws `shape`: its object, then offset, then size.
Mat4 ShapeModelMatrix(const Shape& shape);
// The same with the object's world matrix given (as drawn, e.g. posed).
Mat4 ShapeModelMatrix(const Shape& shape, const Mat4& objectWorld);

}  // namespace platform::render
