// SPDX-License-Identifier: MIT
#pragma once
// --test-scene: a small island built in code, to check the renderer without game content.
#include <vector>

#include "platform/ui/UiDrawList.h"

// Adds a camera, solids of every kind, a see-through one and a playing particle burst.
void BuildTestScene();

// Interface items over it: panels, round and ring sprites with glyphs, a part-filled bar,
// labels in all three alignments and a clipped one. Sized for a `width` x `height` screen.
void AppendTestInterface(std::vector<platform::UiDrawItem>& items, int width, int height);
