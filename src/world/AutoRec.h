// SPDX-License-Identifier: MIT
#pragma once
// A pooled particle effect that plays once and puts itself back into the pool.
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Components.h"

class AutoRec : public platform::Component {
  public:
    float time = 1;                                               // seconds the effect plays
    std::vector<platform::Handle<platform::ParticleSystem>> Now;  // the effect's particles

    void Configure(const nlohmann::json& values) override;
    void Awake() override;
    // Restarts the effect; after `time` seconds it stops and returns to the pool.
    void OnStart();
    void Update() override;

  private:
    void StopAll();
    // The effect's own clock rather than a delayed call: every hit on a tree or a rock plays
    // one, and a delayed call each would cost two allocations a hit.
    bool playing_ = false;
    float recycleAt_ = 0;  // game seconds
};
