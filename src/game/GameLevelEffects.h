// SPDX-License-Identifier: MIT
#pragma once
// The game's level-up effects: the catalogue's level-ups reach the windows, the placed
// functions, the roster, the crafting queue, the rocket and the camera through these.
#include "economy/LevelEffects.h"

class GameLevelEffects : public LevelEffects {
  public:
    void FirstBuilt(FunctionCdt function) override;
    void ShowLevel(FunctionCdt function) override;
    void LevelUpEffect(FunctionCdt function) override;
    void GuideStep() override;
    void ChangeView(int level) override;
};
