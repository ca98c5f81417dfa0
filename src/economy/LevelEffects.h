// SPDX-License-Identifier: MIT
#pragma once
// What a catalogue entry's level-up does beyond the economy, called by BuildData at its fixed
// points: the tool-found window of a first build, the placed function's new look, the
// function's own effect (a new friend, the guide's stage, metal, the rocket), the guide's next
// step and the camera's reach. The spine installs the game's effects (GameLevelEffects); the
// defaults here do nothing.
#include <memory>

#include "foundation/core/Enums.h"
#include "foundation/core/SeamSlot.h"

class LevelEffects {
  public:
    virtual ~LevelEffects() = default;

    // The installed effects (none until the spine installs the game's).
    static LevelEffects& Get() { return SeamSlot<LevelEffects>::Get(); }
    static void Install(std::unique_ptr<LevelEffects> effects) {
        SeamSlot<LevelEffects>::Install(std::move(effects));
    }

    // The function was built for the first time (before its level is saved).
    virtual void FirstBuilt(FunctionCdt function) { (void)function; }
    // The placed function shows its new level.
    virtual void ShowLevel(FunctionCdt function) { (void)function; }
    // What the function's level-up starts elsewhere in the game.
    virtual void LevelUpEffect(FunctionCdt function) { (void)function; }
    // A level-up moves a running guide on by one step.
    virtual void GuideStep() {}
    // The Watchtower's level: how far the camera sees.
    virtual void ChangeView(int level) { (void)level; }
};
