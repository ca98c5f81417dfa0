// SPDX-License-Identifier: MIT
#pragma once
// The choice both gathering works make: the nearest node on screen that passes `usable`.
// The field's own order breaks ties: a node exactly as far as an earlier one is skipped.
// One pass over the field's own list, so a hand-out allocates nothing.
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Handle.h"
#include "world/CameraMgr.h"

template <class Node, class Usable>
Node* NearestNode(const std::vector<platform::Handle<Node>>& nodes, platform::Vec3 from,
                  const Usable& usable) {
    const CameraMgr& camera = CameraMgr::Instance();
    Node* nearest = nullptr;
    float nearestDistance = 0;
    for (const auto& handle : nodes) {
        Node* node = handle.get();
        if (node == nullptr || !usable(*node)) continue;
        const platform::Vec3 at = node->gameObject()->position();
        if (!camera.IsInView(at)) continue;
        const float distance = platform::Distance(at, from);
        // Strictly nearer only: of equally near nodes the first in the field's order stays.
        if (nearest == nullptr || distance < nearestDistance) {
            nearest = node;
            nearestDistance = distance;
        }
    }
    return nearest;
}
