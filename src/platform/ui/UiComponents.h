// SPDX-License-Identifier: MIT
#pragma once

namespace platform {

// Registers the interface's components with the template registry: RectTransform, Canvas,
// Text, Image, Button, ScrollList.
void RegisterUiComponents();

}  // namespace platform
