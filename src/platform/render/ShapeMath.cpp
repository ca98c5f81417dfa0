// SPDX-License-Identifier: MIT
#include "platform/render/ShapeMath.h"

#include <algorithm>

#include "platform/scene/GameObject.h"

namespace platform::render {

Mat3 NormalMatrix(const Mat4& model) {
    Vec3 c0{model.at(0, 0), model.at(1, 0), model.at(2, 0)};
    Vec3 c1{model.at(0, 1), model.at(1, 1), model.at(2, 1)};
    Vec3 c2{model.at(0, 2), model.at(1, 2), model.at(2, 2)};
    Vec3 n0 = Cross(c1, c2), n1 = Cross(c2, c0), n2 = Cross(c0, c1);
    // A mirroring scale turns the cofactors inside out; flip them back so normals face out.
    float sign = Dot(c0, n0) < 0 ? -1.0f : 1.0f;
    // Cofactors grow with the square of the scale; bring them near 1 so that shaders working
    // in half precision do not overflow before they normalise.
    float largest = std::max({Length(n0), Length(n1), Length(n2)});
    float k = largest > 0 ? sign / largest : 0.0f;
    n0 = n0 * k;
    n1 = n1 * k;
    n2 = n2 * k;
    return {n0.x, n0.y, n0.z, n1.x, n1.y, n1.z, n2.x, n2.y, n2.z};
}

Mat4 ShapeModelMatrix(const Shape& shape) {
    const GameObject* owner = shape.gameObject();
    return ShapeModelMatrix(shape, owner != nullptr ? owner->WorldMatrix() : Mat4::Identity());
}

Mat4 ShapeModelMatrix(const Shape& shape, const Mat4& objectWorld) {
    return objectWorld * Mat4::Translation(shape.offset) * Mat4::Scaling(shape.size);
}

}  // namespace platform::render
