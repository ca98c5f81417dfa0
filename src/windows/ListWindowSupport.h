// SPDX-License-Identifier: MIT
#pragma once
// What the two list dialogs (craft and build, upgrade people) share: the wide-screen scale of
// their content and the scroll back to the top once the list has been filled.
#include "platform/scene/GameObject.h"
#include "platform/scene/Handle.h"

namespace platform {
class ScrollList;
}

namespace listwindow {

// Screens wider than 0.7 of their height show the content at 0.8, so it keeps its margins.
constexpr float kWideRatio = 0.7f;
constexpr float kWideScale = 0.8f;
float RootScaleFor(int screenWidth, int screenHeight);
// Scales `root` for the current screen.
void ScaleRoot(platform::GameObject* root);

// One frame from now the list shows its top (its cells have been laid out by then).
void ScrollToTopNextFrame(platform::Handle<platform::ScrollList> list);

}  // namespace listwindow
