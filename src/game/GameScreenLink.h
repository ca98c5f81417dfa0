// SPDX-License-Identifier: MIT
#pragma once
// The game's screen: opens the windows of src/windows/ for the layers below them.
#include "foundation/windows/ScreenLink.h"

class GameScreenLink : public ScreenLink {
  public:
    void OpenGameOver() override;
    void ShowCon(const std::string& text) override;
    void OpenFunctionUpgrade(FunctionCdt function) override;
    void OpenReward(ADCdt which) override;
};
