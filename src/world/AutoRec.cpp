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
    // A restart while playing must not recycle the effect twice.
    if (recycle_) recycle_->Kill();
    platform::Handle<AutoRec> self(this);
    recycle_ = platform::Tweens().DelayedCall(time, [self] {
        AutoRec* rec = self.get();
        if (rec == nullptr) return;
        rec->recycle_.reset();
        rec->StopAll();
        ObjectPool::Instance().Recycle(rec->gameObject(), false);
    });
}
