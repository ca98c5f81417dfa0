// SPDX-License-Identifier: MIT
#pragma once
// Takes one unit out of the treasure chest the UFO filled, in every work kind.
#include "platform/scene/Handle.h"
#include "workers/PlayerWork.h"

class TreasureControl;

class PickTreasureWork : public PlayerWork {
  public:
    using PlayerWork::MovePrepare;
    explicit PickTreasureWork(PlayerControl* worker);

    platform::Handle<TreasureControl> treasureControl;

    bool JudgeToMove(PickCdt m) override;
    void MovePrepare(WorkThings w, PlayerWork* next) override;
    void MoveEnd() override;

  private:
    // The chest still holds the material; otherwise the reservation goes back.
    bool ChestLeft();
    void PickDown();
    void Take();
};
