// SPDX-License-Identifier: MIT
#pragma once
// Looking at and pressing the interface from outside: the sim's commands and tests.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/core/Math.h"

namespace platform {

class GameObject;

// A slash path from a scene root ("UIRoot/normalCanvas/Win_MainWindow/Root"), or one whose
// first name is found anywhere below the roots ("Win_MainWindow/Root/Bottom").
GameObject* FindUiPath(const std::string& path);

// A pointer press at a screen point, routed at the next frame like any other (UI first, then
// the world). Returns whether a widget will take it.
bool TapScreen(Vec2 screen);
// A press where the scene object at `path` stands on screen (its BoxCollider's centre when it
// has one, else its origin), routed like TapScreen. Empty on success, with the pixel point
// (bottom-left origin) in `screen`; else why not: no such object, hidden, no camera, or off
// screen.
std::string TapObject(const std::string& path, Vec2& screen);
// Presses the button at `path` now. Empty on success, else why not.
std::string TapPath(const std::string& path);
// The label at `path` (its own or, failing that, the first one below it); nothing when none.
std::optional<std::string> TextAt(const std::string& path);
// Whether the object at `path` is shown; nothing when there is no such object.
std::optional<bool> ShownAt(const std::string& path);
// Every drawn item: kind, pixel rectangle, colour, sprite name or text.
nlohmann::json DumpUi();

}  // namespace platform
