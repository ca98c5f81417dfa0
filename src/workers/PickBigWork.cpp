// SPDX-License-Identifier: MIT
#include "workers/PickBigWork.h"

#include <algorithm>

#include "economy/CulMgr.h"
#include "foundation/core/SoundCue.h"
#include "foundation/scene/ObjectPool.h"
#include "workers/NearestNode.h"
#include "workers/PlayerControl.h"
#include "world/AutoRec.h"
#include "world/BigItemControl.h"
#include "world/CollectFControl.h"
#include "world/CollectMgr.h"
#include "world/OccupyControl.h"

namespace {
// The hit effect of each material; food is picked, not hit.
const char* HitEffect(PickCdt m) {
    switch (m) {
        case PickCdt::Wood:
            return "tree";
        case PickCdt::Stone:
            return "Stone";
        case PickCdt::Ore:
            return "Ore";
        default:
            return nullptr;
    }
}

bool Alive(const BigItemControl& node) {
    return !node.IsExhaust() && node.Hp() > 0;
}
}  // namespace

PickBigWork::PickBigWork(PlayerControl* worker, int attackReward)
    : PlayerWork(WorkCdt::PickBig, worker), AttackReward(attackReward) {}

bool PickBigWork::JudgeToMove(PickCdt m) {
    pickCdt = m;
    // Without the tool for it (a load of 0) a trip would hit five times and bring nothing,
    // over and over: the worker waits at the fire instead.
    if (CulMgr::Instance().GetOnceNum(m) == 0) return false;
    const CollectFControl* field = CollectMgr::Instance().FieldOf(m);
    if (field == nullptr) return false;
    BigItemControl* chosen =
        NearestNode(field->BigItemControls, trans->position(),
                    [](const BigItemControl& node) { return !node.IsExhaust() && node.Hp() >= 1; });
    if (chosen == nullptr) return false;
    NowBigItem = chosen;
    return true;
}

void PickBigWork::MovePrepare(WorkThings w, PlayerWork* next) {
    PlayerWork::MovePrepare(w, next);
    BigItemControl* node = NowBigItem.get();
    if (node == nullptr) {
        ReBackMat();
        return;
    }
    OccupyControl* ring = CollectMgr::Instance().BigItemToOccupy(pickCdt, node);
    const bool inRing = ring != nullptr && ring == playerControl->occupyControl.get();
    if (inRing &&
        platform::Distance(ring->gameObject()->position(), trans->position()) < kReHitRange) {
        playerControl->ChangeWeapon(pickCdt);
        MoveEnd();
        return;
    }
    // Standing in the ring but far from it (pushed aside): claim the nearest place afresh.
    WalkToRing(ring, node->gameObject()->position(), inRing);
    playerControl->ChangeWeapon(pickCdt);
}

bool PickBigWork::NodeAlive() const {
    return NowBigItem && Alive(*NowBigItem);
}

void PickBigWork::MoveEnd() {
    PlayerWork::MoveEnd();
    if (!NodeAlive()) {
        ReBackMat();
        return;
    }
    TurnThen([this] { Swing(); });
}

void PickBigWork::Swing() {
    if (!NodeAlive()) {
        ReBackMat();
        return;
    }
    playerControl->SetTrigger(pickCdt == PickCdt::Food ? "PickUp" : "Beat");
    WaitThen(kHitSeconds, [this] { Hit(); });
}

void PickBigWork::Hit() {
    // The effect shows (and sounds) even when the node died under another worker's hit meanwhile.
    SoundCues::EmitAt(pickCdt == PickCdt::Wood   ? SoundCue::TreeHit
                      : pickCdt == PickCdt::Food ? SoundCue::NodePicked
                                                 : SoundCue::RockHit,
                      trans->position());
    if (const char* effect = HitEffect(pickCdt)) {
        if (platform::GameObject* fx = ObjectPool::Instance().Get("Fx", effect, false)) {
            const platform::Vec3 up =
                platform::Normalize(trans->WorldMatrix().TransformDirection({0, 1, 0}));
            fx->SetPosition(trans->position() + trans->forward() * 0.2f + up * 0.2f);
            if (auto* rec = fx->GetComponent<AutoRec>()) rec->OnStart();
        }
    }
    if (!NodeAlive()) {
        ReBackMat();
        return;
    }
    NowBigItem->DecreaseHp();
    NowBigItem->SetView();
    ++AtrackTimes;
    TakeLoad();
}

void PickBigWork::TakeLoad() {
    const int once = CulMgr::Instance().GetOnceNum(pickCdt);
    int got = 0;
    if (NowBigItem->collectCdt != CollectCdt::Fruit) {
        if (AtrackTimes < AttackReward) {
            ReBack();
            return;
        }
        got = playerControl->AddToBag(pickCdt, std::min(TaskNum, once));
    } else {
        // Every hit of a fruit tree is a load, counted whether or not the bag took it.
        got = once;
        playerControl->AddToBag(pickCdt, got);
    }
    TaskNum -= got;
    AtrackTimes = 0;
    if (TaskNum < 1)
        WorkEnd();
    else
        ReBackMat();  // the bag could not take it all: the rest of the reservation goes back
}

void PickBigWork::ReBack() {
    playerControl->SetTrigger("Idle");
    if (JudgeToMove(pickCdt))
        MovePrepare(workThings, NextWork);
    else
        ReBackMat();
}
