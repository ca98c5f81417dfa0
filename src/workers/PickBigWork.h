// SPDX-License-Identifier: MIT
#pragma once
// Hits a big node (a tree, a rock, an ore deposit, a fruit tree) until it yields a load. Any
// number of workers may hit one node, each from its own place on the node's ring. Hits count
// across nodes and trips until a load is taken.
#include "platform/scene/Handle.h"
#include "workers/PlayerWork.h"

class BigItemControl;

class PickBigWork : public PlayerWork {
  public:
    using PlayerWork::MovePrepare;
    static constexpr float kReHitRange = 1.0f;  // strictly nearer the ring's centre: hit again

    PickBigWork(PlayerControl* worker, int attackReward);

    int AtrackTimes = 0;  // hits since the last load
    int AttackReward = 5;
    platform::Handle<BigItemControl> NowBigItem;

    bool JudgeToMove(PickCdt m) override;
    void MovePrepare(WorkThings w, PlayerWork* next) override;
    void MoveEnd() override;
    void ReBack();

  private:
    bool NodeAlive() const;
    void Swing();
    void Hit();
    void TakeLoad();
};
