// SPDX-License-Identifier: MIT
#pragma once
// One game run, shared by every front end: the start scene, the frame loop, the orderly end.
#include <memory>
#include <string>

#include "game/TimeAway.h"
#include "platform/store/KeyValueStore.h"

struct GameOptions {
    std::string assetsDir;   // empty: the built-in assets folder
    std::string refdataDir;  // empty: "refdata/" under the assets
    int screenWidth = 1080;
    int screenHeight = 1920;
    uint64_t seed = 1;
    AwaySettings away;
    AwayClock clock;  // what the front end's clock reads at boot
};

class GameApp {
  public:
    // Registers the game's components, points the resources at the assets, takes the store,
    // and builds the start scene (the boot object wakes here; the level starts on frame 1).
    static void Boot(const GameOptions& options, std::unique_ptr<platform::KeyValueStore> store);
    static void Frame(float dt);
    // The saves the orderly end would make (the running regrowth timers), made now and kept at
    // once, while the game goes on: for a front end that may be killed without warning next (a
    // browser page once hidden).
    static void SaveForSuspend();

    // After the level's first frame: plays up to `frames` frames of the time away; false once
    // none is left (then the first interactive frame may run).
    static bool CatchUp(int frames);
    // Orderly teardown: every scene object destroyed, teardown-time saves made.
    static void Quit();
};

// Every component type the game's templates may name.
void RegisterGameComponents();
