// SPDX-License-Identifier: MIT
#include "windows/ListWindowSupport.h"

#include "foundation/scene/CoDelegator.h"
#include "platform/Engine.h"
#include "platform/time/Routine.h"
#include "platform/ui/ScrollList.h"

namespace listwindow {

float RootScaleFor(int screenWidth, int screenHeight) {
    if (screenHeight <= 0) return 1.0f;
    const float ratio = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
    return ratio > kWideRatio ? kWideScale : 1.0f;
}

void ScaleRoot(platform::GameObject* root) {
    if (root == nullptr) return;
    const float s = RootScaleFor(platform::Screen::width(), platform::Screen::height());
    root->localScale = platform::Vec3{s, s, s};
}

namespace {
platform::Routine TopAfterOneFrame(platform::Handle<platform::ScrollList> list) {
    co_await platform::NextFrame();
    // Resolved only after the wait, so a list destroyed during that frame is skipped.
    if (platform::ScrollList* l = list.get()) l->SetVerticalNormalizedPosition(1.0f);
}
}  // namespace

void ScrollToTopNextFrame(platform::Handle<platform::ScrollList> list) {
    CoDelegator::Instance().start(TopAfterOneFrame(std::move(list)));
}

}  // namespace listwindow
