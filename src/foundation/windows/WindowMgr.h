#pragma once
#include "foundation/core/Singleton.h"

// Placeholder until the window framework lands.
class WindowMgr : public Singleton<WindowMgr> {
  public:
    void CloseGroupWindow(int) {}
};
