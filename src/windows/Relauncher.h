#pragma once
// How the running front end starts the game afresh once the restart has wiped the store.
// The desktop replaces its process with a fresh copy of itself; the headless game boots again
// in its own process. Without a front end's handler (tests) nothing is relaunched and the
// empty store takes effect at the next start.
#include <functional>

class Relauncher {
  public:
    using Handler = std::function<void()>;
    // The handler may only note the request: it runs inside a button press, mid-frame.
    static void SetHandler(Handler handler);
    static bool HasHandler();
    static void Relaunch();
};
