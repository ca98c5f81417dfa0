// SPDX-License-Identifier: MIT
#pragma once
// The places the crafting-site and rocket works walk to: the function the crafting queue works
// on, the rocket, and the Smelter every ore delivery passes first.
#include "platform/core/Math.h"

class OccupyControl;
class FunctionView;
class RocketControl;

struct WorkSite {
    OccupyControl* ring = nullptr;  // the standing ring; null walks to `position` itself
    platform::Vec3 position;        // what the worker faces on arrival
    bool found = false;             // false: there is no such place in the level now
};

namespace WorkSites {
// The function being crafted or upgraded, as the crafting queue names it.
WorkSite CraftSite();
// The rocket of the background set pieces and the ring its object carries.
WorkSite RocketSite();
RocketControl* Rocket();
// The Smelter's view (functionViews[9]), whatever its state; null, with an error line, when
// the functions lack it.
FunctionView* Smelter();
WorkSite SmelterSite();
// Seconds ore takes to smelt with the Metal skill at `metalSpeed`: 4 at level 0, falling by
// 0.15 a level to 1 from level 20 up.
float SmeltSeconds(int metalSpeed);
}  // namespace WorkSites
