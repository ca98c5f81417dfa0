// SPDX-License-Identifier: MIT
#pragma once
// The world canvases of the scene as draw items: each panel's widgets in interface units,
// around the canvas object's origin, in its x-y plane (y up). The renderer places each panel
// with the canvas object's world matrix scaled by 1 / unitsPerMetre.
#include <vector>

#include "platform/ui/UiDrawList.h"

namespace platform {

class GameObject;

struct WorldPanel {
    const GameObject* canvas = nullptr;
    float unitsPerMetre = 1000;
    size_t first = 0, count = 0;  // its items in the item list, in painting order
};

// Every enabled world canvas shown in the hierarchy, in scene order, with its shown widgets
// (parents before children, earlier siblings first). Both vectors are overwritten in place,
// so nothing is allocated once warm. Laying the panels out syncs their RectTransforms.
void BuildWorldPanels(std::vector<WorldPanel>& panels, std::vector<UiDrawItem>& items);

}  // namespace platform
