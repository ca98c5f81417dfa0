// SPDX-License-Identifier: MIT
#pragma once
// Walks a worker to the camp fire, where it idles (or, dimmed, waits to be tapped) until
// the scheduler wakes it.
#include "workers/PlayerWork.h"

class FireWork : public PlayerWork {
  public:
    using PlayerWork::MovePrepare;
    explicit FireWork(PlayerControl* worker);
    void MovePrepare() override;
    void MoveEnd() override;
};
