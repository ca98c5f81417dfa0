#pragma once
#include "foundation/core/Enums.h"

// The reward dialog of the space sheep (food) and the UFO (airdrop into the chest).
class SpaceSheepWindow {
  public:
    // Filled in with the reward windows.
    static void OpenThis(ADCdt adCdt) { (void)adCdt; }
};
