#pragma once
#include "foundation/core/Enums.h"

// The "you got a tool" dialog shown when the axe or the pickaxe is first crafted.
class GetWindow {
  public:
    // Filled in with the reward windows: remembers the tool and opens the dialog.
    static void OpenThis(GetCdt getCdt) { (void)getCdt; }
};
