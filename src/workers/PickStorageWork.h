// SPDX-License-Identifier: MIT
#pragma once
// Takes one unit out of the storage of a material, for the crafting queue or the rocket.
#include "platform/scene/Handle.h"
#include "workers/PlayerWork.h"

class FunctionView;

class PickStorageWork : public PlayerWork {
  public:
    using PlayerWork::MovePrepare;
    explicit PickStorageWork(PlayerControl* worker);

    platform::Handle<FunctionView> FunctionViewTemp;

    bool JudgeToMove(PickCdt m) override;
    void MovePrepare(WorkThings w, PlayerWork* next) override;
    void MoveEnd() override;

  private:
    // The storage still holds the material; otherwise the reservation goes back.
    bool StockLeft();
    void PickDown();
    void Take();
};
