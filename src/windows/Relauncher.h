// SPDX-License-Identifier: MIT
#pragma once
// How the running front end starts the game afresh once the restart has wiped the store.
// The desktop replaces its process with a fresh copy of itself; the headless game boots again
// in its own process. Without a front end's handler (tests) nothing is relaunched and the
// empty store takes effect at the next start.
#include <functional>

#include "platform/store/KeyValueStore.h"

class Relauncher {
  public:
    using Handler = std::function<void()>;
    // The handler may only note the request: it runs inside a button press, mid-frame.
    static void SetHandler(Handler handler);
    static bool HasHandler();
    static void Relaunch();
    // The restart's wipe: the store as a first install finds it. The restart runs it at once,
    // and the front end again once the old game has ended, since the old game's teardown still
    // saves (the regrowth timers) and none of that may reach the new game.
    static void WipeSave(platform::KeyValueStore& store);
};
