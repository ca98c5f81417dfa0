// SPDX-License-Identifier: MIT
#include "world/AutoRec.h"

#include <nlohmann/json.hpp>

#include "foundation/scene/ObjectPool.h"
#include "platform/Engine.h"
#include "platform/core/JsonRead.h"

void AutoRec::Configure(const nlohmann::json& values) {
    time = platform::JsonRead(values, "time", time);
}

void AutoRec::Awake() {
    // Every particle system of the effect's tree plays together.
    std::vector<platform::ParticleSystem*> found;
    gameObject()->GetComponentsInChildren(found);
    Now.assign(found.begin(), found.end());
}

void AutoRec::StopAll() {
    for (const auto& p : Now)
        if (p) p->Stop();
}

void AutoRec::OnStart() {
    StopAll();
    for (const auto& p : Now)
        if (p) p->Play();
    // A restart while playing moves the one recycling on; it never happens twice.
    playing_ = true;
    recycleAt_ = platform::Time::time() + time;
}

void AutoRec::Update() {
    if (!playing_ || platform::Time::time() < recycleAt_) return;
    playing_ = false;
    StopAll();
    ObjectPool::Instance().Recycle(gameObject(), false);
}
