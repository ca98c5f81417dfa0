#pragma once
// Presses meet the interface before the world: the topmost shown widget under the press that
// takes presses (an image or label marked as a raycast target, or a button) takes it, and the
// nearest button on it or above it runs its handlers.
#include "platform/core/Math.h"

namespace platform {

class Button;
class GameObject;

class UiInput {
  public:
    // Routes the engine's presses through Route from now on.
    static void Install();
    static void Uninstall();
    // True when a widget took the press (the world must not see it).
    static bool Route(Vec2 screen);

    struct Hit {
        GameObject* target = nullptr;  // the widget that takes the press; null: none
        Button* button = nullptr;      // the button that would run, if any
    };
    // What a press at this point would meet, without pressing anything.
    static Hit HitTest(Vec2 screen);
    // Scrolls the topmost shown list under the point by `units` (positive: towards its end),
    // as a mouse wheel does. False when there is no list there.
    static bool ScrollAt(Vec2 screen, float units);
};

}  // namespace platform
