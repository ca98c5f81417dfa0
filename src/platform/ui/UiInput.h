// SPDX-License-Identifier: MIT
#pragma once
// Presses meet the interface before the world: the topmost shown widget under the press that
// takes presses (an image or label marked as a raycast target, or a button) takes it, and the
// nearest button on it or above it runs its handlers.
//
// A pointer held down is a gesture: DragBegin at the press, DragMove while it is held, DragEnd
// at the release. One that stays within kDragSlop pixels of where it began is a click, pressed
// at that point on release through Input::PressAt like any other press; one that goes further
// drags the list it began on (if any) and presses nothing, so a scroll never also presses the
// button it started on.
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Handle.h"

namespace platform {

class Button;
class GameObject;
class ScrollList;
struct UiNode;

class UiInput {
  public:
    // A press that moves further than this (pixels, either way) is a drag, not a click.
    static constexpr float kDragSlop = 8.0f;
    // How far one notch of a mouse wheel moves a list, in its own units.
    static constexpr float kWheelStep = 100.0f;

    // Routes the engine's presses through Route from now on; forgets any gesture under way.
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
    // The same test against nodes laid out already (`UiLayout::Build`): a caller testing many
    // points of one unchanged screen lays it out once.
    static Hit HitTest(const std::vector<UiNode>& nodes, Vec2 screen);
    // The list a wheel or a drag at this point moves: the topmost enabled list under it, unless
    // a widget that takes presses lies above it there (a dialog over the list). Null when none.
    static ScrollList* ListAt(Vec2 screen);
    // Scrolls the list at the point by `units` (positive: towards its end). False when there is
    // no list there.
    static bool ScrollAt(Vec2 screen, float units);
    // A mouse wheel turned over the point by `notches` (positive: away from the player, which
    // shows the list's top), kWheelStep units a notch.
    static bool Wheel(Vec2 screen, float notches);

    static void DragBegin(Vec2 screen);
    // While dragging, the list follows the pointer one pixel for one pixel.
    static void DragMove(Vec2 screen);
    // Ends the gesture. True when it was a click: the press is then queued at the point where
    // the gesture began, which `clickAt` receives. A release without a begin does nothing.
    static bool DragEnd(Vec2 screen, Vec2* clickAt = nullptr);
    static bool dragging();

  private:
    struct Gesture {
        bool down = false;
        bool dragging = false;
        Vec2 start, last;
        Handle<ScrollList> list;
        float pixelsPerUnit = 1;  // the list's vertical scale on screen
    };
    static Gesture gesture_;
};

}  // namespace platform
