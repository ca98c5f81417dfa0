// SPDX-License-Identifier: MIT
#pragma once
// What the player hears, told by the game where it happens: a tree struck, a window opened.
// The game only names the moment (and, for what happens on the island, the place); the one
// listener, the sound player the boot installs, decides what it sounds like. Without a listener
// (tests, a game without sound) a cue costs a branch and nothing else.
#include <cstdint>
#include <string_view>

#include "platform/core/Math.h"

enum class SoundCue : uint8_t {
    TreeHit,         // a worker's axe strikes a tree
    RockHit,         // a worker's pickaxe strikes a rock or an ore deposit
    NodePicked,      // a small node (a log, a pebble, a fruit, a lump) goes into a bag
    StorageDrop,     // a bag is emptied into a storage
    CraftDelivered,  // a load reaches the crafting site
    CraftFinished,   // the site holds the whole recipe: crafting begins
    LevelUp,         // a function reaches its next level
    FriendJoined,    // a waiting friend joins the crew
    SkillBought,     // a skill is raised
    ButtonPressed,   // any button of the interface
    WindowOpened,    // a window (not the main one) opens
    RocketLaunch,    // the rocket lifts off
    SheepPass,       // the sheep begins its flight over the island
    UfoPass,         // the UFO begins its flight over the island
};
inline constexpr int kSoundCueCount = static_cast<int>(SoundCue::UfoPass) + 1;

// The name of a cue in dumps and logs: "TreeHit", ...
std::string_view SoundCueName(SoundCue cue);

// Runs on the main loop, inside whatever the game was doing: it may only note the cue.
class SoundCueListener {
  public:
    virtual ~SoundCueListener() = default;
    // `where` is the cue's place on the island, or null for the interface's own sounds.
    virtual void Hear(SoundCue cue, const platform::Vec3* where) = 0;
};

class SoundCues {
  public:
    // The listener must stay alive until it is replaced or uninstalled (null).
    static void SetListener(SoundCueListener* listener) { listener_ = listener; }
    static SoundCueListener* listener() { return listener_; }
    static void Emit(SoundCue cue) {
        if (listener_ != nullptr) listener_->Hear(cue, nullptr);
    }
    static void EmitAt(SoundCue cue, platform::Vec3 where) {
        if (listener_ != nullptr) listener_->Hear(cue, &where);
    }

  private:
    static inline SoundCueListener* listener_ = nullptr;
};
