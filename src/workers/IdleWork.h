// SPDX-License-Identifier: MIT
#pragma once
// The work of a worker with nothing to do: it does nothing, and is never prepared.
#include "workers/PlayerWork.h"

class IdleWork : public PlayerWork {
  public:
    using PlayerWork::MovePrepare;
    explicit IdleWork(PlayerControl* worker);
    void Idle() override {}
};
