// SPDX-License-Identifier: MIT
#include "workers/PickStorageWork.h"

#include "economy/CurrencyMgr.h"
#include "economy/functions/FunctionView.h"
#include "workers/PlayerControl.h"
#include "workers/SubmitStorageWork.h"
#include "world/OccupyControl.h"

// Fetches one unit of a material from its storage. JudgeToMove finds the storage and MovePrepare
// walks to it; MoveEnd, PickDown and Take then turn, play the pick and move the unit into the bag.
// The stock count is shared by all workers, so an empty one ends the trip at whichever step
// notices it.
PickStorageWork::PickStorageWork(PlayerControl* worker)
    : PlayerWork(WorkCdt::PickStorage, worker) {}

bool PickStorageWork::JudgeToMove(PickCdt m) {
    pickCdt = m;
    if (CurrencyMgr::Instance().GetMat(m) == 0) return false;
    FunctionViewTemp = SubmitStorageWork::StorageOf(m);
    return static_cast<bool>(FunctionViewTemp);
}

void PickStorageWork::MovePrepare(WorkThings w, PlayerWork* next) {
    PlayerWork::MovePrepare(w, next);
    FunctionView* storage = FunctionViewTemp.get();
    // Both the storage and its transform are needed for a target position; without either, the
    // reservation is returned and no walk starts.
    if (storage == nullptr || !storage->trans) {
        ReBackMat();
        return;
    }
    WalkToRing(storage->occupyControl.get(), storage->trans->position());
}

// Other workers may empty the storage between the steps, so each step looks again.
bool PickStorageWork::StockLeft() {
    if (CurrencyMgr::Instance().GetMat(pickCdt) > 0) return true;
    ReBackMat();
    return false;
}

void PickStorageWork::MoveEnd() {
    PlayerWork::MoveEnd();
    if (!StockLeft()) return;
    TurnThen([this] { PickDown(); });
}

void PickStorageWork::PickDown() {
    if (!StockLeft()) return;
    playerControl->SetTrigger("PickDown");
    WaitThen(kPickSeconds, [this] { Take(); });
}

void PickStorageWork::Take() {
    // The wait has just passed, so the stock is read once more before the bag and the two counters
    // change together.
    if (!StockLeft()) return;
    playerControl->AddToBag(pickCdt, 1);
    CurrencyMgr& stock = CurrencyMgr::Instance();
    // The unit leaves the storage: one more unit of room, one unit less in stock.
    stock.UseMatToDecrease(pickCdt, -1);
    stock.DecreaseMatNum(pickCdt, -1);
    WorkEnd();
}
