// SPDX-License-Identifier: MIT
#pragma once
// The Escape key: it presses the close button of the window on top, as a click on that button
// would. The button's own state decides: a hidden or non-interactable close does nothing, and a
// close whose handler refuses (the craft list during the tutorial) refuses here too.
#include <string>

struct EscapeResult {
    std::string window;  // the top open window's name; empty when none is open and shown
    std::string button;  // the path of its close button; empty when it has none
    bool pressed = false;
};

// A window's close button is the first button below it, breadth first, named "buttonclose",
// "close" or "btnClose" (the names the window templates use).
EscapeResult PressTopWindowClose();
