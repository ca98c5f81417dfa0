// SPDX-License-Identifier: MIT
#pragma once
// What the autoplayer can see and press: the interface tree as drawn (texts, shown flags,
// where a button stands and whether a press there would reach it) and the tappable objects of
// the island where they stand on screen. Presses go through the same input path as a finger.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace platform {
class GameObject;
}

namespace autoplay {

// Screen points here are pixels with the engine's bottom-left origin.
struct ScreenPoint {
    float x = 0, y = 0;
};

platform::GameObject* Find(const std::string& path);
platform::GameObject* Child(platform::GameObject* from, const std::string& path);
bool Shown(platform::GameObject* o);
bool Shown(const std::string& path);
// The label on the object or the first one below it; empty when none.
std::string TextOf(platform::GameObject* o);
// The whole numbers in a label: "12/20" gives {12, 20}.
std::vector<double> NumbersIn(const std::string& text);

// Where to press the button at `o` so that the press reaches it: the middle of its rectangle,
// when that is on screen and no other widget covers it there.
std::optional<ScreenPoint> PressPoint(platform::GameObject* o);
struct Tappable {
    ScreenPoint at;
    platform::GameObject* object = nullptr;
};
// Shown island objects of this tag whose collider takes presses, where they stand on screen;
// only those `wanted` accepts (asked before the costlier question of what covers them), and at
// most `most` of them, the first found.
std::vector<Tappable> TappableObjects(const std::string& tag,
                                      bool (*wanted)(platform::GameObject*) = nullptr,
                                      size_t most = SIZE_MAX);
// The shown cells of a list, in list order, that the player can see inside its viewport.
std::vector<platform::GameObject*> VisibleCells(platform::GameObject* scroll);
// A mouse wheel turn over the list: positive scrolls towards its end.
void Wheel(platform::GameObject* scroll, float units);
float ViewportUnits(platform::GameObject* scroll);

void Press(ScreenPoint at);

// A look at the screen lays the interface out once for all its questions of what a press would
// reach; the next look, a press or a wheel turn lays it out again.
void NewLook();

}  // namespace autoplay
