// SPDX-License-Identifier: MIT
#pragma once
// Picks up one small node (a stick, a pebble, a lump of ore): the nearest visible one nobody
// has taken is promised to this worker at once, walked to, picked in 1.5 s and put in the bag.
#include "platform/scene/Handle.h"
#include "workers/PlayerWork.h"

class SmallItemControl;

class PickSmallWork : public PlayerWork {
  public:
    using PlayerWork::MovePrepare;
    explicit PickSmallWork(PlayerControl* worker);

    platform::Handle<SmallItemControl> NowSmallItem;

    bool JudgeToMove(PickCdt m) override;
    void MovePrepare(WorkThings w, PlayerWork* next) override;
    void MoveEnd() override;

  private:
    // The node is still there to pick; otherwise the trip's reservation goes back.
    bool NodeStillThere();
    void PickDown();
    void Take();
};
