#pragma once
// The choice both gathering works make: the nearest node on screen that passes `usable`.
// The field's own order breaks ties: a node exactly as far as an earlier one is skipped.
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/GameObject.h"
#include "world/CameraMgr.h"

template <class Node>
Node* NearestNode(const std::vector<Node*>& nodes, platform::Vec3 from,
                  const std::function<bool(const Node&)>& usable) {
    std::vector<std::pair<float, Node*>> recorded;
    const CameraMgr& camera = CameraMgr::Instance();
    for (Node* node : nodes) {
        if (node == nullptr || !usable(*node)) continue;
        const platform::Vec3 at = node->gameObject()->position();
        if (!camera.IsInView(at)) continue;
        const float distance = platform::Distance(at, from);
        const bool tie = std::any_of(recorded.begin(), recorded.end(),
                                     [distance](const auto& r) { return r.first == distance; });
        if (!tie) recorded.emplace_back(distance, node);
    }
    if (recorded.empty()) return nullptr;
    return std::min_element(recorded.begin(), recorded.end(),
                            [](const auto& a, const auto& b) { return a.first < b.first; })
        ->second;
}
