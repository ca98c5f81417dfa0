#pragma once
#include "foundation/core/Enums.h"

// The upgrade dialog of one function, opened by tapping its building.
class UpgradeWindow {
  public:
    // Filled in with the function upgrade window: the function the dialog is about.
    static void SetData(FunctionCdt functionCdt) { (void)functionCdt; }
    static void OpenThis() {}
};
