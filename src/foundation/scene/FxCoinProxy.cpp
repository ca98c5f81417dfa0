// SPDX-License-Identifier: MIT
#include "foundation/scene/FxCoinProxy.h"

#include "foundation/scene/ObjectPool.h"
#include "foundation/scene/ToolMgr.h"
#include "foundation/scene/Util.h"
#include "platform/Engine.h"
#include "platform/scene/Handle.h"
#include "platform/ui/Widgets.h"

using platform::Handle;
using platform::Vec3;

// Flies one pooled icon in two legs and then hands it back. Init sets the sprite and shows the
// object; Spawn starts the burst, whose completion calls Collect, whose own completion calls
// Clear. Both legs share `tweener`, so StopMoving drops the old tween before another takes its
// place.
void FxCoinProxy::Init(const std::string& iconStr) {
    if (imgCoin == nullptr)
        imgCoin = Util::GetChildControl<platform::Image>(gameObject(), "imgIcon");
    Util::SetSprite(imgCoin, iconStr, "UI", false);
    gameObject()->SetActive(true);
}

void FxCoinProxy::Spawn(Vec3 spawn, Vec3 target, float radius, float size) {
    platform::GameObject* go = gameObject();
    go->SetPosition(spawn);
    spawnPos = spawn;
    targetPos = target;
    go->localScale = Vec3::One() * size;
    // A point `radius` away from the start, in a random whole-degree direction.
    flyPos = ToolMgr::GetRotPos(spawn + Vec3{0, radius, 0}, spawn,
                                static_cast<float>(ToolMgr::RangeWithMax(0, 360)), false);
    // A second Spawn in mid-flight would otherwise leave two tweens moving the same object.
    StopMoving();
    Handle<FxCoinProxy> self(this);
    // The duration is half the distance, so a radius of 2 gives 1 and a wider burst takes longer.
    tweener =
        platform::Tweens().Move(go, flyPos, platform::Distance(go->position(), flyPos) * 0.5f);
    tweener->OnComplete([self] {
        if (FxCoinProxy* p = self.get()) p->Collect();
    });
}

void FxCoinProxy::Collect() {
    StopMoving();
    platform::GameObject* go = gameObject();
    Handle<FxCoinProxy> self(this);
    // The duration is distance over `speed`: 30 units at 10 give 3.
    tweener = platform::Tweens().Move(go, targetPos,
                                      platform::Distance(go->position(), targetPos) / speed);
    tweener->OnComplete([self] {
        if (FxCoinProxy* p = self.get()) p->Clear();
    });
}

void FxCoinProxy::Clear() {
    StopMoving();
    ObjectPool::Instance().Recycle(gameObject(), false);
}

void FxCoinProxy::StopMoving() {
    if (tweener) tweener->Kill();
    tweener = nullptr;
}
