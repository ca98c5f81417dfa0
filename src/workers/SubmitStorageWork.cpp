// SPDX-License-Identifier: MIT
#include "workers/SubmitStorageWork.h"

#include "economy/CurrencyMgr.h"
#include "economy/functions/FunctionMgr.h"
#include "economy/functions/FunctionView.h"
#include "foundation/core/SoundCue.h"
#include "workers/PlayerControl.h"
#include "workers/PlayerMgr.h"
#include "workers/StockClaims.h"
#include "world/OccupyControl.h"
#include "world/SmallItemControl.h"

// Takes a worker's bag to the storage of one material: JudgeToMove records the material,
// MovePrepare starts the walk, and MoveEnd turns the worker before Deliver runs. Deliver passes
// the units to the stock, empties the bag and ends the work. Without a storage view to walk to,
// MovePrepare calls Deliver at once.
FunctionView* SubmitStorageWork::StorageOf(PickCdt m) {
    // The storages are listed wood, food, stone, ore.
    int index = -1;
    switch (m) {
        case PickCdt::Wood:
            index = 0;
            break;
        case PickCdt::Food:
            index = 1;
            break;
        case PickCdt::Stone:
            index = 2;
            break;
        case PickCdt::Ore:
            index = 3;
            break;
        default:
            return nullptr;
    }
    const auto& storages = FunctionMgr::Instance().FunctionStorage;
    const auto i = static_cast<size_t>(index);
    // A list too short for the index gives null too, the same answer as for a material without
    // storage.
    return i < storages.size() ? storages[i].get() : nullptr;
}

SubmitStorageWork::SubmitStorageWork(PlayerControl* worker)
    : PlayerWork(WorkCdt::SubmitStorage, worker) {}

bool SubmitStorageWork::JudgeToMove(PickCdt m) {
    pickCdt = m;
    return true;
}

void SubmitStorageWork::MovePrepare() {
    PlayerWork::MovePrepare();
    FunctionView* storage = StorageOf(pickCdt);
    if (storage == nullptr || !storage->trans) {
        // No storage for what the bag holds: the bag is emptied where the worker stands.
        Deliver();
        return;
    }
    WalkToRing(storage->occupyControl.get(), storage->trans->position());
}

void SubmitStorageWork::MoveEnd() {
    PlayerWork::MoveEnd();
    TurnThen([this] { Deliver(); });
}

void SubmitStorageWork::Deliver() {
    PlayerControl& w = *playerControl;
    // Room was reserved when the material was fetched, so the stock is not compared with the
    // capacity here.
    if (StorageOf(pickCdt) != nullptr) {
        const auto i = static_cast<size_t>(ToInt(pickCdt));
        const bool claimStands = StockClaims::Stands(w.claimCapacity[i], pickCdt);
        // While the claim stands, only the stale units lack one: with 5 in the bag and 2 of them
        // stale, 2 are recorded. After a capacity change all 5 are. The counts are read here
        // because ClearBag empties the bag further down.
        PlayerMgr::Instance().claims.Unclaimed(pickCdt,
                                               claimStands ? w.staleBagNum[i] : w.nowBagNum[i]);
        CurrencyMgr::Instance().DecreaseMatNum(pickCdt, w.GetBagNum(pickCdt));
        SoundCues::EmitAt(SoundCue::StorageDrop, trans->position());
    }
    w.ClearBag();
    for (const auto& node : w.smallItemControls)
        if (node) node->SetIsUse(true);
    // Dropped after the loop so that the next delivery does not touch these nodes again.
    w.smallItemControls.clear();
    WorkEnd();
}
