#pragma once
// A pooled particle effect that plays once and puts itself back into the pool.
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Components.h"
#include "platform/time/Tween.h"

class AutoRec : public platform::Component {
  public:
    float time = 1;                                               // seconds the effect plays
    std::vector<platform::Handle<platform::ParticleSystem>> Now;  // the effect's particles

    void Configure(const nlohmann::json& values) override;
    void Awake() override;
    // Restarts the effect; after `time` seconds it stops and returns to the pool.
    void OnStart();

  private:
    void StopAll();
    platform::TweenPtr recycle_;
};
